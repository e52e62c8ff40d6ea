#pragma once
// Shots: pictures of the stage to look at by hand. With the environment setting named (MIV_SHOTS
// unless another is given) set to a folder, a shot is written there as NAME.png; without it
// nothing is written and nothing is drawn for it.
#include <string>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"

namespace testsupport {

// The folder the setting names, or null when it is not set or empty.
const char* shotsFolder(const char* setting = "MIV_SHOTS");
// What lies under `root` drawn at 1x as the player sees it, with the game's fonts.
display::BitmapData renderStage(const display::DisplayObject& root);
// The picture written as NAME.png into the setting's folder; nothing when it is not set.
void writeShot(const display::BitmapData& picture, const std::string& name,
               const char* setting = "MIV_SHOTS");
// The stage drawn and written, only when the setting is set.
void shotOfStage(const display::DisplayObject& root, const std::string& name,
                 const char* setting = "MIV_SHOTS");

}  // namespace testsupport
