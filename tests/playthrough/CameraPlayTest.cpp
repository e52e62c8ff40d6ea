#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameScreen.h"
#include "KezMain.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

const std::string MENU = "holderTopMenus.";

// The snapshot's file is written off the frame loop: frames paced as a window paces them, until
// the overlay has closed.
bool snapshotWritten() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !KezMain::takingPic;
}

// A snapshot from the camera button: the countdown, the file, the icons back. Gives the
// snapshot's file name.
void takeSnapshot(PlayThrough& play, std::vector<std::string>& files) {
    ASSERT_TRUE(play.playNewGame("Smiley", 1));
    const int number = KezMain::screenCaptureNumber;
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.cameraBTN"));
    ASSERT_TRUE(play.waitFor("holderCamera..picTextName"));
    EXPECT_TRUE(play.showsText("Smiley", "holderCamera"));
    EXPECT_TRUE(play.showsText("3", "holderCamera..cameraText"));
    EXPECT_FALSE(play.shown("gameScreen.holderBTNs.storeBTN"));
    play.shot("camera1Countdown");
    // The countdown, the capture, the file written: the overlay closes by itself.
    ASSERT_TRUE(
        testsupport::hostFramesUntil(play, snapshotWritten, "the snapshot being written", 20 * 30));
    ASSERT_TRUE(play.settleOnGameScreen());
    EXPECT_EQ(KezMain::screenCaptureNumber, number + 1);
    EXPECT_TRUE(play.shown("gameScreen.topIcons"));
    for (const auto& e : std::filesystem::recursive_directory_iterator(play.prefFolder()))
        if (e.path().extension() == ".jpg") files.push_back(e.path().filename().string());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], "pic_0000" + std::to_string(number) + ".jpg");
}

TEST(CameraPlay, ASnapshotIsTakenAndWritten) {
    PlayThrough play;
    std::vector<std::string> files;
    ASSERT_NO_FATAL_FAILURE(takeSnapshot(play, files));
    // A second snapshot takes the next number; a second tap while it counts down makes none.
    auto at = play.pointIn("gameScreen.holderBTNs.cameraBTN");
    ASSERT_TRUE(at);
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.cameraBTN"));
    play.frames(5);
    play.tapAt(at->x, at->y);
    auto holder = play.find("gameScreen.holderCamera");
    ASSERT_TRUE(holder && holder->asContainer());
    EXPECT_EQ(holder->asContainer()->numChildren(), 1);
    ASSERT_TRUE(testsupport::hostFramesUntil(play, snapshotWritten,
                                             "the second snapshot being written", 20 * 30));
    size_t count = 0;
    bool second = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(play.prefFolder()))
        if (e.path().extension() == ".jpg") {
            ++count;
            second = second || e.path().filename() == "pic_00002.jpg";
        }
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(second);
    ASSERT_TRUE(play.settleOnGameScreen());
}

