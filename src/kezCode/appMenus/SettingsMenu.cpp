/*
 * Shows the graphics, audio, help and theme settings and changes them on a tap. Invisible
 * rectangles take the taps, and separate markers show the choice in force. A click travels from a
 * rectangle to the listener on its holder; the handler stores the new value through
 * SettingsController or SFXController, and an update method then redraws from KezMain. The
 * settings themselves live in KezMain, not here, so the display can be rebuilt from it whenever
 * the menu opens.
 */
#include "appMenus/SettingsMenu.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "KezMain.h"
#include "controllers/SFXController.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"

// The order counts: markers and rectangles must exist before the update methods, which skip null
// ones and would leave the opening state undrawn. Listeners come last, once the menu shows the
// stored settings.
SettingsMenu::SettingsMenu() : AppMenu(GameSymbols::timeline("SettingsMenu")) {
    setupBaseMenu();
    setupTextAndAssets();
    setupBoxes();
    updateGraphicsButtons();
    updateAudioButtons();
    updateVolumeGraphic();
    setPlaylistTitle();
    updateHelpButons();
    updateSelectedColour();
    addListeners();
}

void SettingsMenu::setupTextAndAssets() {
    const char* const labels[][2] = {{"settingsMenuGraphicsTF", "settingsMenuGraphics"},
                                     {"selectGFXQTF", "sMSelectGFXQ"},
                                     {"smLowTF", "low"},
                                     {"smMediumTF", "medium"},
                                     {"smHighTF", "high"},
                                     {"smBestTF", "best"},
                                     {"settingsMenuAudioTF", "settingsMenuAudio"},
                                     {"sMSFXTF", "sMSFX"},
                                     {"sMMusicTF", "sMMusic"},
                                     {"sMSFXOnTF", "on"},
                                     {"sMMusicOnTF", "on"},
                                     {"smHelpOnTF", "on"},
                                     {"sMSFXOffTF", "off"},
                                     {"sMMusicOffTF", "off"},
                                     {"smHelpOffTF", "off"},
                                     {"sMMusicVolumeTF", "sMMusicVolume"},
                                     {"sMSelectBGMTF", "sMSelectBGM"},
                                     {"settingsMenuGUITF", "settingsMenuGUI"},
                                     {"smHelpTF", "help"},
                                     {"smThemeTF", "theme"}};
    // Each pair is a text field's name and its text key. Several fields share a key: "on" and
    // "off" each serve the sound, music and help rows.
    for (const auto& l : labels) setLabel(l[0], l[1]);

    auto toggles = holder("toggles");
    // Without this holder the marker fields stay null, which is why the update methods test each
    // marker before they use it.
    if (!toggles) return;
    auto text = [](const char* key) { return AllGameText::textOrEmpty(key); };
    lowGFXBtn = toggles->addChild(std::make_shared<MiniButton>(60, 264, text("low")));
    mediumGFXBtn = toggles->addChild(std::make_shared<MiniButton>(160, 264, text("medium")));
    highGFXBtn = toggles->addChild(std::make_shared<MiniButton>(260, 264, text("high")));
    bestGFXBtn = toggles->addChild(std::make_shared<MiniButton>(360, 264, text("best")));
    sfxOnBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(97, 377, true));
    sfxOffBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(177, 377, false));
    musicOnBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(97, 439, true));
    musicOffBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(177, 439, false));
    helpOnBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(210, 659, true));
    helpOffBtn = toggles->addChild(std::make_shared<StandardOnOffBtn>(290, 659, false));
    // Markers only show a state; taps go to the rectangles.
    toggles->setMouseEnabled(false);
    // Both switches are needed: the first covers the holder itself, this one the markers inside
    // it. Otherwise a marker lying over a rectangle could catch its tap.
    toggles->setMouseChildren(false);
}

