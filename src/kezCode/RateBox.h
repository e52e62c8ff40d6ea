#pragma once
// The prompt that asks the player to rate the game in the store, for a reward in dataBits.
// RATE! opens the review page and pays, LATER asks again after the next countdown, NEVER stops
// the prompts. Every answer closes it with one bubbling EVENT_FOR_RATE_BONUS.
#include <memory>
#include <string>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class DataBitCoinBonus;

class RateBox : public display::MovieClip {
public:
    explicit RateBox(kez::Number rateEarnings);

    // The app's identifier in the store, which the review link is built from: the build's
    // setting, which a test may replace. Without one RATE! would open nothing, so the prompt
    // is not offered at all.
    static std::string& storeId();
    static bool canBeOffered();

    void addButtons();
    // A coin animation on the stage, played from frame 2; nothing when the prompt is off stage.
    void addCoinsAnimation();

    void rateApp(display::MouseEvent& event);
    void rateLater(display::MouseEvent& event);
    void rateNever(display::MouseEvent& event);

    kez::Number rateEarnings;
    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> neverBtn;
    std::shared_ptr<StdInvisBtn> laterBtn;
    std::shared_ptr<StdInvisBtn> rateBtn;
    std::shared_ptr<DataBitCoinBonus> dbBoom;

private:
    void closeThis();
    bool closed_ = false;
};
