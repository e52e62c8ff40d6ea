/*
 * Writes small JPEG snapshots into private storage, opens the GalleryMenu over them and drives it
 * with taps and drags at stage points. Files are written before open(), which adds a new menu,
 * steps a frame and then waits in settle() until no picture is pending. The menu and the large
 * view are both children of the screen's holderTopMenus, so large() searches there and its null
 * result means that no view is open. The screen counts the toggleMenuIcons events, which separates
 * a tap on CLOSE from a plain clean-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "appMenus/GalleryMenu.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/JpegEncoder.h"
#include "platform/PrivateStorage.h"
#include "support/Shots.h"

namespace {

// Stands in for the game screen. The holder is created with it but becomes its child only in the
// fixture's SetUp.
struct Screen : display::Sprite {
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    int toggles = 0;
    void hear(display::Event&) { ++toggles; }
};

// Stage points: the gallery's strip starts at (108, 226); a cell is 110 wide with 24 between.
constexpr double LEFT_X = 160, RIGHT_X = 300, GAP_X = 230, ROW0_Y = 300;
// The large view lies at y 198, its button row starts BUTTONS_Y below that, and 47 more puts the
// tap on the button.
constexpr double LARGE_CLOSE_X = 177, LARGE_CLOSE_Y = 198 + LargeGalleryPic::BUTTONS_Y + 47;

// The picture named by its file inside a thumbnail's or the large view's holder.
std::shared_ptr<display::DisplayObject> picIn(const std::shared_ptr<display::DisplayObject>& o,
                                              const std::string& file) {
    // Gives null when there is no holder or no child of that name. The child is named after its
    // file, so finding it tells which snapshot is shown.
    auto holder = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
        headless::StageHarness::find(o, "holderMC"));
    return holder ? holder->getChildByName(file) : nullptr;
}

class GalleryMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = h.stage().addChild(std::make_shared<Screen>());
        screen->addChild(screen->holderTopMenus);
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
    }
    void snapshots(int n) {
        platform::PrivateStorage storage;
        for (int i = 1; i <= n; ++i) {
            // Each picture gets its own grey, 0x101010 for the first and 0x505050 for the fifth.
            // The greys rise evenly up to 15 pictures; a sixteenth would carry out of the red
            // byte.
            display::BitmapData pic(459, 400, 0xff000000u | (0x101010u * i));
            // A failed assertion leaves only this helper, and the calling test goes on.
            ASSERT_TRUE(storage.writeFile("screenCaptures",
                                          platform::PrivateStorage::captureFileName(i),
                                          platform::encodeJpeg(pic, 80)));
        }
    }
    std::shared_ptr<GalleryMenu> open() {
        // The member must be set before settle(), which asks this menu for its pending pictures.
        menu = screen->holderTopMenus->addChild(std::make_shared<GalleryMenu>());
        h.step();
        settle();
        return menu;
    }
    // Frames until the pictures asked for are decoded and shown.
    void settle() {
        // The limit is in real time, not stage time: frames alone may pass faster than the
        // pictures decode, so each round also sleeps for 2 ms. After 20 seconds the wait fails
        // instead of hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (menu->picturesPending() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h.step();
        }
        ASSERT_FALSE(menu->picturesPending());
        h.step();
    }
    std::shared_ptr<display::DisplayObjectContainer> strip() {
        return h.findAs<display::DisplayObjectContainer>("gallery.swipeGalleryHolder");
    }
    std::shared_ptr<display::DisplayObject> hint() { return h.find("gallery.dragHint"); }
    std::shared_ptr<LargeGalleryPic> large() {
        for (const auto& c : screen->holderTopMenus->children())
            if (auto l = std::dynamic_pointer_cast<LargeGalleryPic>(c)) return l;
        return nullptr;
    }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<GalleryMenu> menu;
};

TEST_F(GalleryMenuTest, NewestFirstTwoToARowWithTheHintOnceTheyOverflow) {
    snapshots(5);
    open();
    auto s = strip();
    ASSERT_TRUE(s);
    // Five thumbnails and the drag catcher, which is child 0, so thumbnail i is child i + 1.
    ASSERT_EQ(s->numChildren(), 6);
    EXPECT_EQ(s->getChildAt(0)->name(), "baseDragCatcher");
    const char* names[] = {"pic_00005.jpg", "pic_00004.jpg", "pic_00003.jpg", "pic_00002.jpg",
                           "pic_00001.jpg"};
    auto first = s->getChildAt(1);
    // The cell as its artwork gives it, before a picture is in it.
    const double w = GalleryThumbnailContainer().width();
    const double hgt = GalleryThumbnailContainer().height();
    for (int i = 0; i < 5; ++i) {
        auto t = s->getChildAt(i + 1);
        EXPECT_EQ(t->name(), names[i]);
        // The column is i % 2 and the row is i / 2 in whole numbers. For i = 3 that is column 1
        // and row 1, so x is w + 24 and y is hgt + 16.
        EXPECT_DOUBLE_EQ(t->x(), i % 2 ? w + 24 : 0) << i;
        EXPECT_DOUBLE_EQ(t->y(), (hgt + 16) * (i / 2)) << i;
    }
    EXPECT_TRUE(hint()->visible());
    // The catcher reaches as far down as the strip, so the gaps between the cells belong to it
    // too.
    EXPECT_DOUBLE_EQ(s->getChildAt(0)->height(), s->height());
    // The picture inside is the file, shrunk to about 114 x 86.
    auto pic = std::dynamic_pointer_cast<ImageLoader>(picIn(first, names[0]));
    ASSERT_TRUE(pic && pic->content());
    // The 459 x 400 snapshot is scaled by about 0.25 across and 0.215 down, so the thumbnail does
    // not keep its proportions.
    EXPECT_NEAR(pic->width(), 114, 1);
    EXPECT_NEAR(pic->height(), 86, 1);
}

// The thumbnails lie whole inside the window, the pair centred in it; the large view keeps
// clear of the header and of the menu's BACK and CLOSE.
TEST_F(GalleryMenuTest, ThePicturesKeepInsideTheirFrames) {
    snapshots(2);
    open();
    const auto stage = h.stagePtr().get();
    const auto window = h.find("gallery.galleryMask")->getBounds(stage);
    // Start values beyond any real position, so the first thumbnail replaces both.
    double left = 1e9, right = -1e9;
    for (int i = 1; i <= 2; ++i) {
        const auto t = strip()->getChildAt(i)->getBounds(stage);
        EXPECT_GE(t.x, window.x) << i;
        EXPECT_LE(t.x + t.width, window.x + window.width) << i;
        EXPECT_GE(t.y, window.y) << i;
        EXPECT_LE(t.y + t.height, window.y + window.height) << i;
        left = std::min(left, t.x);
        right = std::max(right, t.x + t.width);
    }
    // The free space left of the pair must equal that on its right, to within one unit.
    EXPECT_NEAR(left - window.x, window.x + window.width - right, 1) << "the grid is off centre";

    h.tap(LEFT_X, ROW0_Y);
    settle();
    ASSERT_TRUE(large());
    const auto view = large()->getChildByName("frame")->getBounds(stage);
    for (const char* part : {"gallery.snapshotHeaderTF", "closePlate", "backPlate",
                             "gameMenuBtnCloseTF", "gameMenuBtnBackTF"}) {
        // The menu is asked first because the large view has a closePlate of its own. Names that
        // are not direct children, such as the dotted path, are looked up from the stage.
        const auto b = menu->getChildByName(part) ? menu->getChildByName(part)->getBounds(stage)
                                                  : h.find(part)->getBounds(stage);
        EXPECT_FALSE(b.intersects(view)) << part;
    }
    const auto pic = picIn(large(), "pic_00002.jpg")->getBounds(stage);
    for (const char* button : {"closePlate", "sharePlate"}) {
        const auto b = large()->getChildByName(button)->getBounds(stage);
        EXPECT_FALSE(b.intersects(pic)) << button;
    }
}

// A listed name is pic_, digits and .jpg. The five names in the loop break this by their prefix,
// too few digits, a letter among the digits or the extension.
TEST_F(GalleryMenuTest, OnlyTheCamerasOwnFilesAreListed) {
    snapshots(2);
    platform::PrivateStorage storage;
    const uint8_t junk[] = {1, 2, 3};
    for (const char* name :
         {"notes.txt", "pic_12.jpg", "pic_0000a.jpg", "pic_00003.jpeg", "xpic_00004.jpg"})
        ASSERT_TRUE(storage.writeFile("screenCaptures", name, junk));
    // Six digits are accepted as well as five, and this picture comes ahead of number 2. Its
    // content is junk, so the listing goes by the name alone.
    ASSERT_TRUE(storage.writeFile("screenCaptures", "pic_123456.jpg", junk));
    open();
    ASSERT_EQ(strip()->numChildren(), 4);
    EXPECT_EQ(strip()->getChildAt(1)->name(), "pic_123456.jpg");  // a broken file: an empty frame
    EXPECT_EQ(strip()->getChildAt(2)->name(), "pic_00002.jpg");
    EXPECT_EQ(strip()->getChildAt(3)->name(), "pic_00001.jpg");
}

TEST_F(GalleryMenuTest, NoFolderOrAFewPicturesKeepTheHintHidden) {
    open();
    EXPECT_EQ(strip()->numChildren(), 1);
    EXPECT_FALSE(hint()->visible());
    h.tap(LEFT_X, ROW0_Y);
    EXPECT_FALSE(large());
    // The first menu is closed before the files are written, and a new one is opened to list them.
    menu->closeThis(nullptr);

    snapshots(4);
    open();
    // Four pictures make two rows, which fit the window. It takes a fifth, starting a third row,
    // to bring up the hint.
    EXPECT_EQ(strip()->numChildren(), 5);
    EXPECT_FALSE(hint()->visible());
    h.drag(LEFT_X, ROW0_Y, LEFT_X, ROW0_Y - 100);
    EXPECT_DOUBLE_EQ(strip()->y(), 226);  // nothing below to bring up
}

TEST_F(GalleryMenuTest, ADragOpensNothingTheNextTapOpensTheTappedFile) {
    snapshots(5);
    open();
    // The part of the strip that hangs below the window, and so the furthest it may be moved up.
    const double excess = strip()->height() - h.find("gallery.galleryMask")->height();
    // The drag is longer than the excess and also goes 50 sideways. The strip must stop at the
    // excess and keep its x, and letting go over a thumbnail must not count as a tap.
    h.drag(LEFT_X, ROW0_Y, LEFT_X + 50, ROW0_Y - 300);
    EXPECT_DOUBLE_EQ(strip()->x(), 108);
    EXPECT_DOUBLE_EQ(strip()->y(), 226 - excess);
    EXPECT_FALSE(large());
    h.drag(LEFT_X, ROW0_Y, LEFT_X, ROW0_Y + 300);
    EXPECT_DOUBLE_EQ(strip()->y(), 226);
    EXPECT_FALSE(large());

    // Between the columns lies the catcher: nothing opens and no mark stays behind.
    h.tap(GAP_X, ROW0_Y);
    EXPECT_FALSE(large());
    EXPECT_FALSE(menu->dragging);

    // The right cell of the top row is the second newest of the five, pic_00004.jpg.
    h.tap(RIGHT_X, ROW0_Y);
    settle();
    auto view = large();
    ASSERT_TRUE(view);
    EXPECT_TRUE(menu->viewingPic);
    EXPECT_DOUBLE_EQ(view->y(), 198);
    // Opening the view also hands the file name to the Facebook controller.
    EXPECT_EQ(menu->facebookController->picToPostToFB, "pic_00004.jpg");
    // The snapshot at its own size, whole on the screen and clear of the view's buttons.
    auto full = std::dynamic_pointer_cast<ImageLoader>(picIn(view, "pic_00004.jpg"));
    ASSERT_TRUE(full && full->content());
    EXPECT_DOUBLE_EQ(full->scaleX(), 1);
    EXPECT_DOUBLE_EQ(full->scaleY(), 1);
    EXPECT_DOUBLE_EQ(full->width(), 459);
    EXPECT_DOUBLE_EQ(full->height(), 400);
    const auto onScreen = full->getBounds(h.stagePtr().get());
    EXPECT_GE(onScreen.x, 0);
    EXPECT_LE(onScreen.x + onScreen.width, 480);
    EXPECT_LE(onScreen.y + onScreen.height, 198 + LargeGalleryPic::BUTTONS_Y);
    testsupport::shotOfStage(h.stage(), "GalleryLargeView");
    // The large view covers the strip and the menu's buttons.
    h.drag(LEFT_X, 250, LEFT_X, 100);
    EXPECT_DOUBLE_EQ(strip()->y(), 226);
    // This point is the menu's CLOSE. While the large view is open the tap must not reach it, so
    // the menu stays.
    h.tap(430, 160);
    EXPECT_TRUE(menu->parent());
    h.tap(310, LARGE_CLOSE_Y);  // SHARE does nothing
    EXPECT_TRUE(large());

    h.tap(LARGE_CLOSE_X, LARGE_CLOSE_Y);
    EXPECT_FALSE(large());
    EXPECT_FALSE(menu->viewingPic);
    // Another cell is tapped after closing, to show that the view opens the new file and does not
    // keep the earlier one.
    h.tap(LEFT_X, ROW0_Y);
    ASSERT_TRUE(large());
    EXPECT_TRUE(picIn(large(), "pic_00005.jpg"));
    EXPECT_EQ(screen->toggles, 0);
}

TEST_F(GalleryMenuTest, TheHolderCleanUpTakesTheLargeViewAlongWithoutTheEvent) {
    snapshots(2);
    open();
    h.tap(LEFT_X, ROW0_Y);
    // There is no settle() before this check: the view is there at once, whether or not its
    // picture has been decoded.
    ASSERT_TRUE(large());
    // Called directly, closeThis removes the menu and the open view but sends no event. The tap on
    // CLOSE further down removes the menu too and sends exactly one.
    menu->closeThis(nullptr);
    EXPECT_EQ(screen->holderTopMenus->numChildren(), 0);
    EXPECT_EQ(screen->toggles, 0);

    open();
    h.tap(430, 160);  // CLOSE
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(menu->parent());
    // The files are only read.
    EXPECT_EQ(platform::PrivateStorage().listFolder("screenCaptures")->size(), 2u);
}

}  // namespace