// Gives null when the artwork has no such child, or when the child is not a container, so callers
// test the result.
std::shared_ptr<display::DisplayObjectContainer> SettingsMenu::holder(const char* name) const {
    return getChildByNameAs<display::DisplayObjectContainer>(name);
}

// Makes a tap rectangle of fixed height 48, at coordinates local to the named holder. If that
// holder is missing, the button is still returned but belongs to no container, so the fields are
// never null after setupBoxes.
std::shared_ptr<StdInvisBtn> SettingsMenu::box(const char* holderName, const std::string& name,
                                               double x, double y, double w) {
    auto btn = std::make_shared<StdInvisBtn>(x, y, w, 48);
    btn->setName(name);
    if (auto h = holder(holderName)) h->addChild(btn);
    return btn;
}

void SettingsMenu::setupBoxes() {
    // The names are data, not just labels: the handlers store them as the new setting, and the
    // update methods compare them with the stored one. Renaming a button therefore changes what is
    // written to KezMain.
    btnLOW = box("qualButtons", "LOW", 58, 0);
    btnMEDIUM = box("qualButtons", "MEDIUM", 158, 0);
    btnHIGH = box("qualButtons", "HIGH", 258, 0);
    btnBEST = box("qualButtons", "BEST", 358, 0);
    // Named by KezMain's own status strings, because the name goes straight to updateSoundStates
    // and is later compared with soundStatus or musicStatus.
    soundOn = box("audButtons", KezMain::STRING_FOR_SOUND_ON, 95, 0);
    soundOff = box("audButtons", KezMain::STRING_FOR_SOUND_OFF, 175, 0);
    musicOn = box("audButtons", KezMain::STRING_FOR_MUSIC_ON, 95, 62);
    musicOff = box("audButtons", KezMain::STRING_FOR_MUSIC_OFF, 175, 62);
    volUp = box("volButtons", "volUp", 262, 0);
    volDown = box("volButtons", "volDown", 262, 62);
    prevTrack = box("trackButtons", "prevTrack", 77, 0);
    nextTrack = box("trackButtons", "nextTrack", 337, 0);
    helpOn = box("helpButtons", "helpOn", 208, 0);
    helpOff = box("helpButtons", "helpOff", 288, 0);
    // The three arrays run in step, and the loop's 7 must match their length.
    std::shared_ptr<StdInvisBtn>* swatches[] = {&green, &turquoise, &blue,  &purple,
                                                &red,   &orange,    &yellow};
    const char* const colours[] = {"green", "turquoise", "blue",  "purple",
                                   "red",   "orange",    "yellow"};
    // At 18 wide the swatches never overlap: the first covers 0 to 18 and the second 20 to 38,
    // with gaps of 2 or 3 units along the row.
    const double xs[] = {0, 20, 41, 61, 82, 102, 123};
    for (int i = 0; i < 7; ++i) *swatches[i] = box("colourPickerButtons", colours[i], xs[i], 0, 18);
}