// The gallery after a snapshot: its thumbnail, the large view of it, and the way out.
TEST(CameraPlay, TheSnapshotShowsInTheGallery) {
    PlayThrough play;
    std::vector<std::string> files;
    ASSERT_NO_FATAL_FAILURE(takeSnapshot(play, files));

    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.gameMenuBTN"));
    ASSERT_TRUE(play.waitTappable(MENU + ".buttons.galleryMenu"));
    ASSERT_TRUE(play.tapOn(MENU + ".buttons.galleryMenu"));
    ASSERT_TRUE(play.closeHelp());
    // The thumbnail bears the file's name (with its dot, so it is looked up by hand).
    std::shared_ptr<display::DisplayObject> thumb;
    ASSERT_TRUE(testsupport::hostFramesUntil(
        play,
        [&] {
            auto strip = play.find(MENU + ".gallery.swipeGalleryHolder");
            auto c = strip ? strip->asContainer() : nullptr;
            thumb = c ? c->getChildByName(files[0]) : nullptr;
            return thumb && PlayThrough::isShown(*thumb);
        },
        "the thumbnail", 60));
    play.frames(5);
    play.shot("camera2Gallery");
    ASSERT_TRUE(play.tapOnObject(thumb));
    // The large view lies over the gallery in the same holder, with its own CLOSE.
    std::shared_ptr<display::DisplayObject> large;
    ASSERT_TRUE(testsupport::hostFramesUntil(
        play,
        [&] {
            auto holder = play.find("gameScreen.holderTopMenus");
            auto c = holder ? holder->asContainer() : nullptr;
            large = c && c->numChildren() == 2 ? c->getChildAt(1) : nullptr;
            return large && PlayThrough::isShown(*large);
        },
        "the large view", 30));
    auto picHolder = headless::StageHarness::find(large, "holderMC");
    ASSERT_TRUE(picHolder && picHolder->asContainer() &&
                picHolder->asContainer()->numChildren() == 1);
    auto picture = picHolder->asContainer()->getChildAt(0);
    // Decoded off the frame loop: frames as the window paces them, until it shows.
    ASSERT_TRUE(testsupport::hostFramesUntil(
        play,
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto b = picture->stageBounds();
            return b && b->width > 0;
        },
        "the picture decoding", 300));
    play.shot("camera3Large");
    const double scale = picture->scaleX();
    ASSERT_TRUE(play.tapOnObject(headless::StageHarness::find(large, "closeBtn")));
    play.frames();
    EXPECT_FALSE(large->onStage());
    // The gallery takes taps again: another look, closed, then the gallery's own CLOSE.
    ASSERT_TRUE(play.tapOnObject(thumb));
    play.frames();
    ASSERT_TRUE(play.find("gameScreen.holderTopMenus")->asContainer()->numChildren() == 2);
    ASSERT_TRUE(play.tapOnObject(headless::StageHarness::find(
        play.find("gameScreen.holderTopMenus")->asContainer()->getChildAt(1), "closeBtn")));
    play.frames();
    ASSERT_TRUE(play.tapOn(MENU + ".closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());
    EXPECT_EQ(scale, 1) << "the gallery's large view shows the snapshot at full size";
}

// Six snapshots fill more rows than the gallery's window: the hint shows, a drag moves the
// strip up and opens nothing, a tap after it opens a large view.
TEST(CameraPlay, AFullGalleryIsDraggedAndStillOpensASnapshot) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Poser", 1));
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.cameraBTN")) << "snapshot " << i;
        ASSERT_TRUE(testsupport::hostFramesUntil(play, snapshotWritten, "a snapshot being written",
                                                 20 * 30));
        ASSERT_TRUE(play.settleOnGameScreen());
    }
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.gameMenuBTN"));
    ASSERT_TRUE(play.waitTappable(MENU + ".buttons.galleryMenu"));
    ASSERT_TRUE(play.tapOn(MENU + ".buttons.galleryMenu"));
    const std::string strip = MENU + ".gallery.swipeGalleryHolder";
    ASSERT_TRUE(play.waitFor(strip));
    testsupport::hostFramesUntil(
        play, [] { return false; }, "", 10);
    EXPECT_TRUE(play.shown(MENU + ".gallery.dragHint"));
    auto holder = play.find("gameScreen.holderTopMenus")->asContainer();
    const double y0 = play.find(strip)->y();
    // Drag up from the middle of the window.
    ASSERT_TRUE(play.dragFrom(strip, 240, 450, 0, -150));
    play.frames();
    const double y1 = play.find(strip)->y();
    EXPECT_LT(y1, y0) << "the strip did not follow the finger";
    EXPECT_EQ(holder->numChildren(), 1) << "a drag opened a large view";
    play.shot("camera4GalleryDragged");
    // A drag past the end stops at the last row (the finger lifted over the strip, so the
    // drag's own click clears its mark).
    ASSERT_TRUE(play.dragFrom(strip, 240, 680, 0, -420));
    play.frames();
    auto s = play.boundsOf(strip);
    auto window = play.boundsOf(MENU + ".gallery.galleryMask");
    ASSERT_TRUE(s && window);
    EXPECT_NEAR(s->y + s->height, window->y + window->height, 1);
    // A plain tap on a thumbnail in view opens it.
    auto c = play.find(strip)->asContainer();
    std::shared_ptr<display::DisplayObject> inView;
    for (int i = 0; i < c->numChildren() && !inView; ++i) {
        auto t = c->getChildAt(i);
        auto b = t->stageBounds();
        if (t->name().rfind("pic_", 0) == 0 && b && b->y >= window->y &&
            b->y + b->height <= window->y + window->height)
            inView = t;
    }
    ASSERT_TRUE(inView);
    ASSERT_TRUE(play.tapOnObject(inView));
    play.frames();
    EXPECT_EQ(holder->numChildren(), 2);
}

}  // namespace
