#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/SvgCache.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "overlays/CameraOverlay.h"
#include "platform/ImageDecoder.h"
#include "platform/PrivateStorage.h"

namespace {

// The game screen as the camera sees it: the play picture under everything, the camera holder
// on top, and an ear for the overlay's closing that notes whether a snapshot was under way.
struct Screen : display::Sprite {
    std::shared_ptr<display::Sprite> holderCamera = std::make_shared<display::Sprite>();
    std::vector<bool> togglesWhileTaking;
    void hear(display::Event&) { togglesWhileTaking.push_back(KezMain::takingPic); }
};

class CameraOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::timeOfDeath.clear();
        KezMain::soundStatus = KezMain::STRING_FOR_SOUND_ON;
        screen = h.stage().addChild(std::make_shared<Screen>());
        // A red square in the band, at stage (100, 400) to (200, 500).
        auto square = screen->addChild(std::make_shared<display::Sprite>());
        square->graphics().beginFill(0xff0000);
        square->graphics().drawRect(100, 400, 100, 100);
        square->graphics().endFill();
        screen->addChild(screen->holderCamera);
        screen->addEventListener("toggleTopMenuIcons", screen, &Screen::hear);
    }
    // As the game screen opens it: the flag first, then the overlay into its holder.
    std::shared_ptr<CameraOverlay> open(std::string name = "Zed") {
        KezMain::takingPic = true;
        overlay = screen->holderCamera->addChild(std::make_shared<CameraOverlay>(
            std::vector<std::string>{"Good", "Happy", "97%"}, std::move(name)));
        return overlay;
    }
    std::string field(const char* name) {
        return overlay->getChildByNameAs<display::TextField>(name)->text();
    }
    // Frames until the file is written (off the frame loop) and the overlay has closed.
    void untilWritten() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (KezMain::takingPic && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.step();
        }
        ASSERT_FALSE(KezMain::takingPic) << "the file was not written";
    }
    std::vector<std::string> captures() {
        return platform::PrivateStorage()
            .listFolder("screenCaptures")
            .value_or(std::vector<std::string>{});
    }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<CameraOverlay> overlay;
};

TEST_F(CameraOverlayTest, CaptionAndCountdownThenTheBandIsWrittenAndTheOverlayCloses) {
    KezMain::lifeStage = "young";
    open();
    EXPECT_EQ(field("picTextName"), "-=[ Zed ]=-");
    const std::string details = field("picTextDetails");
    EXPECT_EQ(details.rfind(" Type: SVSynthMIV | Life Stage: young", 0), 0u) << details;
    EXPECT_NE(details.find(" Age: "), std::string::npos);
    EXPECT_NE(details.find(" State: Good | Mood: Happy | Condition: 97%."), std::string::npos);
    EXPECT_EQ(field("cameraText"), "TAKING PICTURE OF Zed\nIN 3  SECONDS, GET READY!");
    h.advanceMs(1010);
    EXPECT_EQ(field("cameraText"), "TAKING PICTURE OF Zed\nIN 2  SECONDS, GET READY!");
    h.advanceMs(1000);
    EXPECT_EQ(field("cameraText"), "TAKING PICTURE OF Zed\nIN 1  SECONDS, GET READY!");
    EXPECT_TRUE(captures().empty());
    EXPECT_TRUE(screen->togglesWhileTaking.empty());

    h.advanceMs(1000);  // the third tick: 0, the capture
    EXPECT_EQ(KezMain::screenCaptureNumber, 2);
    EXPECT_EQ(fakes.sound->effects, std::vector<std::string>{"170229_camera-shutter"});
    untilWritten();
    EXPECT_EQ(captures(), std::vector<std::string>{"pic_00001.jpg"});
    EXPECT_EQ(screen->togglesWhileTaking, std::vector<bool>{true});
    EXPECT_FALSE(KezMain::takingPic);
    EXPECT_FALSE(overlay->parent());
    EXPECT_FALSE(overlay->loadAnim->parent());

    const auto file = prefs.path() / "screenCaptures" / "pic_00001.jpg";
    const auto picture = platform::decodeImageFile(file);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.bitmap.width(), 459);
    ASSERT_EQ(picture.bitmap.height(), 400);
    auto rgb = [&](int x, int y) { return picture.bitmap.getPixel32(x, y) & 0xffffffu; };
    auto near = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)) > 24) return false;
        return true;
    };
    // The band starts at stage (11, 200): the square lies at (89, 200) to (189, 300).
    EXPECT_TRUE(near(rgb(139, 250), 0xff0000)) << std::hex << rgb(139, 250);
    EXPECT_TRUE(near(rgb(80, 250), 0xffffff)) << std::hex << rgb(80, 250);
    EXPECT_TRUE(near(rgb(139, 190), 0xffffff)) << std::hex << rgb(139, 190);
}

