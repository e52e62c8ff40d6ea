/*
 * Opens once on arrival, lays out one tile per kind of owned battery and then works through two
 * mouse paths. A drag ends in onRelease, which puts the picture back or hands the battery to
 * acceptBattery; a press of the recharge control spends a charge of the battery already in use.
 * Both can end in a charge on the pet, which is looked up through the display tree each time. The
 * battery in use and its charges are kept in Kezmind, so they outlast the charger. Once closeThis
 * has set closed_, late releases, presses and second closes do no more work.
 */
#include "IGM/Charger.h"

#include <algorithm>

#include "AllGameText.h"
#include "BaseBrain.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "TutorialOverlay.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "inventory/ConsumablesInventoryItem.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextJoins.h"
#include "storeItems/BatteryItem.h"
#include "storeItems/Consumable.h"

using display::MouseEvent;

namespace {

// Does nothing when the part is missing or is not a text field.
void setHtml(const std::shared_ptr<display::DisplayObject>& field, const std::string& markup) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(field)) tf->setHtmlText(markup);
}

// Depth first through the game screen's holders for the pet display, leaving out the
// charger's own holder.
Miv* findPet(display::DisplayObject* node, const display::DisplayObject* skip, int depth) {
    // The depth counts down with each level: starting at 3, the search looks at the first node and
    // three levels below it, then gives up.
    if (!node || node == skip || depth < 0) return nullptr;
    if (auto* pet = dynamic_cast<Miv*>(node)) return pet;
    auto* holder = node->asContainer();
    if (!holder) return nullptr;
    for (int i = 0; i < holder->numChildren(); ++i)
        if (auto* pet = findPet(holder->getChildAt(i).get(), skip, depth - 1)) return pet;
    return nullptr;
}

}  // namespace

// Setup waits for the stage, because the messages and the tutorial are added to it and the pet is
// reached through the charger's parents.
Charger::Charger() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    addEventListener(display::Event::ADDED_TO_STAGE, this, &Charger::init);
}

std::shared_ptr<display::MovieClip> Charger::rechargeButton() const {
    return getChildByNameAs<display::MovieClip>("rechargeButton");
}

std::shared_ptr<display::MovieClip> Charger::hitTester() const {
    return getChildByNameAs<display::MovieClip>("hitTester");
}

std::shared_ptr<display::MovieClip> Charger::invHitTester() const {
    return getChildByNameAs<display::MovieClip>("invHitTester");
}

std::shared_ptr<display::DisplayObjectContainer> Charger::inventory() const {
    return getChildByNameAs<display::DisplayObjectContainer>("inventory");
}

// A tile's display name is its item reference, which makes the inventory holder itself the lookup
// by kind.
std::shared_ptr<ConsumablesInventoryItem> Charger::tileFor(const std::string& reference) const {
    auto inv = inventory();
    return inv ? inv->getChildByNameAs<ConsumablesInventoryItem>(reference) : nullptr;
}

void Charger::init(display::Event& event) {
    // Only the charger's own arrival opens it, and only once.
    if (started_ || closed_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &Charger::init);
    setup();
}

