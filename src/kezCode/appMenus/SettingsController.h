#pragma once
// The write and compare rules of the settings menu for graphics quality, help and theme.
#include <string>

namespace display {
class Stage;
}

class SettingsController {
public:
    // Applies a level name ("LOW", "MEDIUM", "HIGH", "BEST") to the stage's drawing quality;
    // any name is stored in KezMain::stageQuality.
    void updateGraphicsSeting(const std::string& name, display::Stage* stage);
    // True when the name is not the value in force.
    bool checkQualityAgainstButtonName(const std::string& name) const;
    bool checkSFXStatusAgainstButtonName(const std::string& name) const;
    bool checkMusicStatusAgainstButtonName(const std::string& name) const;
    void updateThemeColour(const std::string& name);
    void updateHelpStatus(const std::string& name);
    // True when the name IS the value in force (the opposite sense of the checks above).
    bool checkHelpStatusAgainstName(const std::string& name) const;
};
