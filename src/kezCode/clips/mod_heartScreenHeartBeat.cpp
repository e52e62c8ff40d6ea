/*
 * Loops the beat by jumping from a segment's end to the label in KezMain::lifeStage.
 */
#include "clips/mod_heartScreenHeartBeat.h"

#include "KezMain.h"
#include "reuse/GameSymbols.h"

mod_heartScreenHeartBeat::mod_heartScreenHeartBeat()
    : MovieClip(GameSymbols::timeline("CosmeticHeartScreenHeartBeat")) {
    // The stage is read at each jump, so a new stage shows once the running segment ends.
    for (int end : {35, 84, 167}) addFrameScript(end, [this] { gotoAndPlay(KezMain::lifeStage); });
    addFrameScript(LAST_FRAME, [this] { stop(); });
}
