/*
 * Fills the wallet's text fields once from three amounts given at construction and keeps no copy
 * of them, so a later change shows only if setWalletData is called again. The close button leads
 * to closeThis, which sends its event upward and then dismantles the clip.
 */
#include "overlays/WalletOverlay.h"

#include "AllGameText.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextJoins.h"

WalletOverlay::WalletOverlay(kez::Number earned, kez::Number purchased, kez::Number spend)
    : MovieClip(GameSymbols::timeline("WalletOverlay")) {
    stop();
    blocker = addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    blocker->setName("blocker");
    const char* const labels[][2] = {
        {"walletdeetsTF", "wallet_deets"}, {"getMoreBtnTF", "getMore"}, {"closeBtnTF", "close"}};
    // Pairs of field name and text key; a field missing from the timeline is skipped.
    for (const auto& l : labels)
        if (auto tf = getChildByNameAs<display::TextField>(l[0]))
            tf->setText(AllGameText::textOrEmpty(l[1]));
    setWalletData(earned, purchased, spend);
    // Added after the blocker, so it lies above it and receives its own taps.
    closeBtn = addChild(std::make_shared<StdInvisBtn>(337, 669, 100, 92));
    closeBtn->setName("closeBtn");
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &WalletOverlay::closeClicked);
}

void WalletOverlay::setWalletData(kez::Number earned, kez::Number purchased, kez::Number spend) {
    struct Line {
        const char* field;
        const char* key;
        kez::Number amount;
        uint32_t colour;
    };
    const Line lines[] = {
        {"bitsBalance", "wallet_balance", earned + purchased - spend, BALANCE_COLOUR},
        {"bitsEarned", "wallet_earned", earned, TOTALS_COLOUR},
        {"bitsPurchased", "wallet_purchased", purchased, TOTALS_COLOUR},
        {"bitsTotal", "wallet_income", earned + purchased, TOTALS_COLOUR},
        {"bitsSpend", "wallet_spend", spend, SPEND_COLOUR}};
    for (const Line& l : lines) {
        auto tf = getChildByNameAs<display::TextField>(l.field);
        if (!tf) continue;
        tf->setText(TextJoins::walletLine(l.key, l.amount));
        tf->setTextColor(l.colour);
    }
}

void WalletOverlay::closeClicked(display::MouseEvent& event) {
    closeThis(&event);
}

void WalletOverlay::closeThis(display::Event* event) {
    // Sent while the overlay still has its parents, as the bubbling event needs them to reach the
    // game screen.
    if (event) {
        display::Event toggle("toggleMenuIcons", true);
        dispatchEvent(toggle);
    }
    if (closeBtn)
        closeBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                      &WalletOverlay::closeClicked);
    // Animations are stopped first, while the children are still there to be walked.
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
