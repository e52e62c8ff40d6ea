#include <gtest/gtest.h>

#include <algorithm>

#include "display/ScrollBar.h"
#include "kezCode/StoreTestSupport.h"

namespace {

using storetest::StoreFixture;

class PurchaseTest : public StoreFixture {
protected:
    // Opens the grid and the purchase page of the item in the given cell.
    std::shared_ptr<PurchasePage> choose(int home, int button, int row = 0, int col = 0) {
        if (!store) open();
        openGrid(home, button);
        auto [x, y] = cellCentre(row, col);
        tapAt(x, y);
        return purchasePage();
    }
    void tapPurchase() { tapAt(287 + 60, 595 + 40); }
    void tapConfirm() { tapAt(295 + 60, 597 + 40); }
    void tapPlus() { tapAt(305 + 50, 415 + 30); }
    void tapMinus() { tapAt(305 + 50, 520 + 30); }
    static long count(const kez::RefListPtr& list, const std::string& ref) {
        return std::count(list->begin(), list->end(), ref);
    }
    // OKAY on every message box, as the player would before going on.
    void dismiss() {
        for (const auto& m : messages()) h.stage().removeChild(m.get());
    }
    std::string lastMessage() const {
        auto m = messages();
        return m.empty() ? "<none>" : text(m.back(), "messageText");
    }
};

TEST_F(PurchaseTest, PageShowsTheItemLargeWithItsPriceAgainstTheBalance) {
    auto page = choose(2, 1);  // MEMORY, its first item
    ASSERT_TRUE(page);
    auto item = KezMain::storeItem;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getReference(), "Mem001");
    EXPECT_EQ(item->parent(), page->itemPic());
    EXPECT_DOUBLE_EQ(item->scaleX(), 3);
    EXPECT_EQ(text(page, "itemName"), item->getName());
    EXPECT_EQ(html(page, "itemPrice"), TextJoins::purchasePrice(item->getPrice(), 1500));
    EXPECT_EQ(text(page, "purchasePageBackTF"), "BACK");
    EXPECT_EQ(text(page, "purchPagePurchaseTF"), "PURCHASE");
    EXPECT_EQ(text(page, "confirmPopup.purchPageConfirmTF"), "CONFIRM");
    EXPECT_EQ(text(page, "confirmPopup.multi.purchPageHowManyTF"), "HOW MANY?");
    EXPECT_FALSE(page->confirmPopup()->visible());
    EXPECT_DOUBLE_EQ(page->confirmBtn->x(), 485);
    ASSERT_TRUE(page->scrollBar);
    EXPECT_EQ(page->scrollBar->scrollTarget()->name(), "itemDetails");
    EXPECT_DOUBLE_EQ(page->scrollBar->barHeight(), 119);
    shot("PurchasePage");
    tapPurchase();
    EXPECT_TRUE(page->confirmPopup()->visible());
    EXPECT_FALSE(page->multi()->visible());
    EXPECT_DOUBLE_EQ(page->confirmBtn->x(), 295);
    // A single-buy page keeps the quantity controls out of reach.
    EXPECT_DOUBLE_EQ(page->plusOneBtn->x(), 485);
    page->ammendQuantity(*std::make_shared<display::MouseEvent>(display::MouseEvent::CLICK));
    EXPECT_EQ(KezMain::howManyToBuy, 1);
    shot("PurchasePopup");
}

TEST_F(PurchaseTest, AWorkshopItemIsBoughtOnceThenRefused) {
    auto page = choose(2, 1);
    const auto price = KezMain::storeItem->getPrice();
    tapPurchase();
    tapConfirm();
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1500 - price);
    EXPECT_DOUBLE_EQ(WalletController::getSpend(), price);
    EXPECT_EQ(count(KezMain::workshopInventory[2][0][0], "Mem001"), 1);
    EXPECT_FALSE(purchasePage());
    EXPECT_EQ(html(messages().back(), "messageText"),
              TextJoins::purchaseDone(1, KezMain::storeItem->getName(), price, 1500 - price));
    // Its tile is marked at once, without a rebuild.
    auto tile = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
        subPage()->sController->storeItemsHolder()->getChildByName("Mem001"));
    EXPECT_DOUBLE_EQ(tile->getChildByName("purch")->alpha(), 0.9);
    EXPECT_TRUE(subPage()->backBtn->mouseEnabled());

    dismiss();
    auto [x, y] = cellCentre(0, 0);
    tapAt(x, y);
    tapPurchase();
    tapConfirm();
    EXPECT_EQ(lastMessage(), "You can only buy one of these!");
    ASSERT_TRUE(purchasePage());
    EXPECT_TRUE(purchasePage()->confirmPopup()->visible());
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1500 - price);
    EXPECT_EQ(count(KezMain::workshopInventory[2][0][0], "Mem001"), 1);
    (void)page;
}