void Charger::setup() {
    setX(20);
    setY(20);
    topBlocker = std::make_shared<StdInvisBtn>(-20, -20, 480, 236);
    topBlocker->setName("topBlocker");
    bottomBlocker = std::make_shared<StdInvisBtn>(-20, 550, 480, 236);
    bottomBlocker->setName("bottomBlocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder")) {
        holder->addChild(topBlocker);
        holder->addChild(bottomBlocker);
    }
    closeBtn = std::make_shared<StdInvisBtn>(390, 103, 50, 65);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    closeBtn->addEventListener(MouseEvent::CLICK, this, &Charger::onClose);
    rechargeBtn = std::make_shared<StdInvisBtn>(315, 435, 107, 93);
    rechargeBtn->setName("rechargeButtonActual");
    addChild(rechargeBtn);
    // Gives the strip an area of 440 by 144; onRelease treats a picture dropped there as returned
    // on purpose.
    stripArea = std::make_shared<StdInvisBtn>(0, 0, 440, 144);
    stripArea->setName("stripArea");
    if (auto strip = invHitTester()) strip->addChild(stripArea);
    setHtml(getChildByName("btnCloseTF"), AllGameText::textOrEmpty("close"));

    // The drop target waits on its empty frame until the pet's drawer opens.
    if (auto hit = hitTester()) hit->gotoAndStop(1);
    if (auto button = rechargeButton()) {
        setHtml(button->getChildByName("rechargeTextBtnTF"), AllGameText::textOrEmpty("recharge"));
        // Hidden at first, whatever battery is in use.
        button->setVisible(false);
    }
    // Points at the inventory's own list, so the sort here and the erase in acceptBattery change
    // what the player owns.
    batteries_ =
        InventoryController::getInventory(Consumable::INVENTORY_TYPE, {Consumable::BATTERIES});
    // Units of one kind lie together; the saved list keeps this order.
    if (batteries_) std::sort(batteries_->begin(), batteries_->end());
    buildTiles();
    checkRechargeable();

    if (TutorialOverlay::checkForTute("charger")) {
        if (auto s = stage()) {
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("charger", "topLeft");
        }
    }
}

// ---- Tiles ----

void Charger::buildTiles() {
    // One tile stands for all units of a kind. For Battery01, Battery01, Battery02 the first entry
    // makes a tile, the second finds it by name and raises its count, and the third makes another.
    auto inv = inventory();
    if (!inv || !batteries_) return;
    int column = 0;
    int row = 0;
    double rowHeight = 0;
    for (const std::string& reference : *batteries_) {
        if (auto tile = tileFor(reference)) {
            tile->incrementCount();
            tile->setTextCount();
            continue;
        }
        auto tile = std::make_shared<ConsumablesInventoryItem>();
        tile->setName(reference);
        tile->setScaleX(TILE_SCALE);
        tile->setScaleY(TILE_SCALE);
        tile->gotoAndStop(reference);
        // Tested before placing, so a new row starts only when there is a tile to put in it; the
        // first row has height 0 and sits at y 0.
        if (column == TILES_PER_ROW) {
            column = 0;
            ++row;
            // The last tile built sets the next row's height.
            rowHeight = lastTile_ ? lastTile_->height() : 0;
        }
        tile->setX(column * tile->width());
        tile->setY(row * rowHeight);
        ++column;
        inv->addChild(tile);
        tile->setTextCount();
        addInventoryItemListeners(tile);
        lastTile_ = tile;
    }
}

// Must come before a rebuild: buildTiles would otherwise find the old tiles by name and raise
// their counts again.
void Charger::clearTiles() {
    auto inv = inventory();
    if (!inv) return;
    while (inv->numChildren() > 0) {
        auto tile = inv->removeChildAt(0);
        tile->removeEventListener(MouseEvent::MOUSE_DOWN, this, &Charger::onTilePress);
    }
    // Otherwise the tile would be kept alive, and a row height could come from one no longer
    // shown.
    lastTile_ = nullptr;
}

void Charger::addInventoryItemListeners(const std::shared_ptr<ConsumablesInventoryItem>& tile) {
    if (tile) tile->addEventListener(MouseEvent::MOUSE_DOWN, this, &Charger::onTilePress);
}

void Charger::removeInventoryItemListeners() {}

// ---- Rechargeable battery ----

