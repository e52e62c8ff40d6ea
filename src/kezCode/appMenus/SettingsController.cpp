#include "appMenus/SettingsController.h"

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
    return name != KezMain::stageQuality;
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