TEST_F(PurchaseTest, TheFirstAnimatedBackgroundIsOwnedFromANewGame) {
    choose(10, 2);  // ANIMATED_BACKGROUNDS
    ASSERT_EQ(KezMain::storeItem->getReference(), "Background001");
    tapPurchase();
    tapConfirm();
    EXPECT_EQ(lastMessage(), "You can only buy one of these!");
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1500);
}

TEST_F(PurchaseTest, SeveralBatteriesCostTheUnitPriceTimesTheQuantity) {
    KezMain::consumableInventory[0]->push_back("Battery01");  // held already
    auto page = choose(5, 1);                                 // BATTERY_CELLS: Battery01 at 50
    ASSERT_EQ(KezMain::storeItem->getReference(), "Battery01");
    tapPurchase();
    EXPECT_TRUE(page->multi()->visible());
    EXPECT_DOUBLE_EQ(page->plusOneBtn->x(), 305);
    tapMinus();
    EXPECT_EQ(KezMain::howManyToBuy, 1);
    tapPlus();
    tapPlus();
    tapPlus();
    EXPECT_EQ(text(page, "confirmPopup.multi.howManyToBuy"), "4");
    // PURCHASE again (on its edge that CONFIRM leaves free) starts again at 1.
    tapAt(420, 640);
    EXPECT_EQ(KezMain::howManyToBuy, 1);
    EXPECT_EQ(text(page, "confirmPopup.multi.howManyToBuy"), "1");
    tapPlus();
    tapPlus();
    shot("PurchaseMulti");
    tapConfirm();
    EXPECT_EQ(count(KezMain::consumableInventory[0], "Battery01"), 4);
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1350);
    const std::string msg = lastMessage();
    EXPECT_NE(msg.find("3 x " + KezMain::storeItem->getName()), std::string::npos) << msg;
    EXPECT_NE(msg.find(" 150 "), std::string::npos) << msg;
    EXPECT_NE(msg.find(" 1350 "), std::string::npos) << msg;
    shot("PurchaseDone");
}

TEST_F(PurchaseTest, TooPoorChangesNothingAndClosesThePage) {
    WalletController::setStartingDataBits(120);
    auto page = choose(5, 1);  // 50 a battery
    // The price block compares the balance with one unit only.
    EXPECT_NE(html(page, "itemPrice").find("#00ff00"), std::string::npos);
    tapPurchase();
    tapPlus();
    tapPlus();  // 3 x 50 > 120
    tapConfirm();
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 120);
    EXPECT_DOUBLE_EQ(WalletController::getSpend(), 0);
    EXPECT_EQ(KezMain::consumableInventory[0]->size(), 0u);
    EXPECT_FALSE(purchasePage());
    EXPECT_EQ(html(messages().back(), "messageText"),
              TextJoins::purchaseRefused(3, KezMain::storeItem->getName()));
    EXPECT_EQ(lastMessage().rfind("SORRY!", 0), 0u);

    // The whole balance may be spent.
    dismiss();
    auto [x, y] = cellCentre(0, 0);
    tapAt(x, y);
    tapPurchase();
    tapPlus();
    tapConfirm();
    dismiss();
    WalletController::setStartingDataBits(100);
    tapAt(x, y);
    tapPurchase();
    tapPlus();
    tapConfirm();
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 0);
    EXPECT_EQ(KezMain::consumableInventory[0]->size(), 4u);
    // With nothing left the price block turns red.
    dismiss();
    tapAt(x, y);
    EXPECT_NE(html(purchasePage(), "itemPrice").find("#ff0000"), std::string::npos);
}

TEST_F(PurchaseTest, ADecalThatFitsTheWingsIsFiledForThemToo) {
    const struct {
        int col;
        const char* ref;
        long wings;
    } cases[] = {{0, "CosmeticBodyDecal001", 1}, {1, "CosmeticBodyDecal002", 0}};
    for (const auto& k : cases) {
        SetUp();
        store.reset();
        choose(0, 1, 0, k.col);
        ASSERT_EQ(KezMain::storeItem->getReference(), k.ref);
        tapPurchase();
        tapConfirm();
        EXPECT_EQ(count(KezMain::workshopInventory[0][2][1], k.ref), 1) << k.ref;
        EXPECT_EQ(count(KezMain::workshopInventory[0][3][1], k.ref), k.wings) << k.ref;
        holderIGM->removeChildren();
    }
}

TEST_F(PurchaseTest, AnUnpricedOrUnchosenItemIsNeverSold) {
    choose(2, 1);
    KezMain::storeItem->setPrice(kez::NaN);
    tapPurchase();
    tapConfirm();
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1500);
    EXPECT_EQ(count(KezMain::workshopInventory[2][0][0], "Mem001"), 0);
    KezMain::storeItem.reset();
    subPage()->sController->makePurchase(nullptr);
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), 1500);
}

}  // namespace
