#pragma once
// The settings: graphics quality, sound effects, music, its volume and track, help pop-ups and
// the theme colour. Each press writes its global setting at once and the faces are drawn from
// the globals, so the menu holds nothing of its own.
#include <memory>
#include <string>

#include "appMenus/AppMenu.h"
#include "appMenus/SettingsController.h"
#include "reuse/MiniButton.h"
#include "reuse/StandardOnOffBtn.h"

class SettingsMenu : public AppMenu {
public:
    static constexpr double VOLUME_STEP = 0.25;

    SettingsMenu();

    void setupTextAndAssets();
    void setupBoxes();
    void addListeners();
    void setGraphicsQuality(display::MouseEvent& event);
    void updateGraphicsButtons();
    void setAudioSettings(display::MouseEvent& event);
    void updateAudioButtons();
    void callVolumeControl(display::MouseEvent& event);
    void updateVolume(double step);
    void updateVolumeGraphic();
    void managePlaylist(display::MouseEvent& event);
    void setPlaylistTitle();
    void setHelpPopups(display::MouseEvent& event);
    void updateHelpButons();
    void setThemeColour(display::MouseEvent& event);
    void updateSelectedColour();
    void removeListeners() override;

    SettingsController controller;

    std::shared_ptr<StdInvisBtn> btnLOW, btnMEDIUM, btnHIGH, btnBEST;
    std::shared_ptr<StdInvisBtn> soundOn, soundOff, musicOn, musicOff;
    std::shared_ptr<StdInvisBtn> volUp, volDown, prevTrack, nextTrack;
    std::shared_ptr<StdInvisBtn> helpOn, helpOff;
    std::shared_ptr<StdInvisBtn> green, turquoise, blue, purple, red, orange, yellow;

    std::shared_ptr<MiniButton> lowGFXBtn, mediumGFXBtn, highGFXBtn, bestGFXBtn;
    std::shared_ptr<StandardOnOffBtn> sfxOnBtn, sfxOffBtn, musicOnBtn, musicOffBtn, helpOnBtn,
        helpOffBtn;

private:
    std::shared_ptr<display::DisplayObjectContainer> holder(const char* name) const;
    std::shared_ptr<StdInvisBtn> box(const char* holderName, const std::string& name, double x,
                                     double y, double w = 65);
    static std::string pressedName(display::MouseEvent& event);
};
