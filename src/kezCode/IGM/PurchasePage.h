#pragma once
// The purchase page over the item grid: the chosen item large, its name, its details (scrolled),
// the price against the balance, and PURCHASE, which brings in a confirm popup with CONFIRM and,
// in the categories that sell several units at once, a quantity selector.
#include <memory>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

namespace display {
class ScrollBar;
}

class PurchasePage : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "PurchasePage";
    static constexpr const char* RESET_BACK_BUTTON = "resetBakcButton";
    // Where the popup's controls wait, beyond the screen's right edge, and where they come in.
    static constexpr double OFF_SCREEN_X = 485;
    static constexpr double CONFIRM_IN_X = 295;
    static constexpr double QUANTITY_IN_X = 305;

    PurchasePage();

    // Ties CONFIRM to the purchase rule of the sub page that holds this page.
    void addMainListener();
    // BACK calls it with its tap; the purchase rule and the sub page's clean-up with null.
    void closeThis(display::MouseEvent* tap);
    void removeListeners();

    // PURCHASE: the popup, its quantity back at 1.
    void confirmationPopup(display::MouseEvent& tap);
    // Plus or minus, on multi-buy pages only; never below 1.
    void ammendQuantity(display::MouseEvent& tap);

    std::shared_ptr<StdInvisBtn> purchaseItem;
    std::shared_ptr<StdInvisBtn> back;
    std::shared_ptr<StdInvisBtn> plusOneBtn;
    std::shared_ptr<StdInvisBtn> minusOneBtn;
    std::shared_ptr<StdInvisBtn> confirmBtn;
    std::shared_ptr<display::ScrollBar> scrollBar;

    std::shared_ptr<display::DisplayObjectContainer> itemPic() const;
    std::shared_ptr<display::MovieClip> confirmPopup() const;
    std::shared_ptr<display::DisplayObjectContainer> multi() const;

private:
    void init(display::Event& event);
    void setupText();
    void additionalSetup();
    void addButtons();
    void onBack(display::MouseEvent& tap);
    void onConfirm(display::MouseEvent& tap);
    void showQuantity();

    bool started_ = false;
};
