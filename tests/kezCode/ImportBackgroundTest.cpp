/*
 * Drives the background menu's import page from choosing a picture to the finished background,
 * with a fake picture picker and real PNG files in a temporary directory. SetUp builds a small
 * screen, opens the menu on it and taps through to the import page, so each test starts there. A
 * picked picture does not arrive at once: the fake answers when the services are polled, which
 * frames() does before each step. DONE turns the cropped view into KezMain::importedBG and the
 * screen rebuilds its layers from it. KezMain is shared by the whole process and is reset before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BGs/BackgroundBuilder.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "appMenus/BackgroundMenu.h"
#include "controllers/ArrayController.h"
#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "overlays/BackgroundHost.h"
#include "platform/PngEncoder.h"
#include "platform/Services.h"

namespace {

// Stands in for the game screen: a sprite on the stage and the host of the background layers in
// one object. It counts the toggleMenuIcons events it hears, which is how the tests see that the
// menu has closed.
struct Screen : display::Sprite, BackgroundHost {
    BackgroundLayers layers;
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    int toggles = 0;
    Screen() {
        // The layers become children in this order, from the background at the bottom to the
        // overlay animation last. Each must exist before anything is built into it.
        for (auto* l : {&layers.bg, &layers.animation, &layers.holder, &layers.holderFG,
                        &layers.overlay, &layers.overlayAnimation}) {
            *l = std::make_shared<display::Sprite>();
            addChild(*l);
        }
    }
    void setupBackground() override { BackgroundBuilder::build(layers); }
    void hear(display::Event&) { ++toggles; }
};

// Stage points: page 1's IMPORT YOUR OWN, and page 3's controls.
constexpr double MID_X = 240, PAGE1_IMPORT_Y = 312;
// Page 3 lies below the header, from its top at 126.
constexpr double SELECT_IMAGE_Y = 334, DONE_Y = 541, SELECT_BG_Y = 646;
// The tool buttons share one column at the left, so only their heights differ.
constexpr double TOOL_X = 69, SCALE_UP_Y = 264, ROTATE_RIGHT_Y = 426;

class ImportBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record and inventory are put in place before the screen and the menu are made. Depth
        // and animation are switched on so that the DONE test can show an imported picture
        // ignoring them.
        KezMain::resetRecordForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::workshopInventory = built.workshopInventory;
        KezMain::backgroundDepth = true;
        KezMain::backgroundAnimation = true;
        screen = h.stage().addChild(std::make_shared<Screen>());
        screen->addChild(screen->holderTopMenus);
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
        screen->setupBackground();
        menu = screen->holderTopMenus->addChild(std::make_shared<BackgroundMenu>());
        h.step();
        // Moves from page 1 to the import page, where every test begins.
        h.tap(MID_X, PAGE1_IMPORT_Y);
    }
    // Writes a one-colour PNG and returns its path. The parameter h is the height and hides the
    // harness of the same name inside this function.
    std::filesystem::path picture(int w, int h, uint32_t argb, const char* name = "pic.png") {
        const auto path = prefs.path() / name;
        const auto bytes = platform::encodePng(display::BitmapData(w, h, argb));
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the path is handed on.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::shared_ptr<display::DisplayObject> at(const std::string& path) { return h.find(path); }
    // Two nested containers share the work: the inner one holds the picture, shifted by half its
    // size, and the outer one is moved, scaled and turned. The picture thus turns and grows about
    // its own centre.
    std::shared_ptr<display::DisplayObjectContainer> inner() {
        return h.findAs<display::DisplayObjectContainer>(
            "subPage3.croppingTool.loaderHolder.innerContainer");
    }
    std::shared_ptr<display::DisplayObject> holder() {
        return at("subPage3.croppingTool.loaderHolder");
    }
    int messages() {
        int n = 0;
        // Looks only at the stage's direct children, which is where message boxes are put.
        for (const auto& c : h.stage().children())
            if (std::dynamic_pointer_cast<MessageBox>(c)) ++n;
        return n;
    }
    void pickAndWait(const std::filesystem::path& file) {
        // The answer must be set before the button is tapped, since the tap is what asks the
        // picker; the frames after it deliver the file.
        fakes.imagePicker->choose(file);
        h.tap(MID_X, SELECT_IMAGE_Y);
        frames(2);
    }
    // Frames as the host runs them: the services' finished work first.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Without the poll a picked file would never reach the menu, however many frames ran.
            platform::pollServices();
            h.step();
        }
    }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<BackgroundMenu> menu;
};

TEST_F(ImportBackgroundTest, StepOneHasNoDoneACancelKeepsWaitingAndAPictureArrives) {
    EXPECT_DOUBLE_EQ(at("subPage3")->x(), 221);
    EXPECT_DOUBLE_EQ(at("subPage3.selectYourImage")->x(), -70);
    // Parts that do not belong to the current step are parked at x 1000, far right of the 480 px
    // wide screen. The tests therefore read positions, not visibility, to tell which step is
    // showing.
    EXPECT_DOUBLE_EQ(at("subPage3.doneEditing")->x(), 1000);
    EXPECT_DOUBLE_EQ(at("subPage3.imageManipulationIcons")->x(), 1000);
    h.tap(MID_X, DONE_Y);  // DONE is not on the page yet
    EXPECT_TRUE(menu->parent());

    // Cancelling is no error: no message appears and the menu still waits, so the same button can
    // be tapped again for a second pick.
    fakes.imagePicker->cancel();
    h.tap(MID_X, SELECT_IMAGE_Y);
    frames(3);
    EXPECT_EQ(fakes.imagePicker->picks, 1);
    EXPECT_TRUE(menu->waitingForImage);
    EXPECT_EQ(inner()->numChildren(), 0);
    EXPECT_EQ(messages(), 0);

    pickAndWait(picture(100, 60, 0xffff0000u));
    EXPECT_EQ(fakes.imagePicker->picks, 2);
    ASSERT_EQ(inner()->numChildren(), 1);
    EXPECT_FALSE(menu->waitingForImage);
    // The picture's centre on the holder's origin.
    EXPECT_DOUBLE_EQ(inner()->x(), -50);
    EXPECT_DOUBLE_EQ(inner()->y(), -30);
    EXPECT_DOUBLE_EQ(at("subPage3.selectYourImage")->x(), 1000);
    EXPECT_DOUBLE_EQ(at("subPage3.doneEditing")->x(), -70);
    EXPECT_DOUBLE_EQ(at("subPage3.imageManipulationIcons")->x(), -188);
    EXPECT_DOUBLE_EQ(at("subPage3.imageManipulation")->x(), -192);
    EXPECT_DOUBLE_EQ(at("subPage3.imageManipulation")->y(), 103);

    // Back to page 2 and here again: step 1, the picture still in the cropper.
    h.tap(MID_X, SELECT_BG_Y);
    EXPECT_DOUBLE_EQ(at("subPage2")->x(), 221);
    h.tap(MID_X, 704);  // page 2's link to this page
    EXPECT_DOUBLE_EQ(at("subPage3")->x(), 221);
    EXPECT_DOUBLE_EQ(at("subPage3.doneEditing")->x(), 1000);
    EXPECT_EQ(inner()->numChildren(), 1);
}

// The file exists and has the right ending, so the refusal comes from decoding its contents.
TEST_F(ImportBackgroundTest, AFileThatIsNoPictureIsRefusedWithAMessageAndTheWaitGoesOn) {
    const auto bad = prefs.path() / "notapicture.png";
    std::ofstream(bad) << "this is text, not a picture";
    pickAndWait(bad);
    ASSERT_EQ(messages(), 1);
    auto said = h.findAs<display::TextField>("messageText");
    ASSERT_TRUE(said);
    EXPECT_EQ(said->text(), "That picture could not be opened. Please choose another.");
    EXPECT_FALSE(menu->bgController.tempImageLoaded);
    EXPECT_TRUE(menu->waitingForImage);
    EXPECT_EQ(inner()->numChildren(), 0);
    h.step(10);
    h.tap(387, 565);  // OKAY
    EXPECT_EQ(messages(), 0);
    pickAndWait(picture(20, 20, 0xff00ff00u));
    EXPECT_EQ(inner()->numChildren(), 1);
}

// A machine with no picture dialog: the player is told, and a dialog installed later works.
TEST_F(ImportBackgroundTest, NoPickerIsRefusedWithAMessageAndALaterPickerWorks) {
    // A good picture is offered all the same, so the refusal can only come from the missing
    // picker. The same kind of picture is accepted once the picker is supported again.
    fakes.imagePicker->supported = false;
    pickAndWait(picture(20, 20, 0xff00ff00u));
    ASSERT_EQ(messages(), 1);
    auto said = h.findAs<display::TextField>("messageText");
    ASSERT_TRUE(said);
    EXPECT_EQ(said->text(), "That picture could not be opened. Please choose another.");
    EXPECT_TRUE(menu->waitingForImage);
    EXPECT_EQ(inner()->numChildren(), 0);
    h.step(10);
    h.tap(387, 565);  // OKAY
    EXPECT_EQ(messages(), 0);
    fakes.imagePicker->supported = true;
    pickAndWait(picture(20, 20, 0xff00ff00u));
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(inner()->numChildren(), 1);
}

TEST_F(ImportBackgroundTest, HeldButtonsScaleAndTurnEveryFrameUntilTheFingerLifts) {
    pickAndWait(picture(100, 100, 0xffff0000u));
    const double w0 = holder()->width();
    h.press(TOOL_X, SCALE_UP_Y);
    h.step(9);
    // Released away from the button on purpose: the hold has to end wherever the finger lifts, and
    // the five steps after it must change nothing.
    h.release(300, 700);  // lifted outside the button
    h.step(5);
    // The press counts as one step and nine frames follow, so the size grows ten times by one
    // percent, to about 1.105. One step more would give 1.116, well outside the tolerance.
    EXPECT_NEAR(holder()->width() / w0, std::pow(1.01, 10), 0.002);
    h.press(TOOL_X, ROTATE_RIGHT_Y);
    h.step(4);
    h.release(TOOL_X, ROTATE_RIGHT_Y);
    h.step(3);
    // One degree a step: one for the press and four for the frames.
    EXPECT_NEAR(holder()->rotation(), 5, 1e-9);
}

TEST_F(ImportBackgroundTest, DoneShowsTheCropAloneWhiteWhereThePictureDoesNotReach) {
    pickAndWait(picture(100, 100, 0xffff0000u));
    // Dragged: the holder moves by the finger's way over the cropper's scale.
    const double x0 = holder()->x();
    h.drag(233, 336, 263, 336);
    // The cropper is drawn at 0.3 of full size, so 30 px under the finger are 100 px in the
    // finished background.
    EXPECT_NEAR(holder()->x() - x0, 30 / 0.3, 1e-6);
    h.tap(MID_X, DONE_Y);
    EXPECT_EQ(KezMain::backgroundType, "imported");
    auto bmp = std::dynamic_pointer_cast<display::Bitmap>(KezMain::importedBG);
    ASSERT_TRUE(bmp);
    auto data = bmp->bitmapData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->width(), 480);
    ASSERT_EQ(data->height(), 800);
    // The picture sits at (290..390, 350..450) of the window, white elsewhere.
    EXPECT_EQ(data->getPixel32(340, 400), 0xffff0000u);
    EXPECT_EQ(data->getPixel32(240, 400), 0xffffffffu);
    EXPECT_EQ(data->getPixel32(5, 5), 0xffffffffu);
    // The screen shows it alone; the page-2 switches do not matter.
    EXPECT_EQ(screen->layers.holder->numChildren(), 1);
    EXPECT_EQ(screen->layers.bg->numChildren(), 0);
    EXPECT_EQ(screen->layers.animation->numChildren(), 0);
    EXPECT_EQ(screen->layers.overlay->numChildren(), 0);
    EXPECT_EQ(screen->layers.overlayAnimation->numChildren(), 0);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(menu->parent());
    // Importing leaves the chosen in-game background and the depth switch as they were; only the
    // background type tells which kind is shown.
    EXPECT_EQ(KezMain::currentBackground, "Background001");
    EXPECT_TRUE(KezMain::backgroundDepth);
}

TEST_F(ImportBackgroundTest, ClosingWhileWaitingEndsTheWait) {
    // Keeps the pick unanswered, so the menu can be closed while the picker is still open.
    fakes.imagePicker->holdAnswer = true;
    fakes.imagePicker->choose(picture(10, 10, 0xff0000ffu));
    h.tap(MID_X, SELECT_IMAGE_Y);
    h.tap(430, 160);  // CLOSE
    EXPECT_EQ(screen->toggles, 1);
    // Read before the pointer is dropped below, as this test holds the last reference it can ask
    // through.
    EXPECT_FALSE(menu->waitingForImage);
    fakes.imagePicker->holdAnswer = false;
    menu.reset();  // nothing holds the menu any more
    // The late answer is now delivered with the menu gone. It has to go nowhere: no crash, and the
    // background stays the in-game one.
    frames(3);
    EXPECT_EQ(fakes.imagePicker->delivered, 1);
    EXPECT_EQ(KezMain::backgroundType, "inGame");
    EXPECT_EQ(screen->holderTopMenus->numChildren(), 0);
}

}  // namespace