void Charger::checkRechargeable() {
    if (!Kezmind::usingRechargableBattery) return;
    auto battery = makeBattery(Kezmind::currentRechargeableBAttery);
    if (battery && battery->getRequiredCaddy() == Kezmind::currentBatteryCaddy &&
        Kezmind::chargesLeft > 0) {
        // The warning appears once, until something sets the flag again.
        if (KezMain::firstTimeRecharge) {
            showMessage("chargerRechargeWarning");
            KezMain::firstTimeRecharge = false;
        }
        rechargeClass_ = Kezmind::currentRechargeableBAttery;
        wireRecharge();
    } else if (Kezmind::chargesLeft == 0) {
        showMessage("chargerNoMoreCharges");
        if (auto button = rechargeButton()) button->setVisible(false);
    } else {
        // The drawer was changed for one the battery does not fit (or the saved kind is no
        // battery at all): the battery is of no more use.
        dropRechargeable();
        unwireRecharge();
        showMessage("chargerRechargeBatterRedundantDueToDrawerUpgrade");
    }
}

// With the first flag down, checkRechargeable returns at once the next time the charger opens.
void Charger::dropRechargeable() {
    Kezmind::usingRechargableBattery = false;
    Kezmind::currentRechargeableBAttery = "";
    Kezmind::chargesLeft = 0;
    Kezmind::diminishing = 0;
}

// The flag keeps the listener from being added twice, and onRecharge also refuses to act while it
// is down.
void Charger::wireRecharge() {
    if (rechargeWired_ || !rechargeBtn) return;
    rechargeWired_ = true;
    rechargeBtn->addEventListener(MouseEvent::CLICK, this, &Charger::onRecharge);
}

void Charger::unwireRecharge() {
    rechargeWired_ = false;
    if (rechargeBtn)
        rechargeBtn->removeEventListener(MouseEvent::CLICK, this, &Charger::onRecharge);
}

void Charger::removeRCListener() {
    // After closing there is nothing to undo, since closeThis has already unwired the control.
    if (closed_) return;
    unwireRecharge();
}

void Charger::onRecharge(display::MouseEvent&) {
    if (closed_ || !rechargeWired_) return;
    auto battery = makeBattery(Kezmind::currentRechargeableBAttery);
    // The cable is checked before the charges, so a press made too early costs nothing.
    if (!Kezmind::readyToRecharge) {
        showMessage("chargerWaitForCable");
    } else if (Kezmind::chargesLeft <= 0) {
        showMessage("chargerRechargeableBatteryExpired");
        if (auto button = rechargeButton()) button->setVisible(false);
        unwireRecharge();
    } else {
        Kezmind::usingRechargableBattery = true;
        // With 1 charge left, this press brings the count to 0 and still charges the pet; the next
        // press reports the battery as expired and unwires the control.
        Kezmind::chargesLeft -= 1;
        if (auto* p = pet(); p && p->Kez && battery) p->Kez->charge(*battery);
        updateChargeReadout();
    }
}

void Charger::updateChargeReadout() {
    if (closed_) return;
    if (auto button = rechargeButton())
        setHtml(button->getChildByName("remainingCharges"),
                TextJoins::chargerReadout(Kezmind::chargesLeft));
    // More than a display update: calling this also puts the game into charging mode.
    KezMain::chargingMode = true;
}

// ---- Dragging ----

void Charger::onTilePress(display::MouseEvent& press) {
    // One drag at a time: a press is ignored while an earlier picture has not been released.
    if (closed_ || dragItem_) return;
    auto tile = press.currentTargetAs<ConsumablesInventoryItem>();
    if (!tile) return;
    // Only the picture inside the tile moves; the tile keeps its place and its count.
    auto item = tile->getChildByNameAs<display::Sprite>("dragItemB");
    auto s = stage();
    if (!item || !s) return;
    dragReference_ = tile->name();
    dragItem_ = item;
    // Kept for putBack, which returns the picture to this spot inside its tile.
    dragStartX_ = item->x();
    dragStartY_ = item->y();
    dragStage_ = s;
    // Listens on the stage, so a release away from the tile is caught too. The stage is remembered
    // because the listener must come off the same one, even if the charger has left it by then.
    s->addEventListener(MouseEvent::MOUSE_UP, this, &Charger::onRelease);
    item->startDrag();
}

