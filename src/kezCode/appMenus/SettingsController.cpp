#include "appMenus/SettingsController.h"

#include <algorithm>
#include <cctype>

#include "KezMain.h"
#include "display/Stage.h"

void SettingsController::updateGraphicsSeting(const std::string& name, display::Stage* stage) {
    static const char* const levels[][2] = {
        {"LOW", "low"}, {"MEDIUM", "medium"}, {"HIGH", "high"}, {"BEST", "best"}};
    for (const auto& level : levels)
        if (name == level[0] && stage) stage->setQuality(level[1]);
    KezMain::stageQuality = name;
}

bool SettingsController::checkQualityAgainstButtonName(const std::string& name) const {
    // A new game takes the display's own name for its quality ("high"), and saved games hold
    // it so; the buttons are named in capitals.
    std::string inForce = KezMain::stageQuality;
    std::transform(inForce.begin(), inForce.end(), inForce.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name != inForce;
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
