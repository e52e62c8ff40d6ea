#pragma once
// The sub page's helper without artwork: it lays the category's items out sixteen to a page,
// turns the pages, marks owned items, hands a tapped item to the purchase page and carries the
// purchase rule. It is a child of its sub page, so its events bubble there.
#include <memory>
#include <string>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "models/StoreModel.h"
#include "storeItems/ItemValues.h"

class StoreItem;
class MessageBox;
class StoreValue;
class PurchasePage;

class StoreController : public display::Sprite {
public:
    static constexpr const char* ADD_PURCHASE_PAGE = "addPurchasePage";
    static constexpr int CELLS_PER_PAGE = 16;

    void setStorePageInfo(const std::shared_ptr<display::MovieClip>& window,
                          const std::string& category);
    // Builds the current page; a tap on the next-page or previous-page button turns it first.
    void buildStorePage(display::MouseEvent* tap);
    void checkWhichPageWeAreOn();
    // The tile holder's handler: a tap on a tile chooses a fresh instance of its item.
    void populatePurchasePage(display::MouseEvent& tap);
    // The purchase page's price lines for a unit price against the balance.
    std::string buildReadablePrice(kez::Number price) const;
    // CONFIRM: the purchase rule for KezMain::storeItem and KezMain::howManyToBuy. The tap's
    // control lies in the purchase page that the rule closes; null closes the sub page's last one.
    void makePurchase(display::MouseEvent* tap);
    // Marks the owned workshop items on the current page.
    void greyOutPurchased();

    std::shared_ptr<display::DisplayObjectContainer> storeItemsHolder() const;
    std::shared_ptr<display::DisplayObject> windowPart(const std::string& name) const;

    std::shared_ptr<StoreItem> itemType;
    std::shared_ptr<StoreItem> itemToAdd;
    std::shared_ptr<display::MovieClip> storeItemsMC;
    std::string subItemType;
    // The age requirement of the category's first item; unset until a first item is placed.
    AgeList REQUIRED_AGES;
    std::string REQUIRED_AGE_CAPS;
    std::shared_ptr<MessageBox> newMsg;
    std::shared_ptr<StoreValue> sV;
    StoreModel sModel;
    int currentItemIndex = 0;
    int currentPageIndex = 0;
    bool firstPage = true;
    bool lastPage = true;
    double startX = 42;
    double startY = 230;
    double xOffset = 5;
    double yOffset = 6;
    int rowsAndCols = 4;
    kez::RefList currentItemArray;

private:
    std::string buildPurchaseMessage(bool success) const;
};
