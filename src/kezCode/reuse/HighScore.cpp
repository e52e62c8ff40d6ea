/*
 * Plays a banner from construction, with frame scripts that fill in the score and take the banner
 * away at the end.
 */
#include "reuse/HighScore.h"

#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextJoins.h"

HighScore::HighScore(kez::Number score)
    : MovieClip(GameSymbols::timeline("HighScore")), score_(score) {
    setX(0);
    setY(0);
    // It celebrates over the arcade and a replayed game for twelve seconds: taps go through.
    setMouseEnabled(false);
    setMouseChildren(false);
    // 360 frames in twelve seconds is 30 a second, so frame 157 comes a little over five seconds
    // in.
    addFrameScript(SCORE_FRAME, [this] { populateScore(); });
    addFrameScript(LAST_FRAME, [this] {
        stop();
        removeSelf();
    });
    // Starts only after both scripts are in place.
    play();
}

void HighScore::populateScore() {
    auto holder = getChildByNameAs<display::DisplayObjectContainer>("score");
    if (!holder) return;
    if (auto tf = holder->getChildByNameAs<display::TextField>("hiScoreTF"))
        tf->setText(TextJoins::numberText(score_));
}

void HighScore::removeSelf() {
    DIYGCClass::stopRemoveNull(this);
}
