#pragma once
// A read-only summary of the player's dataBits as they stood when it opened: the balance and
// the running totals earned, purchased, income and spent.
#include <memory>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class WalletOverlay : public display::MovieClip {
public:
    WalletOverlay(kez::Number earned, kez::Number purchased, kez::Number spend);

    void setWalletData(kez::Number earned, kez::Number purchased, kez::Number spend);
    // With an event (its close button) it tells the game screen to bring its icons back; with
    // null (the screen emptying its holder) it leaves quietly.
    void closeThis(display::Event* event);

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;

    static constexpr uint32_t BALANCE_COLOUR = 0x006600;
    static constexpr uint32_t TOTALS_COLOUR = 0x003366;
    static constexpr uint32_t SPEND_COLOUR = 0x990000;

private:
    void closeClicked(display::MouseEvent& event);
};
