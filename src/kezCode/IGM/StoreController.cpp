/*
 * Fills the store window with a grid of tiles for one category and carries an item from tap to
 * purchase. StoreSubPage supplies the window and the category through setStorePageInfo before the
 * first buildStorePage call. A build places the tiles, then sets the paging flags and marks owned
 * items. A tapped tile is remade from its name and left in KezMain::storeItem, which StoreSubPage
 * displays and makePurchase later charges for.
 */
#include "IGM/StoreController.h"

#include <algorithm>

#include "AllGameText.h"
#include "IGM/PurchasePage.h"
#include "IGM/StoreValue.h"
#include "IGM/storePages/StoreSubPage.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/InventoryController.h"
#include "controllers/WalletController.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "inventory/ItemTile.h"
#include "reuse/TextJoins.h"
#include "storeItems/Consumable.h"
#include "storeItems/WorkshopInventoryItem.h"

namespace {
// The workshop path of an item, or null for a consumable or a record without one.
ItemPath workshopPath(const StoreItem* item) {
    // A null item also gives a null path, because dynamic_cast passes null through.
    auto* w = dynamic_cast<const WorkshopInventoryItem*>(item);
    return w ? w->getSubInventory() : nullptr;
}
}  // namespace

void StoreController::setStorePageInfo(const std::shared_ptr<display::MovieClip>& window,
                                       const std::string& category) {
    storeItemsMC = window;
    subItemType = category;
}

std::shared_ptr<display::DisplayObjectContainer> StoreController::storeItemsHolder() const {
    return storeItemsMC
               ? storeItemsMC->getChildByNameAs<display::DisplayObjectContainer>("storeItems")
               : nullptr;
}

std::shared_ptr<display::DisplayObject> StoreController::windowPart(const std::string& name) const {
    return storeItemsMC ? storeItemsMC->getChildByName(name) : nullptr;
}

// A null tap rebuilds at the current page index; a tap changes the index only when its current
// target is one of the two paging buttons.
void StoreController::buildStorePage(display::MouseEvent* tap) {
    auto holder = storeItemsHolder();
    if (holder) holder->removeChildren();
    if (tap) {
        auto pressed = tap->currentTarget().get();
        if (pressed == windowPart("btnNext").get()) ++currentPageIndex;
        if (pressed == windowPart("btnPrev").get()) --currentPageIndex;
        currentPageIndex = std::max(0, currentPageIndex);
    }
    // With 4 rows and 4 columns, page index 2 starts at item 4 * 4 * 2 = 32.
    currentItemIndex = rowsAndCols * rowsAndCols * currentPageIndex;
    currentItemArray = sModel.requestStoreItems(subItemType);
    const int n = static_cast<int>(currentItemArray.size());
    // Both loops test the index, so a short page stops early: with 20 items, page index 1 fills
    // only items 16 to 19.
    for (int row = 0; row < rowsAndCols && currentItemIndex < n; ++row) {
        for (int col = 0; col < rowsAndCols && currentItemIndex < n; ++col) {
            auto tile = ItemTile::create(currentItemArray[currentItemIndex]);
            if (!tile) {
                // A reference the registry cannot make leaves its cell empty.
                ++currentItemIndex;
                continue;
            }
            itemType = tile;
            // Measured before the badge is added, so the grid step comes from the tile alone.
            const double w = tile->width();
            const double h = tile->height();
            // A tile 70 wide in column 2 lands at 42 + (70 + 5) * 2 = 192.
            tile->setX(startX + (w + xOffset) * col);
            tile->setY(startY + (h + yOffset) * row);
            // The reference doubles as the tile's name: populatePurchasePage remakes the item from
            // it, and greyOutPurchased finds owned tiles by it.
            tile->setName(tile->getReference());
            sV = std::make_shared<StoreValue>(62, 57, tile->getPrice());
            sV->setName("storeValue");
            tile->addChild(sV);
            tile->setMouseChildren(false);
            if (holder) holder->addChild(tile);
            if (auto tf = tile->getChildByNameAs<display::TextField>("name_TF"))
                tf->setHtmlText(tile->getThumbName());
            if (currentItemIndex == 0) {
                REQUIRED_AGES = tile->getAgeRequirement();
                REQUIRED_AGE_CAPS = tile->getAgeRequirementCaps();
            }
            // Each workshop path is listed once; greyOutPurchased walks this shared list to know
            // which inventories to read.
            if (auto path = workshopPath(tile.get())) {
                auto& refresh = KezMain::referenceForStoreRefresh;
                if (std::find(refresh.begin(), refresh.end(), *path) == refresh.end())
                    refresh.push_back(*path);
            }
            // The last tile placed stands for the whole page when greyOutPurchased decides whether
            // to run.
            itemToAdd = tile;
            ++currentItemIndex;
        }
    }
    checkWhichPageWeAreOn();
    greyOutPurchased();
    if (auto sub = std::dynamic_pointer_cast<StoreSubPage>(parent()))
        if (auto tf = sub->getChildByNameAs<display::TextField>("storePageSubHeaderTF"))
            tf->setHtmlText(TextJoins::storeSubHeader(subItemType, currentPageIndex + 1));
}

