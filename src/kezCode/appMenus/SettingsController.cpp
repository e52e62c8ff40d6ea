/*
 * Writes the player's chosen settings into KezMain's static values and compares button names with
 * them, so the settings menu can tell which choice is in force. The class keeps no state of its
 * own.
 */
#include "appMenus/SettingsController.h"

#include <algorithm>
#include <cctype>

#include "KezMain.h"
#include "display/Stage.h"

void SettingsController::updateGraphicsSeting(const std::string& name, display::Stage* stage) {
    static const char* const levels[][2] = {
        {"LOW", "low"}, {"MEDIUM", "medium"}, {"HIGH", "high"}, {"BEST", "best"}};
    // An unknown name or a null stage leaves the drawing quality alone, though the name is still
    // stored below.
    for (const auto& level : levels)
        if (name == level[0] && stage) stage->setQuality(level[1]);
    KezMain::stageQuality = name;
}

bool SettingsController::checkQualityAgainstButtonName(const std::string& name) const {
    // A new game records the stage's own quality ("high"); the buttons are named in capitals.
    const std::string& q = KezMain::stageQuality;
    // Lengths are compared too, so "HIGH" matches "high" but not "highest". The casts matter
    // because toupper is undefined for a negative char.
    return !std::equal(name.begin(), name.end(), q.begin(), q.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) ==
               std::toupper(static_cast<unsigned char>(b));
    });
}

bool SettingsController::checkSFXStatusAgainstButtonName(const std::string& name) const {
    return name != KezMain::soundStatus;
}

bool SettingsController::checkMusicStatusAgainstButtonName(const std::string& name) const {
    return name != KezMain::musicStatus;
}

void SettingsController::updateThemeColour(const std::string& name) {
    KezMain::themeColour = name;
}

void SettingsController::updateHelpStatus(const std::string& name) {
    KezMain::helpStatus = name;
}

bool SettingsController::checkHelpStatusAgainstName(const std::string& name) const {
    return name == KezMain::helpStatus;
}
