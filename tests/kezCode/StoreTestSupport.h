/*
 * Puts a real Store on a headless stage and lets tests drive it by taps and read back what it
 * shows. SetUp resets the static game state and hangs a listener on the holder; a test then calls
 * open(), which must come before the page helpers because they dereference the store. The tap
 * helpers turn grid places into store coordinates, and the lookup helpers walk from the store's
 * page holder down to the purchase page, giving null where a level is not open.
 */
#pragma once
// The store in a stand-in for the game screen's in-game menu holder, with a new game's
// inventories; points are given in store coordinates (the store stands at 20, 20).
#include <memory>
#include <string>

#include "IGM/PurchasePage.h"
#include "IGM/Store.h"
#include "IGM/StoreController.h"
#include "IGM/storePages/StorePage.h"
#include "IGM/storePages/StoreSubPage.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/WalletController.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "reuse/TextJoins.h"
#include "storeItems/StoreItem.h"
#include "support/Shots.h"

namespace storetest {

// Counts the events it hears and ignores their content, so a test can check how often something
// was announced.
struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The record, inventories and wallet are static and outlive a test, so each test starts by
        // putting them back.
        KezMain::resetRecordForTests();
        KezMain::helpStatus = "helpOff";
        PlayerInfo::resetForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        WalletController::setStartingDataBits(1500);
        holderIGM = std::make_shared<display::Sprite>();
        holderIGM->setName("holderIGM");
        h.stage().addChild(holderIGM);
        // The listener sits on the holder rather than the store, so it is in place before any
        // store is created.
        holderIGM->addEventListener(Store::TOGGLE_TOP_MENU_ICONS, toggles, &Counter::hear);
    }
    std::shared_ptr<Store> open() {
        store = std::make_shared<Store>();
        holderIGM->addChild(store);
        h.step();
        return store;
    }
    // Adds the store's own position: store point (70, 273) is tapped at (90, 293) on the stage.
    void tapAt(double x, double y) { h.tap(x + 20, y + 20); }
    // The home button of a page by its place in the grid.
    void tapHome(int index) {
        // Three buttons to a row: index 4 is column 1, row 1, so the store point is (218, 355).
        tapAt(56 + 8 + 109 * (index % 3) + 45, 215 + 5 + 95 * (index / 3) + 40);
    }
    // Shifts the slot's own point by (50, 42) so that a tap lands inside the button.
    static std::pair<double, double> slotCentre(int n, const std::string& page) {
        auto [x, y] = StorePage::slot(n, page);
        return {x + 50, y + 42};
    }
    std::shared_ptr<display::DisplayObject> openPage() const {
        auto holder = store->holderStorePage();
        return holder && holder->numChildren() ? holder->getChildAt(0) : nullptr;
    }
    // Null also when the open page is of another type.
    std::shared_ptr<StoreSubPage> subPage() const {
        return std::dynamic_pointer_cast<StoreSubPage>(openPage());
    }
    // Opens the grid of the n-th button of the page at home index i.
    std::shared_ptr<StoreSubPage> openGrid(int homeIndex, int button) {
        // The second tap needs the page opened by the first, so the order matters.
        tapHome(homeIndex);
        auto [x, y] = slotCentre(button, Store::homePageBtnNames[homeIndex]);
        tapAt(x, y);
        return subPage();
    }
    // The tile in cell (row, col) of the grid, in store coordinates.
    static std::pair<double, double> cellCentre(int row, int col) {
        // Cell (1, 2) gives x = -22 + 42 + 210 + 50 = 280 and y = -12 + 230 + 117 + 55 = 390.
        return {-22 + 42 + 105 * col + 50, -12 + 230 + 117 * row + 55};
    }
    std::shared_ptr<PurchasePage> purchasePage() const {
        auto sub = subPage();
        auto holder = sub ? sub->holderPurchasePage() : nullptr;
        return holder && holder->numChildren()
                   ? std::dynamic_pointer_cast<PurchasePage>(holder->getChildAt(0))
                   : nullptr;
    }
    // Looks only at the stage's direct children, in their child order.
    std::vector<std::shared_ptr<MessageBox>> messages() const {
        std::vector<std::shared_ptr<MessageBox>> out;
        for (const auto& c : h.stagePtr()->children())
            if (auto m = std::dynamic_pointer_cast<MessageBox>(c)) out.push_back(m);
        return out;
    }
    static std::string text(const std::shared_ptr<display::DisplayObject>& in,
                            const std::string& path) {
        auto tf =
            std::dynamic_pointer_cast<display::TextField>(headless::StageHarness::find(in, path));
        return tf ? tf->text() : "<none>";
    }
    static std::string html(const std::shared_ptr<display::DisplayObject>& in,
                            const std::string& path) {
        auto tf =
            std::dynamic_pointer_cast<display::TextField>(headless::StageHarness::find(in, path));
        return tf ? tf->htmlText() : "<none>";
    }
    // With MIV_SHOTS set to a folder, the stage is written there to look at.
    void shot(const std::string& name) {
        // Returns before stepping, so a run without the folder advances no extra frames.
        if (!testsupport::shotsFolder()) return;
        h.step(2);
        testsupport::shotOfStage(h.stage(), name);
    }

    // Members are destroyed in reverse order, so the store and its holder pointers go before the
    // stage harness, and the harness before the services and preferences.
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> holderIGM;
    std::shared_ptr<Store> store;
    std::shared_ptr<Counter> toggles = std::make_shared<Counter>();
};

}  // namespace storetest