// Leaves dragItem_ set, since onRelease still needs it to judge the drop; the callers clear it
// themselves.
void Charger::stopDragging() {
    if (dragItem_) dragItem_->stopDrag();
    if (auto s = dragStage_.lock())
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &Charger::onRelease);
    dragStage_.reset();
}

void Charger::putBack() {
    if (!dragItem_) return;
    dragItem_->setX(dragStartX_);
    dragItem_->setY(dragStartY_);
}

void Charger::onRelease(display::MouseEvent&) {
    stopDragging();
    auto item = dragItem_;
    if (closed_ || !item) {
        dragItem_ = nullptr;
        return;
    }
    auto hit = hitTester();
    auto strip = invHitTester();
    // A pet without charge takes no battery: the picture goes back and the charger closes,
    // wherever the drop landed.
    if (!Kezmind::MIVisCharged()) {
        putBack();
        dragItem_ = nullptr;
        KezMain::chargingMode = false;
        // Shown before closing, because showMessage finds the stage through the charger. The
        // toggle is sent by hand, and the null passed to closeThis keeps it from being sent twice.
        showMessage("chargerAlreadyDead");
        sendToggle();
        closeThis(nullptr);
        return;
    }
    // The drawer is tested before the strip, so a picture touching both counts as dropped in the
    // drawer.
    if (hit && item->hitTestObject(*hit)) {
        auto battery = makeBattery(dragReference_);
        // An item that is no battery gets the same answer as one of the wrong size.
        if (!battery || battery->getRequiredCaddy() != Kezmind::currentBatteryCaddy) {
            putBack();
            showMessage("chargerBatteryDoesntFit");
        } else if (KezMain::compartmentFull) {
            putBack();
            showMessage("chargerDrawerIsFull");
        } else {
            // The first battery fixes the kind: after Battery01 is taken, Battery02 is put back
            // with a message for as long as previousDragItem holds Battery01.
            if (KezMain::previousDragItem.empty()) KezMain::previousDragItem = dragReference_;
            if (KezMain::previousDragItem != dragReference_) {
                putBack();
                showMessage("chargerSameTypePlease");
            } else {
                acceptBattery(battery);
            }
        }
    } else if (strip && item->hitTestObject(*strip)) {
        putBack();
    } else {
        putBack();
        showMessage("chargerMissedDrawer");
    }
    dragItem_ = nullptr;
}

