/*
 * Lays out the owned toys as a grid of tappable tiles and swaps the toy on the screen's toy layer.
 * The constructor only makes the buttons; the rest waits for the stage, where init attaches them,
 * fills the labels, sorts the owned list and builds the grid. A tapped tile clears the toy layer,
 * puts a toy there if its name matches, and closes the box. Closing sends its event first and
 * takes the box apart last, as both the event and the toy layer lookup depend on the box still
 * having a parent.
 */
#include "overlays/ToyBoxOverlay.h"

#include <algorithm>

#include "AllGameText.h"
#include "controllers/InventoryController.h"
#include "display/TextField.h"
#include "funStuff/toys/BobayBish.h"
#include "funStuff/toys/Toy.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

ToyBoxOverlay::ToyBoxOverlay() : MovieClip(GameSymbols::timeline("ToyBoxOverlay")) {
    stop();
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    removeToy = std::make_shared<StdInvisBtn>(217, 669, 100, 92);
    removeToy->setName("removeToy");
    closeBtn = std::make_shared<StdInvisBtn>(337, 669, 100, 92);
    closeBtn->setName("closeBtn");
    addEventListener(display::Event::ADDED_TO_STAGE, this, &ToyBoxOverlay::init);
}

void ToyBoxOverlay::init(display::Event&) {
    // Dropped at once, so a later return to the stage does not attach the listeners and build the
    // grid a second time.
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &ToyBoxOverlay::init);
    // Without a holder the blocker goes to index 0, behind the other children, so it does not
    // cover the tiles and buttons.
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder"))
        holder->addChild(blocker);
    else
        addChildAt(blocker, 0);
    addChild(removeToy);
    addChild(closeBtn);
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &ToyBoxOverlay::closeClicked);
    removeToy->addEventListener(display::MouseEvent::CLICK, this, &ToyBoxOverlay::packAwayClicked);
    const char* const labels[][2] = {
        {"toyInfo", "toyBoxText"}, {"closeBtnTF", "close"}, {"removeBtnTF", "removeCurrentToy"}};
    for (const auto& l : labels)
        if (auto tf = getChildByNameAs<display::TextField>(l[0]))
            tf->setHtmlText(AllGameText::textOrEmpty(l[1]));
    // The owned list itself is put in text order, so it stays sorted for every later reader.
    toys.clear();
    // A null list leaves toys empty, and the grid then gets no tiles.
    if (auto owned = InventoryController::getInventory(inventoryToGet, toyArrayReference)) {
        std::sort(owned->begin(), owned->end());
        toys.assign(owned->begin(), owned->end());
    }
    buildInventory();
}

void ToyBoxOverlay::buildInventory() {
    auto grid = getChildByNameAs<display::DisplayObjectContainer>("inventory");
    if (!grid) return;
    int column = 0;
    double rowY = 0;
    for (const std::string& ref : toys) {
        // With six tiles to a row, the seventh toy arrives with column 6: rowY becomes one tile
        // height, yOffsetCount goes to 2 and column returns to 0. The thirteenth toy then gets two
        // tile heights. The height comes from the tile placed just before, which inventoryItem
        // still holds.
        if (column == TILES_PER_ROW) {
            rowY = yOffsetCount * (inventoryItem ? inventoryItem->height() : 0);
            ++yOffsetCount;
            column = 0;
        }
        inventoryItem = std::make_shared<inventory::WorkshopInventoryItem>();
        if (auto badge = inventoryItem->getChildByName("overlayHolder")) badge->setVisible(false);
        // Scaled before the width is read for the column position below.
        inventoryItem->setScaleX(TILE_SCALE);
        inventoryItem->setScaleY(TILE_SCALE);
        inventoryItem->setX(inventoryItem->width() * column);
        inventoryItem->setY(rowY);
        // The toy's reference is both the tile's name, which playWithToy reads back on a tap, and
        // the label of the frame that shows its picture.
        inventoryItem->setName(ref);
        inventoryItem->gotoAndStop(ref);
        inventoryItem->setMouseChildren(false);
        grid->addChild(inventoryItem);
        inventoryItem->addEventListener(display::MouseEvent::CLICK, this,
                                        &ToyBoxOverlay::playWithToy);
        ++column;
    }
}

// Climbs from the box to its holder and on to the screen, so it gives null once the box is
// detached.
std::shared_ptr<display::DisplayObjectContainer> ToyBoxOverlay::toyLayer() const {
    auto holder = parent();
    auto screen = holder ? holder->parent() : nullptr;
    return screen ? screen->getChildByNameAs<display::DisplayObjectContainer>(TOY_LAYER) : nullptr;
}

void ToyBoxOverlay::removeCurrentToys(display::MouseEvent*) {
    auto layer = toyLayer();
    if (!layer) return;
    while (layer->numChildren() > 0) {
        // Index 0 is read afresh each round because the list shrinks, and this pointer keeps the
        // piece alive while it removes itself, so the comparison below stays valid.
        auto first = layer->getChildAt(0);
        if (auto toy = std::dynamic_pointer_cast<Toy>(first)) toy->removeThisPlease();
        // Whatever stays (a piece that is no toy, or would not leave) still goes.
        if (layer->numChildren() > 0 && layer->getChildAt(0) == first) layer->removeChild(first);
    }
}

void ToyBoxOverlay::packAwayClicked(display::MouseEvent& event) {
    removeCurrentToys(&event);
}

void ToyBoxOverlay::playWithToy(display::MouseEvent& event) {
    // Clears the layer before adding, so the new toy does not join an old one. Both steps come
    // before closeThis, which cuts the box off from the screen.
    removeCurrentToys(nullptr);
    auto tile = event.currentTargetAs<display::DisplayObject>();
    if (tile && tile->name() == "ToyBobayBish")
        if (auto layer = toyLayer()) layer->addChild(std::make_shared<BobayBish>());
    closeThis(&event);
}

void ToyBoxOverlay::closeClicked(display::MouseEvent& event) {
    closeThis(&event);
}

void ToyBoxOverlay::closeThis(display::Event* event) {
    // A bubbling event travels up through the parents, so it has to go out before the box is
    // detached below.
    if (event) {
        display::Event toggle(TOGGLE_MENU_ICONS, true);
        dispatchEvent(toggle);
    }
    // Still attached if the box is closed before it ever reached the stage; otherwise init has
    // already removed it.
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &ToyBoxOverlay::init);
    closeBtn->removeEventListener(display::MouseEvent::CLICK, this, &ToyBoxOverlay::closeClicked);
    removeToy->removeEventListener(display::MouseEvent::CLICK, this,
                                   &ToyBoxOverlay::packAwayClicked);
    // Stopping walks the children, so it must run before the removal empties the box.
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
