/*
 * Turns the store's list for the current game type into a page of up to 16 owned tiles, and a
 * tapped tile into a running game. Each rebuild reads the owned games and the list afresh, then
 * leaves currentItemIndex just past the last entry it looked at; the arrows are set from that
 * position. Tiles carry their game's class name as their display name, which is how a later tap
 * knows what to launch.
 */
#include "IGM/ArcadeController.h"

#include <algorithm>

#include "IGM/Arcade.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/InventoryController.h"
#include "display/TextField.h"
#include "inventory/ItemTile.h"
#include "reuse/TextJoins.h"
#include "storeItems/GameItem.h"

// Null until the controller is a child of an arcade; the public methods need it and return early,
// or skip the arrows, without it.
std::shared_ptr<Arcade> ArcadeController::arcade() const {
    return std::dynamic_pointer_cast<Arcade>(parent());
}

void ArcadeController::populateWithPurchasedMiniGames(display::MouseEvent* tap) {
    auto owner = arcade();
    if (!owner) return;
    auto holder = owner->gamesHolder();

    auto owned = InventoryController::getInventory("workshopInventory", gameArrayReference);
    purchasedGames = owned ? *owned : kez::RefList{};
    if (holder) holder->removeChildren();

    if (tap) {
        // The current target is the arrow that carries the listener, whereas the target could be a
        // piece of artwork inside it.
        auto pressed = tap->currentTarget().get();
        if (pressed == owner->bgPart("btnNext").get()) ++currentPageIndex;
        if (pressed == owner->bgPart("btnPrev").get()) --currentPageIndex;
        // Overlapping pages can offer a previous page from the first one; there is none.
        currentPageIndex = std::max(0, currentPageIndex);
    }
    // Pages start at fixed places in the full type list, owned or not: page 0 at entry 0, page 1
    // at 16, page 2 at 32.
    currentItemIndex = CELLS_PER_PAGE * currentPageIndex;
    currentItemArray = sModel.requestStoreItems("GAMES_" + KezMain::gameType);

    const int listLength = static_cast<int>(currentItemArray.size());
    for (int row = 0; row < rowsAndCols; ++row) {
        for (int col = 0; col < rowsAndCols; ++col) {
            std::shared_ptr<GameItem> tile;
            // One cell reads on until an entry is owned and makes a GameItem. Entries that fail
            // either test use up no cell, so the tiles close up without gaps; once the list runs
            // out the remaining cells stay empty.
            while (!tile && currentItemIndex < listLength) {
                const std::string& ref = currentItemArray[currentItemIndex++];
                if (std::find(purchasedGames.begin(), purchasedGames.end(), ref) ==
                    purchasedGames.end())
                    continue;
                itemType = ItemTile::create(ref);
                tile = std::dynamic_pointer_cast<GameItem>(itemType);
            }
            if (!tile) continue;
            for (const char* passThrough : {"purch", "name_TF"})
                if (auto p = tile->getChildByName(passThrough)) p->setMouseEnabled(false);
            const double w = tile->width();
            const double h = tile->height();
            // With a tile 80 wide, the columns start at 42, 127, 212 and 297.
            tile->setX(startX + (w + xOffset) * col);
            tile->setY(startY + (h + yOffset) * row);
            // selectMiniGame reads this name back as the class to launch.
            tile->setName(tile->getGameClassName());
            if (auto tf = tile->getChildByNameAs<display::TextField>("name_TF"))
                tf->setText(tile->getThumbName());
            itemToAdd = tile;
            if (holder) holder->addChild(tile);
        }
    }
    checkWhichPageWeAreOn();
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(owner->bgPart("subHeaderTF")))
        tf->setHtmlText(TextJoins::arcadeSubHeader(KezMain::gameType, currentPageIndex + 1));
}

// Compares the reading position with the list length, not the number of tiles shown. With 40
// entries, all owned, page 0 stops at 16 and offers only next, page 1 stops at 32 and offers both,
// and page 2 stops at 40 and offers only previous.
void ArcadeController::checkWhichPageWeAreOn() {
    const int e = currentItemIndex;
    const int l = static_cast<int>(currentItemArray.size());
    if (e == l && e <= CELLS_PER_PAGE) {
        firstPage = true;
        lastPage = true;
    } else if (e == l) {
        firstPage = false;
        lastPage = true;
    } else if (e < l && e <= CELLS_PER_PAGE) {
        firstPage = true;
        lastPage = false;
    } else if (e < l) {
        firstPage = false;
        lastPage = false;
    }
    auto owner = arcade();
    if (!owner) return;
    if (auto prev = owner->bgPart("btnPrev")) prev->setVisible(!firstPage);
    if (auto next = owner->bgPart("btnNext")) next->setVisible(!lastPage);
}

void ArcadeController::selectMiniGame(display::MouseEvent& tap) {
    auto owner = arcade();
    if (!owner) return;
    auto holder = owner->gamesHolder();
    auto target = tap.targetAs<display::DisplayObject>();
    // A tap on any part of a tile is a tap on the tile; one on the holder itself is none.
    while (target && target->parent().get() != holder.get()) target = target->parent();
    if (!target || target.get() == holder.get()) return;
    const std::string gameClassName = target->name();
    // Hidden before loading, since a failed load undoes it through maximizeThis.
    owner->minimizeThis();
    loadMiniGame(gameClassName);
}

void ArcadeController::loadMiniGame(const std::string& gameClassName) {
    auto owner = arcade();
    if (!owner) return;
    auto game = ItemsForCompiler::createClip(ItemsForCompiler::GAMES + gameClassName);
    auto holder = owner->miniGameHolder();
    if (!game || !holder) {
        // A game this build cannot make must not leave the arcade hidden with no way out.
        owner->maximizeThis();
        return;
    }
    itemToAdd = game;
    holder->addChild(game);
    // Sent only once the game is in its holder; a failed launch returns earlier and leaves the
    // bottom menu alone.
    display::Event hide(HIDE_BOTTOM_MENU, true);
    dispatchEvent(hide);
}