// Judges the page by where the build stopped. With 20 items the first build stops at 16, which is
// first but not last; the second stops at 20, which is last only. An empty category compares 0
// with 0, so both flags are true and both buttons hide. CELLS_PER_PAGE has to equal rowsAndCols
// squared for this to hold.
void StoreController::checkWhichPageWeAreOn() {
    const int i = currentItemIndex;
    const int n = static_cast<int>(currentItemArray.size());
    if (i == n && i <= CELLS_PER_PAGE) {
        firstPage = true;
        lastPage = true;
    } else if (i == n) {
        firstPage = false;
        lastPage = true;
    } else if (i < n && i <= CELLS_PER_PAGE) {
        firstPage = true;
        lastPage = false;
    } else if (i < n) {
        firstPage = false;
        lastPage = false;
    }
    if (auto prev = windowPart("btnPrev")) prev->setVisible(!firstPage);
    if (auto next = windowPart("btnNext")) next->setVisible(!lastPage);
}

// Climbs from the tapped object to the holder's direct child, which is the tile. A tap on the
// holder itself climbs past it, ends at null and is ignored.
void StoreController::populatePurchasePage(display::MouseEvent& tap) {
    auto holder = storeItemsHolder();
    auto target = tap.targetAs<display::DisplayObject>();
    while (target && holder && target->parent().get() != holder.get()) target = target->parent();
    if (!target || !holder) return;
    auto item = ItemTile::create(target->name());
    if (!item) return;
    // Stored before the event goes out, since StoreSubPage::buildPurchasePage reads it during the
    // dispatch.
    KezMain::storeItem = item;
    display::Event add(ADD_PURCHASE_PAGE, true);
    dispatchEvent(add);
}

std::string StoreController::buildReadablePrice(kez::Number price) const {
    return TextJoins::purchasePrice(price, WalletController::getDataBits());
}

// Reads KezMain::currentDataBits at the time of the call, which in makePurchase comes after the
// wallet update. The price passed on is for one unit, not the total.
std::string StoreController::buildPurchaseMessage(bool success) const {
    const auto& item = KezMain::storeItem;
    const std::string name = item ? item->getName() : std::string();
    const int quantity = static_cast<int>(KezMain::howManyToBuy);
    if (success)
        return TextJoins::purchaseDone(quantity, name, item ? item->getPrice() : 0,
                                       KezMain::currentDataBits);
    return TextJoins::purchaseRefused(quantity, name);
}

void StoreController::makePurchase(display::MouseEvent* tap) {
    auto item = KezMain::storeItem;
    if (!item) return;
    // The page that the rule closes: the one holding the tapped control, else the last one.
    std::shared_ptr<PurchasePage> page;
    if (tap)
        for (auto o = tap->currentTargetAs<display::DisplayObject>(); o && !page; o = o->parent())
            page = std::dynamic_pointer_cast<PurchasePage>(o);
    auto sub = std::dynamic_pointer_cast<StoreSubPage>(parent());
    if (!page && sub) page = sub->pPage;
    auto s = stage();

    const ItemPath path = workshopPath(item.get());
    // A workshop item can be held only once: if the inventory at its path already lists the
    // reference, a message appears, nothing is charged and the purchase page stays open.
    if (path) {
        auto owned =
            InventoryController::getInventory(WorkshopInventoryItem::INVENTORY_TYPE, *path);
        if (owned &&
            std::find(owned->begin(), owned->end(), item->getReference()) != owned->end()) {
            newMsg =
                std::make_shared<MessageBox>(AllGameText::textOrEmpty("storeYouCanBuyOnlyOne"));
            if (s) s->addChild(newMsg);
            greyOutPurchased();
            return;
        }
    }
    // Never below one unit, whatever left the quantity elsewhere.
    KezMain::howManyToBuy = std::max<kez::Int>(1, KezMain::howManyToBuy);
    const kez::Number total = item->getPrice() * static_cast<kez::Number>(KezMain::howManyToBuy);
    const kez::Number funds = WalletController::getDataBits();
    std::string message;
    // The wallet is updated only when the balance covers the total, and the item is added only if
    // that update reports success. Three units at 250 need 750, so a balance of 700 is refused.
    if (funds >= total && WalletController::updateDataBits(total, false)) {
        message = buildPurchaseMessage(true);
        InventoryController::addItemToInventory(item->inventoryType(), item->getReference(),
                                                KezMain::howManyToBuy);
    } else {
        message = buildPurchaseMessage(false);
    }
    newMsg = std::make_shared<MessageBox>(message);
    if (s) s->addChild(newMsg);
    // Success and refusal both close the page.
    if (page) page->closeThis(nullptr);
    greyOutPurchased();
}

void StoreController::greyOutPurchased() {
    if (!itemToAdd || !workshopPath(itemToAdd.get())) return;
    auto holder = storeItemsHolder();
    if (!holder) return;
    // The list may hold paths from other categories; their references simply match no tile in this
    // holder.
    for (const auto& path : KezMain::referenceForStoreRefresh) {
        auto owned = InventoryController::getInventory(WorkshopInventoryItem::INVENTORY_TYPE, path);
        if (!owned) continue;
        for (const auto& ref : *owned) {
            auto tile = holder->getChildByNameAs<display::DisplayObjectContainer>(ref);
            if (!tile) continue;
            if (auto mark = tile->getChildByName("purch")) mark->setAlpha(0.9);
        }
    }
}