// On a larger display the picture has the display's own pixels: the same rule, the stage drawn
// at the display's scale where the display shows it, and white (never the bars) beside it.
TEST_F(CameraOverlayTest, APictureOnALargerDisplayHasItsPixels) {
    struct Row {
        int displayW, displayH;
        int picW, picH;
        int redX, redY;      // the middle of the red square in the picture
        int whiteX, whiteY;  // beside the stage, or beside the square
    };
    const Row rows[] = {
        // 2.25 x, bars of 60 above and below: the square at (214, 480) to (439, 705).
        {1080, 1920, 1059, 960, 326, 592, 200, 592},
        // 1.35 x, bars of 636 left and right: the square at (760, 270) to (895, 405).
        {1920, 1080, 1899, 540, 827, 337, 300, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.displayW);
        h.stage().setDisplaySize(r.displayW, r.displayH);
        open();
        h.advanceMs(3100);
        untilWritten();
        const auto file = prefs.path() / "screenCaptures" / overlay->savedFileName();
        const auto picture = platform::decodeImageFile(file);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.bitmap.width(), r.picW);
        EXPECT_EQ(picture.bitmap.height(), r.picH);
        auto rgb = [&](int x, int y) { return picture.bitmap.getPixel32(x, y) & 0xffffffu; };
        EXPECT_GT(rgb(r.redX, r.redY) >> 16, 240u) << std::hex << rgb(r.redX, r.redY);
        EXPECT_LT((rgb(r.redX, r.redY) >> 8) & 0xff, 24u);
        EXPECT_GT(rgb(r.whiteX, r.whiteY) & 0xff, 230u) << std::hex << rgb(r.whiteX, r.whiteY);
    }
}

// The picture is drawn at the quality the screen is drawn at: the art the window drew is drawn
// again from its pictures, none made anew.
TEST_F(CameraOverlayTest, ThePictureTakesTheScreensQualityAndItsArt) {
    for (const char* quality : {"low", "high", "best"}) {
        SCOPED_TRACE(quality);
        h.stage().setQuality(quality);
        h.stage().setDisplaySize(1080, 1920);
        open();
        h.advanceMs(2990);
        display::Renderer window;
        display::BitmapData frame;
        window.render(h.stage(), frame, 2.25);
        const int made = display::SvgCache::shared().rasterisations();
        ASSERT_GT(made, 0);  // the overlay's own art
        h.advanceMs(110);
        untilWritten();
        EXPECT_EQ(display::SvgCache::shared().rasterisations(), made);
    }
}

TEST_F(CameraOverlayTest, NumbersRunOnAndAreWrittenWhole) {
    const std::pair<int, const char*> cases[] = {
        {42, "pic_00042.jpg"}, {99999, "pic_99999.jpg"}, {123456, "pic_123456.jpg"}};
    for (const auto& [number, name] : cases) {
        KezMain::screenCaptureNumber = number;
        open();
        h.advanceMs(3100);
        untilWritten();
        EXPECT_FALSE(KezMain::takingPic);
        EXPECT_EQ(overlay->savedFileName(), name);
        EXPECT_EQ(KezMain::screenCaptureNumber, number + 1);
    }
    // Two in a row get consecutive numbers, neither replaces the other.
    KezMain::screenCaptureNumber = 7;
    open();
    h.advanceMs(3100);
    untilWritten();
    open();
    h.advanceMs(3100);
    untilWritten();
    const auto files = captures();
    EXPECT_EQ(std::count(files.begin(), files.end(), "pic_00007.jpg"), 1);
    EXPECT_EQ(std::count(files.begin(), files.end(), "pic_00008.jpg"), 1);
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(screen->togglesWhileTaking.size(), 5u);
}

TEST_F(CameraOverlayTest, AFrozenAgeTextAndNoShutterWithSoundsOff) {
    Kezmind::timeOfDeath = "1 Week 2 Days 0 Hours 5 Minutes 1 Second";
    KezMain::soundStatus = KezMain::STRING_FOR_SOUND_OFF;
    open("<b>Bo</b>");
    EXPECT_EQ(field("picTextName"), "-=[ <b>Bo</b> ]=-");  // a name is shown, not read as markup
    EXPECT_NE(field("picTextDetails").find(" Age: 1 Week 2 Days 0 Hours 5 Minutes 1 Second\n"),
              std::string::npos);
    h.advanceMs(3100);
    untilWritten();
    EXPECT_TRUE(fakes.sound->effects.empty());
    EXPECT_EQ(captures().size(), 1u);
    Kezmind::timeOfDeath.clear();
}

// The longest care and mood texts and a long age wrap the caption's lines: every line still
// shows, the condition's value included, inside the caption's plate and the picture's band.
TEST_F(CameraOverlayTest, TheLongestCaptionShowsWholeOnItsPlate) {
    Kezmind::timeOfDeath = "52 Weeks 6 Days 23 Hours 59 Minutes 59 Seconds";
    KezMain::takingPic = true;
    overlay = screen->holderCamera->addChild(std::make_shared<CameraOverlay>(
        std::vector<std::string>{"Minimally maintained.", "Could be better", "100%"}, "Zed"));
    auto details = overlay->getChildByNameAs<display::TextField>("picTextDetails");
    EXPECT_NE(details->text().find("Condition: 100%."), std::string::npos);
    EXPECT_GT(details->numLines(), 3);  // the case wraps
    EXPECT_LE(details->textHeight(), details->height());
    const auto text = details->stageBounds();
    const auto plate = overlay->getChildByName("captionPlate")->stageBounds();
    ASSERT_TRUE(text && plate);
    EXPECT_LE(text->bottom(), plate->bottom() - 3);
    EXPECT_LE(plate->bottom(), 600);  // inside the band the picture keeps
    Kezmind::timeOfDeath.clear();
}

TEST_F(CameraOverlayTest, AScreenTakenAwayMidCountdownEndsItWithoutAPicture) {
    open();
    h.advanceMs(1500);
    h.stage().removeChild(screen);
    EXPECT_FALSE(KezMain::takingPic);
    h.advanceMs(3000);
    EXPECT_TRUE(captures().empty());
    EXPECT_EQ(KezMain::screenCaptureNumber, 1);
    EXPECT_TRUE(screen->togglesWhileTaking.empty());
}

}  // namespace
