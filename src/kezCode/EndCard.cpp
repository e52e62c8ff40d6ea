/*
 * Turns the EndCard timeline into the closing screen of a game. The constructor only hooks up
 * frame 1, whose script sends an event back to the card itself; initEndCard answers it by
 * silencing the sound, filling the text boxes of the artwork and adding the invisible buttons,
 * scroll bar and fader. A click on the continue button runs startAgain, which resets the save,
 * announces the end and then takes the card apart. Two flags keep the building and the leaving to
 * one run each.
 */
#include "EndCard.h"

#include "AllGameText.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "display/ScrollBar.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"
#include "reuse/TextJoins.h"

EndCard::EndCard() : MovieClip(GameSymbols::timeline("EndCard")) {
    // The listener is in place before the frame script is set, so the event sent from frame 1
    // finds it.
    addEventListener(TIME_TO_DIE, this, &EndCard::initEndCard);
    addFrameScript(1, [this] {
        stop();
        display::Event ready(TIME_TO_DIE, true);
        dispatchEvent(ready);
    });
}

void EndCard::initEndCard(display::Event&) {
    removeEventListener(TIME_TO_DIE, this, &EndCard::initEndCard);
    if (built_) return;
    built_ = true;
    KezMain::gameOver = true;
    SFXController::updateSoundStates(KezMain::STRING_FOR_SOUND_OFF);
    SFXController::updateSoundStates(KezMain::STRING_FOR_MUSIC_OFF);
    KezMain::BGM_SoundChannel = nullptr;

    // whichMIV counts from 0 and frames count from 1, so a value of 2 shows frame 3.
    if (auto pic = getChildByNameAs<display::MovieClip>("whichMIVPic"))
        pic->gotoAndStop(kez::toInt(KezMain::whichMIV) + 1);

    // Covers the 480 by 800 area from the top left corner. It is added before the continue button,
    // which therefore comes later in the child order and is not covered by it.
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    addChild(blocker);
    continueBtn = std::make_shared<StdInvisBtn>(340, 673, 95, 85);
    continueBtn->setName("continueBtn");
    continueBtn->addEventListener(display::MouseEvent::CLICK, this, &EndCard::startAgain);
    addChild(continueBtn);

    auto content = getChildByNameAs<display::MovieClip>("contentMC");
    if (content) content->stop();
    auto field = [&](const char* name) {
        return content ? content->getChildByNameAs<display::TextField>(name) : nullptr;
    };
    // A missing contentMC or text box is skipped, so the rest of the card still gets its text.
    auto put = [&](const char* name, const std::string& markup) {
        if (auto tf = field(name)) tf->setHtmlText(markup);
    };
    put("gameOverHeadingTF", AllGameText::textOrEmpty("gameOverHeading"));
    put("gameOverSubHeadingTF", AllGameText::textOrEmpty("gameOverSubHeading"));
    put("gameOverStatsHeaderTF", AllGameText::textOrEmpty("gameOverStatsHeader"));
    put("continueBtnTF", AllGameText::textOrEmpty("continue"));
    put("gameOverCauseOfDeathHeadingTF", AllGameText::textOrEmpty("gameOverCauseOfDeathHeading"));
    // A death kind the catalogue does not know reads as old age rather than an empty box.
    auto cause = AllGameText::getTextForTF("gameOverCauseOfDeathBody_" + Kezmind::deathAnimation);
    if (!cause) cause = AllGameText::getTextForTF("gameOverCauseOfDeathBody_oldAge");
    put("gameOverCauseOfDeathBodyTF", cause.value_or(""));
    // back() must not be called on an empty list, so a player without names gets an empty one;
    // otherwise the last name in the list is used.
    const std::string name = PlayerInfo::mivNames.empty() ? "" : PlayerInfo::mivNames.back();
    put("gameOverTextTF", TextJoins::endCardText(name));
    put("gameOverStatsBodyTF", PlayerInfo::playerAchievements.empty()
                                   ? AllGameText::textOrEmpty("gameOverStatsBody")
                                   : STATS_WITH_ACHIEVEMENTS);

    scrollBar = std::make_shared<display::ScrollBar>();
    scrollBar->setName("scrollBar");
    scrollBar->setX(400);
    scrollBar->setY(414);
    scrollBar->setSize(31, 135);
    scrollBar->setArrowHeight(21);
    scrollBar->setScrollTarget(field("gameOverStatsBodyTF"));
    addChild(scrollBar);

    addChild(std::make_shared<StdFaderIn>());
}

void EndCard::startAgain(display::MouseEvent&) {
    // A second click must not reset the save or send the event again.
    if (done_) return;
    done_ = true;
    // The save is reset before the event goes out, so whoever handles the event already finds the
    // reset done. The card's own children are stopped and removed only after dispatchEvent
    // returns.
    SaveLoadController().resetKezSO("died");
    continueBtn->removeEventListener(display::MouseEvent::CLICK, this, &EndCard::startAgain);
    display::Event again(KezMain::EVENT_FOR_DELETION, true);
    dispatchEvent(again);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