// One listener per holder serves all the buttons in it. Every pair of holder and handler added
// here has its counterpart in removeListeners, so a new group needs a line in both.
void SettingsMenu::addListeners() {
    using display::MouseEvent;
    if (auto h = holder("qualButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::setGraphicsQuality);
    if (auto h = holder("audButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::setAudioSettings);
    if (auto h = holder("volButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::callVolumeControl);
    if (auto h = holder("trackButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::managePlaylist);
    if (auto h = holder("helpButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::setHelpPopups);
    if (auto h = holder("colourPickerButtons"))
        h->addEventListener(MouseEvent::CLICK, this, &SettingsMenu::setThemeColour);
}

std::string SettingsMenu::pressedName(display::MouseEvent& event) {
    // Only the rectangles count; a tap on the holder's own artwork names nothing.
    auto btn = event.targetAs<StdInvisBtn>();
    // An empty string stands for "not a button", and the handlers that store a name return on it,
    // so no empty setting is written.
    return btn ? btn->name() : std::string();
}

void SettingsMenu::setGraphicsQuality(display::MouseEvent& event) {
    const std::string name = pressedName(event);
    if (name.empty()) return;
    // May be null while the menu is off the stage; the controller then only records the name, and
    // the shared pointer keeps a present stage alive through the call.
    auto s = stage();
    controller.updateGraphicsSeting(name, s.get());
    updateGraphicsButtons();
}

// Shows either the rectangle or the marker for each level. With "high" stored, the HIGH rectangle
// is hidden and its marker shown, while the other three levels are the other way round. A stored
// value that matches no level leaves four rectangles and no marker.
void SettingsMenu::updateGraphicsButtons() {
    const std::pair<StdInvisBtn*, MiniButton*> faces[] = {{btnLOW.get(), lowGFXBtn.get()},
                                                          {btnMEDIUM.get(), mediumGFXBtn.get()},
                                                          {btnHIGH.get(), highGFXBtn.get()},
                                                          {btnBEST.get(), bestGFXBtn.get()}};
    for (auto [rect, marker] : faces) {
        if (!rect) continue;
        const bool other = controller.checkQualityAgainstButtonName(rect->name());
        rect->setVisible(other);
        if (marker) marker->setVisible(!other);
    }
}

void SettingsMenu::setAudioSettings(display::MouseEvent& event) {
    const std::string name = pressedName(event);
    if (name.empty()) return;
    // One call covers both rows, as the four names differ and the name alone says which status is
    // meant. The redraw below then reads both statuses back from KezMain.
    SFXController::updateSoundStates(name);
    updateAudioButtons();
}

// Sound and music are redrawn separately, since each row is checked against its own status. The
// value in force has its rectangle hidden and its marker shown.
void SettingsMenu::updateAudioButtons() {
    const std::pair<StdInvisBtn*, StandardOnOffBtn*> sfx[] = {{soundOn.get(), sfxOnBtn.get()},
                                                              {soundOff.get(), sfxOffBtn.get()}};
    for (auto [rect, marker] : sfx) {
        if (!rect) continue;
        const bool other = controller.checkSFXStatusAgainstButtonName(rect->name());
        rect->setVisible(other);
        if (marker) marker->setVisible(!other);
    }
    const std::pair<StdInvisBtn*, StandardOnOffBtn*> music[] = {
        {musicOn.get(), musicOnBtn.get()}, {musicOff.get(), musicOffBtn.get()}};
    for (auto [rect, marker] : music) {
        if (!rect) continue;
        const bool other = controller.checkMusicStatusAgainstButtonName(rect->name());
        rect->setVisible(other);
        if (marker) marker->setVisible(!other);
    }
}

void SettingsMenu::callVolumeControl(display::MouseEvent& event) {
    auto pressed = event.targetAs<StdInvisBtn>();
    // Buttons are matched by identity here, not by name, so the names volUp and volDown play no
    // part in the choice.
    if (pressed && pressed == volUp)
        updateVolume(VOLUME_STEP);
    else if (pressed && pressed == volDown)
        updateVolume(-VOLUME_STEP);
}

void SettingsMenu::updateVolume(double step) {
    // Volume taps do nothing unless music is on, so the stored level stays as it was while music
    // is off.
    if (KezMain::musicStatus != KezMain::STRING_FOR_MUSIC_ON) return;
    // The result is held between 0 and 1: a step of 0.1 up from 0.95 gives 1, and the same step
    // down from 0.05 gives 0.
    const double volume = std::clamp(KezMain::startingMusicVolume + step, 0.0, 1.0);
    SFXController::setAudioVolume("music", volume);
    // Stored before the redraw, because updateVolumeGraphic takes its level from here and not from
    // an argument.
    KezMain::startingMusicVolume = volume;
    updateVolumeGraphic();
}

void SettingsMenu::updateVolumeGraphic() {
    auto bar = getChildByNameAs<display::MovieClip>("volGraphic");
    if (!bar) return;
    const double v = KezMain::startingMusicVolume;
    // Turns the level into tenths, rounding down: 0.75 gives 7 and 1.0 gives 10. A NaN or infinite
    // level counts as 0, because converting it to int would be undefined.
    const int frame = std::isfinite(v) ? static_cast<int>(std::floor(v * 10)) : 0;
    // Frames count from 1, so a level under 0.1, such as 0.05, shows frame 1, the same frame as
    // 0.1.
    bar->gotoAndStop(frame <= 0 ? 1 : frame);
}

// Steps one track forward or back and leaves any wrapping at the ends of the list to
// SFXController. A tap on anything else returns before the redraw.
void SettingsMenu::managePlaylist(display::MouseEvent& event) {
    auto pressed = event.targetAs<StdInvisBtn>();
    if (pressed && pressed == nextTrack)
        SFXController::changeBackgroundTrack(1);
    else if (pressed && pressed == prevTrack)
        SFXController::changeBackgroundTrack(-1);
    else
        return;
    setPlaylistTitle();
    // Reads the music status again, so the on and off markers agree with whatever the track change
    // left there.
    updateAudioButtons();
}

void SettingsMenu::setPlaylistTitle() {
    auto tf = getChildByNameAs<display::TextField>("BGMName");
    if (!tf) return;
    const auto& names = KezMain::BGMNames;
    const kez::Int i = KezMain::currentBackgroundMusic;
    // An index outside the list gives an empty title instead of reading past the end: with three
    // names, 2 shows the last and 3 shows nothing. The sign is tested before the cast to an
    // unsigned type.
    tf->setText(i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)]
                                                                : std::string());
}

void SettingsMenu::setHelpPopups(display::MouseEvent& event) {
    const std::string name = pressedName(event);
    if (name.empty()) return;
    // The stored value is the button's own name, helpOn or helpOff, so code that reads helpStatus
    // has to expect these words.
    controller.updateHelpStatus(name);
    updateHelpButons();
}

void SettingsMenu::updateHelpButons() {
    const std::pair<StdInvisBtn*, StandardOnOffBtn*> faces[] = {{helpOn.get(), helpOnBtn.get()},
                                                                {helpOff.get(), helpOffBtn.get()}};
    for (auto [rect, marker] : faces) {
        if (!rect) continue;
        // This check is true on a match, unlike the quality and audio ones, so the two setVisible
        // calls below are negated the other way round.
        const bool current = controller.checkHelpStatusAgainstName(rect->name());
        rect->setVisible(!current);
        if (marker) marker->setVisible(current);
    }
}

// The tapped swatch's name becomes the theme colour, and the marker is moved only after it is
// stored, since updateSelectedColour reads the stored value.
void SettingsMenu::setThemeColour(display::MouseEvent& event) {
    const std::string name = pressedName(event);
    if (name.empty()) return;
    controller.updateThemeColour(name);
    updateSelectedColour();
}

void SettingsMenu::updateSelectedColour() {
    if (auto marker = getChildByNameAs<display::MovieClip>("selectedColour"))
        marker->gotoAndStop(KezMain::themeColour);
}

// Undoes addListeners pair by pair, with the same holder, event and handler, since a listener is
// found again by these. Holders that are missing are skipped, and the base class clears its own
// part last.
void SettingsMenu::removeListeners() {
    using display::MouseEvent;
    if (auto h = holder("qualButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::setGraphicsQuality);
    if (auto h = holder("audButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::setAudioSettings);
    if (auto h = holder("volButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::callVolumeControl);
    if (auto h = holder("trackButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::managePlaylist);
    if (auto h = holder("helpButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::setHelpPopups);
    if (auto h = holder("colourPickerButtons"))
        h->removeEventListener(MouseEvent::CLICK, this, &SettingsMenu::setThemeColour);
    AppMenu::removeListeners();
}
