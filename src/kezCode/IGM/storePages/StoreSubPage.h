#pragma once
// The item grid of one store category: sixteen tiles a page with price badges, owned items
// veiled, an age blocker while the pet is too young for the category, page buttons, and the
// purchase page over the grid when a tile is tapped. BACK leads to the category page, HOME to
// the store's home page.
#include <memory>
#include <string>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class StoreController;
class PurchasePage;

class StoreSubPage : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "StoreSubPage";
    static constexpr const char* RESET_BACK_BUTTON = "resetBakcButton";

    explicit StoreSubPage(std::string category);

    // HOME.
    void closeThis(display::MouseEvent& tap);
    // The store takes the sub page away; its purchase page goes with it.
    void closeThisFromAbove();
    void removeListeners();

    std::shared_ptr<StdInvisBtn> homeBtn;
    std::shared_ptr<StdInvisBtn> backBtn;
    std::string storePageType;
    std::shared_ptr<display::MovieClip> storePage;
    std::string subType;
    std::string parentPageName;
    std::string thisPageHeader;
    std::shared_ptr<PurchasePage> pPage;
    std::shared_ptr<StoreController> sController;

    std::shared_ptr<display::MovieClip> storeItemPage() const;
    std::shared_ptr<display::MovieClip> ageBlocker() const;
    std::shared_ptr<display::DisplayObjectContainer> holderPurchasePage() const;

private:
    void init(display::Event& event);
    void setupMenu();
    void setupItemWindow();
    void checkForAgeRequirement();
    void buildPurchasePage(display::Event& event);
    void resetBakcButtonHandler(display::Event& event);
    void backToStorePage(display::MouseEvent& tap);
    void closePurchasePages();
    void onPageButton(display::MouseEvent& tap);
    void onTile(display::MouseEvent& tap);

    bool started_ = false;
};
