/*
 * Shows the rating prompt over an input blocker and turns one of three taps into an answer. Each
 * answer handler sets the rating flags in KezMain and then goes through closeThis, which announces
 * the end and takes the prompt down. The closed_ flag is shared by all three handlers, so the
 * first answer wins.
 */
#include "RateBox.h"

#include "AllGameText.h"
#include "KezMain.h"
#include "controllers/WalletController.h"
#include "display/Event.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "platform/Services.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameSymbols.h"

RateBox::RateBox(kez::Number reward)
    : MovieClip(GameSymbols::timeline("RateBox")), rateEarnings(reward) {
    addFrameScript(1, [this] { stop(); });
    stop();
    const std::pair<const char*, const char*> texts[] = {{"rateBoxTF", "rateBoxText"},
                                                         {"neverBtnTF", "never"},
                                                         {"laterBtnTF", "later"},
                                                         {"rateBtnTF", "rate"}};
    for (const auto& [field, key] : texts)
        if (auto tf = getChildByNameAs<display::TextField>(field))
            tf->setHtmlText(AllGameText::textOrEmpty(key));
    // The buttons must exist before the listeners below are attached, as their pointers are null
    // until this call.
    addButtons();
    neverBtn->addEventListener(display::MouseEvent::CLICK, this, &RateBox::rateNever);
    laterBtn->addEventListener(display::MouseEvent::CLICK, this, &RateBox::rateLater);
    rateBtn->addEventListener(display::MouseEvent::CLICK, this, &RateBox::rateApp);
}

// The identifier is copied on the first call and handed out by reference, so an assignment through
// it lasts for the rest of the process.
std::string& RateBox::storeId() {
    static std::string id = KezMain::PLAY_APP_ID;
    return id;
}

bool RateBox::canBeOffered() {
    return !storeId().empty();
}

void RateBox::addButtons() {
    auto make = [this](const char* name, double x, double y, double w, double h) {
        auto btn = std::make_shared<StdInvisBtn>(x, y, w, h);
        btn->setName(name);
        addChild(btn);
        return btn;
    };
    // Added first so that the three buttons lie above it and still receive their taps, while the
    // 480 by 800 area behind them is covered.
    blocker = make("blocker", 0, 0, 480, 800);
    neverBtn = make("neverBtn", 58, 558, 100, 90);
    laterBtn = make("laterBtn", 190, 558, 100, 90);
    rateBtn = make("rateBtn", 321, 558, 100, 90);
}

void RateBox::addCoinsAnimation() {
    auto stage = this->stage();
    if (!stage) return;
    dbBoom = std::make_shared<DataBitCoinBonus>();
    // The coins are a child of the stage, not of the prompt, so they stay when closeThis removes
    // the prompt.
    stage->addChild(dbBoom);
    dbBoom->gotoAndPlay(2);
}

void RateBox::rateApp(display::MouseEvent&) {
    if (closed_) return;
    // The prompt never learns whether the page opened: handing the link over is the answer.
    platform::services().links->open(KezMain::PLAY_STORE_BASE_URI + storeId() +
                                     KezMain::PLAY_REVIEW);
    WalletController::updateDataBits(rateEarnings, true, true);
    // Has to come before closeThis, while the prompt can still reach its stage.
    addCoinsAnimation();
    KezMain::alreadyRated = true;
    KezMain::dontWantToRate = true;
    closeThis();
}

void RateBox::rateLater(display::MouseEvent&) {
    if (closed_) return;
    KezMain::dontWantToRate = false;
    closeThis();
}

void RateBox::rateNever(display::MouseEvent&) {
    if (closed_) return;
    // alreadyRated is left alone here; only rateApp sets it.
    KezMain::dontWantToRate = true;
    closeThis();
}

void RateBox::closeThis() {
    // Taps queued in one frame must not answer twice (and pay twice).
    closed_ = true;
    // The event bubbles through the parents, so it is sent while the prompt is still in the
    // display tree. The answer's flags are already set by then, and listeners can read them.
    display::Event done(KezMain::EVENT_FOR_RATE_BONUS, true);
    dispatchEvent(done);
    neverBtn->removeEventListener(display::MouseEvent::CLICK, this, &RateBox::rateNever);
    laterBtn->removeEventListener(display::MouseEvent::CLICK, this, &RateBox::rateLater);
    rateBtn->removeEventListener(display::MouseEvent::CLICK, this, &RateBox::rateApp);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
