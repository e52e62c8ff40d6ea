/*
 * Plays the opening from its first frame, then restores the music, announces the next screen and
 * removes itself.
 */
#include "IntroAnimations.h"

#include "KezMain.h"
#include "controllers/SFXController.h"
#include "display/Event.h"
#include "platform/SoundChannel.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

IntroAnimations::IntroAnimations() : MovieClip(GameSymbols::timeline("IntroAnimations")) {
    addFrameScript(JINGLE_FRAME, [this] { playSFX(JINGLE); });
    addFrameScript(LAST_FRAME, [this] { dispatchAndRemove(); });
    gotoAndPlay(1);
}

void IntroAnimations::playSFX(const std::string& name) {
    if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->setVolume(0);
    SFXController::playSFX(name);
}

void IntroAnimations::dispatchAndRemove() {
    stop();
    if (KezMain::BGM_SoundChannel)
        KezMain::BGM_SoundChannel->setVolume(KezMain::startingMusicVolume);
    // Set before the event goes out, so that a listener reading it during the dispatch finds the
    // destination.
    KezMain::nextScreen = KezMain::AFTER_INTRO;
    display::Event navigate(KezMain::EVENT_FOR_NAVIGATION, true);
    dispatchEvent(navigate);
    // Removal comes after the dispatch, since a detached clip has no parents for the event to
    // reach.
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
