/*
 * Opens the settings menu on a headless stage, taps it at fixed screen positions and checks that
 * the stored settings, the stage, the sound and the visible buttons agree. A choice is a pair: a
 * pressable rectangle and a marker, and the marker shows in place of the rectangle while that
 * value is chosen. Settings live in static fields of KezMain, so they outlast a menu and are reset
 * before each test. A test sets its starting values first and then opens the menu, which takes its
 * look from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KezMain.h"
#include "appMenus/SettingsMenu.h"
#include "controllers/SFXController.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

namespace {

// Centres of the rectangles on the screen.
constexpr double QUAL_Y = 265 + 24;
// These two rows serve two columns: at ON_X and OFF_X they switch sound and music, at VOL_X the
// upper one raises the volume and the lower one reduces it.
constexpr double SFX_Y = 378 + 24, MUSIC_Y = 440 + 24;
// The sums are an edge plus half the size: a rectangle starting at 95 has its centre at 95 + 32 =
// 127.
constexpr double ON_X = 95 + 32, OFF_X = 175 + 32;
constexpr double VOL_X = 60 + 262 + 32;
constexpr double TRACK_Y = 530 + 24, PREV_X = 77 + 32, NEXT_X = 337 + 32;
constexpr double HELP_Y = 660 + 24, HELP_ON_X = 208 + 32, HELP_OFF_X = 288 + 32;
constexpr double THEME_Y = 718 + 24;

class SettingsMenuTest : public ::testing::Test {
protected:
    // The reset comes first, because it would otherwise undo the values set after it. The sound
    // channel is started here so that music is already playing when a test opens the menu.
    void SetUp() override {
        KezMain::resetRecordForTests();
        SFXController::resetForTests();
        KezMain::gameHasBegun = true;
        KezMain::stageQuality = "HIGH";
        SFXController::newSoundChannelPlease();
    }
    // Stores the new menu in the fixture, which volumeFrame and trackName read, so it has to run
    // before them. A second call replaces the pointer but does not take an earlier menu off the
    // stage.
    std::shared_ptr<SettingsMenu> open() {
        menu = h.stage().addChild(std::make_shared<SettingsMenu>());
        h.step();
        return menu;
    }
    int volumeFrame() const {
        return menu->getChildByNameAs<display::MovieClip>("volGraphic")->currentFrame();
    }
    std::string trackName() const {
        return menu->getChildByNameAs<display::TextField>("BGMName")->text();
    }

    // Members are built in this order and destroyed in reverse, so the fake services are there
    // before the harness starts and until it is gone.
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<SettingsMenu> menu;
};

TEST_F(SettingsMenuTest, QualityButtonsSetTheStageAndTheRecord) {
    open();
    EXPECT_FALSE(menu->btnHIGH->visible());
    EXPECT_TRUE(menu->highGFXBtn->visible());
    EXPECT_EQ(menu->lowGFXBtn->getChildByNameAs<display::TextField>("btnText")->text(), "LOW");
    struct Row {
        double x;
        const char* record;
        const char* stage;
    };
    // HIGH comes last because the fixture starts with it chosen: its rectangle is hidden then, and
    // a tap there would do nothing. The record keeps capitals while the stage reports small
    // letters, so both spellings are listed.
    for (Row r : {Row{58 + 32, "LOW", "low"}, Row{158 + 32, "MEDIUM", "medium"},
                  Row{358 + 32, "BEST", "best"}, Row{258 + 32, "HIGH", "high"}}) {
        SCOPED_TRACE(r.record);
        h.tap(r.x, QUAL_Y);
        EXPECT_EQ(KezMain::stageQuality, r.record);
        EXPECT_EQ(h.stage().quality(), r.stage);
        const std::pair<StdInvisBtn*, MiniButton*> faces[] = {
            {menu->btnLOW.get(), menu->lowGFXBtn.get()},
            {menu->btnMEDIUM.get(), menu->mediumGFXBtn.get()},
            {menu->btnHIGH.get(), menu->highGFXBtn.get()},
            {menu->btnBEST.get(), menu->bestGFXBtn.get()}};
        // All four pairs are checked after a tap, so a marker left lit from the previous choice is
        // caught as well as a missing new one. The rectangles are named after the recorded values,
        // which lets the name decide what should show.
        for (auto [rect, marker] : faces) {
            EXPECT_EQ(rect->visible(), rect->name() != r.record) << rect->name();
            EXPECT_EQ(marker->visible(), rect->name() == r.record) << rect->name();
        }
    }
    // The markers sit where the settings place them.
    EXPECT_EQ(menu->lowGFXBtn->x(), 60);
    // A marker sits two units right of its rectangle's left edge and one above its top: 360
    // against 358 here, 264 against 265 below.
    EXPECT_EQ(menu->bestGFXBtn->x(), 360);
    EXPECT_EQ(menu->lowGFXBtn->y(), 264);
    EXPECT_EQ(menu->helpOffBtn->x(), 290);
    EXPECT_EQ(menu->helpOffBtn->y(), 659);
    EXPECT_EQ(menu->musicOffBtn->y(), 439);
}

TEST_F(SettingsMenuTest, AQualityOfNoKnownLevelLightsNothing) {
    KezMain::stageQuality = "";
    open();
    // With no level matched, all four rectangles stay pressable, so the player can still choose
    // one.
    for (auto* r :
         {menu->btnLOW.get(), menu->btnMEDIUM.get(), menu->btnHIGH.get(), menu->btnBEST.get()})
        EXPECT_TRUE(r->visible());
    for (auto* m : {menu->lowGFXBtn.get(), menu->mediumGFXBtn.get(), menu->highGFXBtn.get(),
                    menu->bestGFXBtn.get()})
        EXPECT_FALSE(m->visible());
}

// A new game records the stage's own quality, in small letters: its button shows chosen.
TEST_F(SettingsMenuTest, TheQualityANewGameRecordsShowsChosen) {
    KezMain::stageQuality = h.stage().quality();
    // The rectangles carry names in capitals, so the menu must match "high" to HIGH without regard
    // to case; an exact comparison would light nothing.
    ASSERT_EQ(KezMain::stageQuality, "high");
    open();
    EXPECT_TRUE(menu->highGFXBtn->visible());
    EXPECT_FALSE(menu->btnHIGH->visible());
    EXPECT_FALSE(menu->lowGFXBtn->visible());
    EXPECT_TRUE(menu->btnLOW->visible());
}

TEST_F(SettingsMenuTest, SoundAndMusicSwitches) {
    open();
    EXPECT_FALSE(menu->soundOn->visible());
    EXPECT_TRUE(menu->sfxOnBtn->visible());
    h.tap(OFF_X, SFX_Y);
    EXPECT_EQ(KezMain::soundStatus, "soundOff");
    EXPECT_TRUE(menu->soundOn->visible() && !menu->soundOff->visible());
    EXPECT_TRUE(menu->sfxOffBtn->visible() && !menu->sfxOnBtn->visible());

    // The playing sound is fetched before the switch, so the same one can be asked afterwards
    // whether it stopped.
    auto playing = fakes.sound->playingMusic();
    ASSERT_TRUE(playing);
    h.tap(OFF_X, MUSIC_Y);
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_TRUE(menu->musicOffBtn->visible() && menu->musicOn->visible());
    // The list grows with a start and is not cut when music stops, so comparing its size shows how
    // many starts a tap caused.
    const size_t started = fakes.sound->music.size();
    h.tap(ON_X, MUSIC_Y);
    EXPECT_EQ(KezMain::musicStatus, "musicOn");
    EXPECT_EQ(fakes.sound->music.size(), started + 1);
    EXPECT_TRUE(fakes.sound->playingMusic());
    // The lit value's rectangle is hidden: pressing there again starts nothing more.
    h.tap(ON_X, MUSIC_Y);
    EXPECT_EQ(fakes.sound->music.size(), started + 1);
}

TEST_F(SettingsMenuTest, VolumeStepsStayWithinSilenceAndFull) {
    struct Row {
        double start;
        bool up;
        double want;
        int frame;
    };
    // A step is 0.25 and stops at 0 and 1. The frames fit ten times the volume, cut to a whole
    // number and at least 1: 0.25 gives 2.5 and frame 2, 0.75 gives 7.5 and frame 7, and 0 gives
    // frame 1.
    for (Row r :
         {Row{1, true, 1, 10}, Row{0, false, 0, 1}, Row{0, true, 0.25, 2}, Row{0.25, true, 0.5, 5},
          Row{0.5, true, 0.75, 7}, Row{0.75, true, 1, 10}, Row{0.25, false, 0, 1}}) {
        SCOPED_TRACE(r.start);
        KezMain::startingMusicVolume = r.start;
        open();
        h.tap(VOL_X, r.up ? SFX_Y : MUSIC_Y);
        EXPECT_DOUBLE_EQ(KezMain::startingMusicVolume, r.want);
        // The channel carries over between rows: row one leaves it at 1, so row two, which stays
        // at 0, passes only if the menu also applies the stored volume to it.
        EXPECT_DOUBLE_EQ(KezMain::BGM_SoundChannel->volume(), r.want);
        EXPECT_EQ(volumeFrame(), r.frame);
        // Without closing, menus would pile up on the stage from row to row.
        menu->closeThis(nullptr);
    }
}

TEST_F(SettingsMenuTest, VolumeIsLeftAloneWhileMusicIsOff) {
    KezMain::startingMusicVolume = 0.5;
    open();
    h.tap(OFF_X, MUSIC_Y);
    // Two steps up and one down do not cancel out: if they counted, 0.5 would end at 0.75.
    h.tap(VOL_X, SFX_Y);
    h.tap(VOL_X, SFX_Y);
    h.tap(VOL_X, MUSIC_Y);
    EXPECT_DOUBLE_EQ(KezMain::startingMusicVolume, 0.5);
    EXPECT_EQ(volumeFrame(), 5);
    h.tap(ON_X, MUSIC_Y);
    EXPECT_DOUBLE_EQ(KezMain::startingMusicVolume, 0.5);
    EXPECT_DOUBLE_EQ(fakes.sound->playingMusic()->volume(), 0.5);
    h.tap(VOL_X, SFX_Y);
    EXPECT_DOUBLE_EQ(KezMain::startingMusicVolume, 0.75);
}

TEST_F(SettingsMenuTest, TracksWrapRoundAndNameThemselves) {
    // 5 is the last track, so the first tap on next must wrap to 0, and the first tap on previous
    // must wrap back.
    KezMain::currentBackgroundMusic = 5;
    open();
    EXPECT_EQ(trackName(), "Melancholy Keys");
    h.tap(NEXT_X, TRACK_Y);
    EXPECT_EQ(KezMain::currentBackgroundMusic, 0);
    EXPECT_EQ(trackName(), "Up Tempo Chillout");
    EXPECT_EQ(fakes.sound->playingMusic()->name, "upTempoChillout");
    h.tap(PREV_X, TRACK_Y);
    EXPECT_EQ(trackName(), "Melancholy Keys");
    h.tap(PREV_X, TRACK_Y);
    EXPECT_EQ(KezMain::currentBackgroundMusic, 4);
    EXPECT_EQ(trackName(), "Uplifting Flyby");
}

TEST_F(SettingsMenuTest, ATrackChosenWhileMusicIsOffPlaysAndShowsOn) {
    KezMain::currentBackgroundMusic = 3;
    open();
    h.tap(OFF_X, MUSIC_Y);
    // Silence is required here, so the music found after the next tap can only come from choosing
    // a track.
    ASSERT_FALSE(fakes.sound->playingMusic());
    h.tap(NEXT_X, TRACK_Y);
    EXPECT_EQ(KezMain::musicStatus, "musicOn");
    ASSERT_TRUE(fakes.sound->playingMusic());
    EXPECT_EQ(fakes.sound->playingMusic()->name, "upliftingFlyby");
    EXPECT_EQ(fakes.sound->music.back().startMs, 80);
    EXPECT_EQ(fakes.sound->music.back().loops, 2147483647);
    EXPECT_TRUE(menu->musicOnBtn->visible() && !menu->musicOn->visible());
    EXPECT_TRUE(menu->musicOff->visible() && !menu->musicOffBtn->visible());
    EXPECT_EQ(trackName(), "Uplifting Flyby");
}

TEST_F(SettingsMenuTest, HelpSwitchAndItsLitValue) {
    open();
    EXPECT_EQ(menu->getChildByNameAs<display::TextField>("smThemeTF")->text(), "THEME");
    EXPECT_FALSE(menu->helpOn->visible());
    EXPECT_TRUE(menu->helpOnBtn->visible());
    h.tap(HELP_OFF_X, HELP_Y);
    EXPECT_EQ(KezMain::helpStatus, "helpOff");
    EXPECT_TRUE(menu->helpOn->visible() && !menu->helpOff->visible());
    EXPECT_TRUE(menu->helpOffBtn->visible() && !menu->helpOnBtn->visible());
    h.tap(HELP_OFF_X, HELP_Y);  // hidden now: nothing changes
    EXPECT_EQ(KezMain::helpStatus, "helpOff");
    h.tap(HELP_ON_X, HELP_Y);
    EXPECT_EQ(KezMain::helpStatus, "helpOn");
}

TEST_F(SettingsMenuTest, EverySwatchSetsTheThemeAndMovesTheMarker) {
    open();
    auto marker = menu->getChildByNameAs<display::MovieClip>("selectedColour");
    EXPECT_EQ(marker->currentLabel(), "blue");
    // The numbers are offsets from x 208, and 9 more lands inside the swatch: blue is tapped at
    // 208 + 41 + 9 = 258. Blue is chosen at the start but comes third, so every tap in the loop
    // has to change the theme.
    const std::pair<double, const char*> swatches[] = {
        {0, "green"}, {20, "turquoise"}, {41, "blue"},   {61, "purple"},
        {82, "red"},  {102, "orange"},   {123, "yellow"}};
    for (auto [x, colour] : swatches) {
        h.tap(208 + x + 9, THEME_Y);
        EXPECT_EQ(KezMain::themeColour, colour);
        EXPECT_EQ(marker->currentLabel(), colour);
    }
    h.tap(208 + 41 + 9, THEME_Y);  // the chosen one stays pressable
    EXPECT_EQ(KezMain::themeColour, "blue");
}

TEST_F(SettingsMenuTest, ANewMenuShowsTheSameState) {
    open();
    h.tap(OFF_X, SFX_Y);
    h.tap(58 + 32, QUAL_Y);
    h.tap(433, 160);  // CLOSE
    EXPECT_FALSE(menu->parent());
    // This is a fresh SettingsMenu object, so the choices it shows can only come from the stored
    // settings.
    open();
    EXPECT_TRUE(menu->sfxOffBtn->visible() && !menu->sfxOnBtn->visible());
    EXPECT_TRUE(menu->lowGFXBtn->visible() && !menu->btnLOW->visible());
}

}  // namespace