// Expects a battery that has passed the checks in onRelease. Shows it in the pet's drawer, takes
// one unit from the inventory, applies its effects, records or clears the rechargeable state,
// charges the pet and redraws the tiles.
void Charger::acceptBattery(const std::shared_ptr<BatteryItem>& battery) {
    const std::string reference = dragReference_;
    dragItem_->setVisible(false);
    Miv* p = pet();
    std::shared_ptr<display::MovieClip> socket;
    if (p) {
        if (auto body = p->mivElements())
            if (auto drawer = body->getChildByNameAs<display::MovieClip>("chargerAnimation"))
                socket = drawer->getChildByNameAs<display::MovieClip>("batterySocket");
    }
    // Comes before the search for "InstalledBattery" below, which looks among the parts on the
    // socket's chosen frame.
    if (socket) socket->gotoAndStop(reference);
    static const char* const stacking[] = {"Battery01", "Battery02", "Battery03", "Battery04"};
    // These four kinds pile up: each drop moves the cells on by one frame and adds 1 to the count,
    // so three drops from 0 give 3. Another kind sets the count to 1.
    if (std::find(std::begin(stacking), std::end(stacking), reference) != std::end(stacking)) {
        if (socket)
            if (auto cells = socket->getChildByNameAs<display::MovieClip>("InstalledBattery"))
                cells->nextFrame();
        KezMain::amountOfBatteriesInDrawer += 1;
    } else {
        KezMain::amountOfBatteriesInDrawer = 1;
    }
    if (batteries_) {
        // Finds the first match only, so one unit goes and others of its kind stay.
        auto unit = std::find(batteries_->begin(), batteries_->end(), reference);
        if (unit != batteries_->end()) batteries_->erase(unit);
    }
    KezMain::previousDragItem = reference;
    KezMain::previouslyEatenBatteries = reference;
    if (p && p->Kez && p->Kez->baseBrain)
        p->Kez->baseBrain->setStat("happiness", battery->happiness);
    if (p && p->Kez) p->Kez->corrode(battery->corrosion);
    SFXController::playSFX("duruSlideClick");
    // The shared battery state is settled before the pet is charged below, so code that runs
    // during the charge sees the new battery's values.
    if (battery->rechargeable) {
        Kezmind::usingRechargableBattery = true;
        Kezmind::currentRechargeableBAttery = reference;
        Kezmind::originalBatteryCharges = battery->numCharges;
        Kezmind::chargesLeft = battery->numCharges;
        Kezmind::diminishing = battery->diminishVal;
        // The pet shuts its drawer and, once shut, closes the charger.
        KezMain::chargingMode = false;
        rechargeClass_ = reference;
    } else {
        // An ordinary battery replaces a rechargeable one, whose remaining charges are lost.
        dropRechargeable();
        if (auto button = rechargeButton()) button->setVisible(false);
        unwireRecharge();
    }
    if (p && p->Kez) {
        // Charges from a newly made item, not from the one whose happiness and corrosion were
        // applied above.
        if (auto fresh = makeBattery(reference)) p->Kez->charge(*fresh);
    }
    // Rebuilding shows the reduced count and brings back a picture for the next drag, as the
    // dropped one was hidden.
    clearTiles();
    buildTiles();
}

// ---- Closing ----

void Charger::onClose(display::MouseEvent& tap) {
    closeThis(&tap);
}

void Charger::sendToggle() {
    display::Event toggle(TOGGLE_TOP_MENU_ICONS, true);
    dispatchEvent(toggle);
}

// Sends the toggle itself and passes null, so it goes out once.
void Charger::closeAfterInitialRecharge() {
    if (closed_) return;
    sendToggle();
    closeThis(nullptr);
}

// An event, such as the close control's tap, also sends the toggle; null closes without it.
void Charger::closeThis(display::Event* event) {
    if (closed_) return;
    // Set first, so a call that comes back here during the steps below returns at once.
    closed_ = true;
    KezMain::chargingMode = false;
    // Closing in the middle of a drag must also take the release listener off the stage, which
    // lives on after the charger.
    stopDragging();
    dragItem_ = nullptr;
    if (closeBtn) closeBtn->removeEventListener(MouseEvent::CLICK, this, &Charger::onClose);
    unwireRecharge();
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &Charger::init);
    // Sent while the charger still has its parents, which the bubbling event travels through.
    if (event) sendToggle();
    DIYGCClass::properlyStopMCs(this);
    if (parentRaw()) DIYGCClass::properlyRemoveMCs(this);
}

// ---- Helpers ----

void Charger::showMessage(const std::string& key) {
    newMsg = std::make_shared<MessageBox>(AllGameText::textOrEmpty(key));
    // Off the stage the message is made but not shown.
    if (auto s = stage()) s->addChild(newMsg);
}

// Starts at the parent of the charger's holder and skips that holder. Null when either is absent
// or no pet is found, so callers check before use.
Miv* Charger::pet() const {
    auto* holder = parentRaw();
    auto* screen = holder ? holder->parentRaw() : nullptr;
    return findPet(screen, holder, 3);
}

// Null for an empty reference and for an item that is not a battery.
std::shared_ptr<BatteryItem> Charger::makeBattery(const std::string& reference) const {
    if (reference.empty()) return nullptr;
    return std::dynamic_pointer_cast<BatteryItem>(InventoryController::getInventoryItem(reference));
}
