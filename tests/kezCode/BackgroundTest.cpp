/*
 * Builds backgrounds into a set of screen layers and checks which layers are filled, which are
 * visible, how the pieces move and how they are taken down. BackgroundBuilder::build reads its
 * input from KezMain's static fields, so the fixture sets them before each test and its build()
 * helper sets three of them again. A background's record names its animation, overlay and overlay
 * animation, and createLayer makes these from their names. Later tests step frames to follow the
 * drift of single bubbles and the looping of a timeline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "BGs/Background001.h"
#include "BGs/BackgroundAnim001.h"
#include "BGs/BackgroundAnim004.h"
#include "BGs/BackgroundBuilder.h"
#include "BGs/OverlayAnim001.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "display/Bitmap.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "headless/StageHarness.h"

namespace {

using display::DisplayObject;
using display::DisplayObjectContainer;
using display::Sprite;

// The game screen's background and foreground layers, as the screen's artwork places them,
// with a stand-in for the pet between them.
class Backgrounds : public ::testing::Test {
protected:
    headless::StageHarness h;
    BackgroundLayers layers;
    std::shared_ptr<Sprite> pet = std::make_shared<Sprite>();

    void SetUp() override {
        auto holderBG = named<Sprite>(h.stage(), "holderBG");
        layers.bg = named<Sprite>(*holderBG, "bg");
        layers.animation = named<Sprite>(*holderBG, "animation");
        layers.holder = named<Sprite>(*holderBG, "holder");
        pet->graphics().beginFill(0xFFFFFF);
        // A filled rectangle over the whole stage makes the pet a hit target at each point, so
        // objectAt returns something else only when that lies in front.
        pet->graphics().drawRect(0, 0, 480, 800);
        pet->setName("pet");
        h.stage().addChild(pet);
        layers.holderFG = named<Sprite>(h.stage(), "holderFG");
        layers.overlay = named<Sprite>(*layers.holderFG, "overlay");
        layers.overlayAnimation = named<Sprite>(*layers.holderFG, "overlayAnimation");
        KezMain::currentBackground = KezMain::START_BG_NAME;
        KezMain::backgroundType = "inGame";
        KezMain::backgroundAnimation = false;
        KezMain::backgroundDepth = false;
        KezMain::importedBG.reset();
    }

    template <class T>
    static std::shared_ptr<T> named(DisplayObjectContainer& parent, const char* name) {
        auto o = parent.addChild(std::make_shared<T>());
        o->setName(name);
        return o;
    }

    void build(const std::string& name, bool anim, bool depth) {
        // backgroundType and importedBG are not touched here, so a test can set them first and
        // still use this helper.
        KezMain::currentBackground = name;
        KezMain::backgroundAnimation = anim;
        KezMain::backgroundDepth = depth;
        BackgroundBuilder::build(layers);
    }

    // What a layer shows: "" when empty, else the class of its one child.
    static std::string content(const std::shared_ptr<DisplayObjectContainer>& layer) {
        if (layer->numChildren() == 0) return "";
        if (layer->numChildren() > 1) return "several";
        // typeid on a reference to a polymorphic object gives the class of the object itself, not
        // the DisplayObject it is declared as.
        auto& child = *layer->getChildAt(0);
        std::string n = typeid(child).name();
        // Mangled names end in the class name; the length prefix is dropped.
        auto digits = n.find_first_not_of("0123456789");
        return n.substr(digits);
    }
};

// The layers expected for one background when both switches are on; an empty string means the
// background has no such layer.
struct Expected {
    const char* name;
    const char* anim;
    const char* overlay;
    const char* overlayAnim;
};

TEST_F(Backgrounds, EachRecordShowsItsLayersOnlyWhereItsSwitchesAllow) {
    const Expected all[] = {
        {"Background001", "BackgroundAnim001", "Overlay001", "OverlayAnim001"},
        {"Background002", "", "Overlay002", ""},
        {"Background003", "", "Overlay003", ""},
        {"Background004", "BackgroundAnim004", "Overlay004", "OverlayAnim004"},
        {"Background005", "", "", ""},
        {"Background006", "", "Overlay006", ""},
        {"Background007", "", "", ""},
        {"Background008", "", "", ""},
    };
    // Eight backgrounds times four switch settings give 32 builds into the same layers, so each
    // build also has to clear what the one before it left.
    for (const auto& e : all)
        for (bool anim : {false, true})
            for (bool depth : {false, true}) {
                SCOPED_TRACE(std::string(e.name) + (anim ? " anim" : "") + (depth ? " depth" : ""));
                build(e.name, anim, depth);
                EXPECT_EQ(content(layers.bg), e.name);
                EXPECT_EQ(content(layers.animation), anim ? e.anim : "");
                EXPECT_EQ(content(layers.overlay), depth ? e.overlay : "");
                EXPECT_EQ(content(layers.overlayAnimation), anim && depth ? e.overlayAnim : "");
                EXPECT_EQ(content(layers.holder), "");
                EXPECT_TRUE(layers.bg->visible());
                EXPECT_FALSE(layers.holder->visible());
                // Visibility follows the switch and not the content: Background002 with animation
                // on has an empty but visible animation layer.
                EXPECT_EQ(layers.animation->visible(), anim);
                // Follows the animation switch alone; with depth off, the invisible holderFG
                // around it hides it.
                EXPECT_EQ(layers.overlayAnimation->visible(), anim);
                EXPECT_EQ(layers.holderFG->visible(), depth);
                EXPECT_EQ(layers.overlay->visible(), depth);
                h.step();  // the layers run a frame without trouble
            }
}

TEST_F(Backgrounds, EveryClassIsRegisteredAndEveryLayerNameIsMade) {
    for (const auto& [name, make] : BackgroundBuilder::classes()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ItemsForCompiler::createClip(ItemsForCompiler::BGS + name));
        // Entries that are not a BackgroundRecord get only the createClip check above.
        if (auto record = std::dynamic_pointer_cast<BackgroundRecord>(make())) {
            // The picture covers the whole screen, edge to edge, and no more: the background
            // menu shows it scaled down in a frame of that shape.
            EXPECT_NEAR(record->width(), 480, 0.5);
            EXPECT_NEAR(record->height(), 800, 0.5);
            display::BitmapData out(480, 800);
            display::Renderer().render(*record, out);
            // The top byte of a pixel is its alpha. 0xFF in the four corners and the centre shows
            // that the picture is opaque there and reaches the edges.
            for (auto [x, y] : {std::pair{0, 0}, {479, 0}, {0, 799}, {479, 799}, {240, 400}})
                EXPECT_EQ(out.getPixel32(x, y) >> 24, 0xFFu) << x << "," << y;
            // A layer name must either be NONE and give null, or give an object, so a misspelt
            // name in a record fails here.
            for (const auto& layer : {record->bgAnim, record->overlay, record->overlayAnim})
                EXPECT_EQ(layer == BackgroundRecord::NONE, !BackgroundBuilder::createLayer(layer))
                    << layer;
        }
    }
}

TEST_F(Backgrounds, ANameThatIsNoBackgroundShowsTheStartingOneAndKeepsTheSetting) {
    // Overlay001 and BackgroundAnim001 are real classes but no backgrounds, so a name that can be
    // created as a layer must still not pass as a background.
    for (const std::string bad :
         {"Background999", "", "Core007", "Overlay001", "../Background001", "BackgroundAnim001"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(std::dynamic_pointer_cast<Background001>(BackgroundBuilder::createRecord(bad)));
        build(bad, true, true);
        EXPECT_EQ(content(layers.bg), "Background001");
        EXPECT_EQ(content(layers.animation), "BackgroundAnim001");
        // The fallback is for display only; build leaves the stored name as it was.
        EXPECT_EQ(KezMain::currentBackground, bad);
    }
    for (const std::string notALayer : {"none", "Background004", "Nope", ""})
        EXPECT_FALSE(BackgroundBuilder::createLayer(notALayer)) << notALayer;
}

TEST_F(Backgrounds, RebuildingReplacesTheLayersAndLeavesNothingBehind) {
    build("Background004", true, true);
    // A weak pointer doesn't keep the object alive, so expired() below shows that nothing, such as
    // a frame listener or the old parent, still holds the old animation.
    std::weak_ptr<DisplayObject> oldAnim = layers.animation->getChildAt(0);
    build("Background001", true, true);
    build("Background001", true, true);
    EXPECT_EQ(layers.bg->numChildren(), 1);
    EXPECT_EQ(content(layers.animation), "BackgroundAnim001");
    EXPECT_TRUE(oldAnim.expired());
    build("Background005", false, false);
    EXPECT_EQ(content(layers.animation), "");
    EXPECT_EQ(content(layers.overlay), "");
}

TEST_F(Backgrounds, TheImportedPictureIsShownAloneAndTheInGameOneComesBack) {
    auto picture = std::make_shared<display::Bitmap>(
        std::make_shared<display::BitmapData>(480, 800, 0xFF336699u));
    build("Background001", true, true);
    KezMain::backgroundType = "imported";
    KezMain::importedBG = picture;
    BackgroundBuilder::build(layers);
    EXPECT_EQ(layers.holder->numChildren(), 1);
    EXPECT_EQ(layers.holder->getChildAt(0), picture);
    EXPECT_TRUE(layers.holder->visible());
    for (const auto& l : {layers.bg, layers.animation, layers.overlay, layers.overlayAnimation}) {
        EXPECT_EQ(l->numChildren(), 0);
        EXPECT_FALSE(l->visible());
    }
    EXPECT_EQ(h.objectAt(240, 400), pet);  // nothing in front of the pet

    // The background menu's accept: back to the catalogue's background, shown again.
    KezMain::backgroundType = "inGame";
    KezMain::importedBG.reset();
    build("Background002", false, true);
    // The imported build made these layers invisible, so build has to turn them on again and not
    // just fill them.
    EXPECT_TRUE(layers.bg->visible());
    EXPECT_EQ(content(layers.bg), "Background002");
    EXPECT_EQ(content(layers.overlay), "Overlay002");
    EXPECT_FALSE(layers.holder->visible());
    EXPECT_EQ(picture->parent(), nullptr);
}

TEST_F(Backgrounds, AnImportedTypeWithoutItsPictureShowsTheInGameBackground) {
    KezMain::backgroundType = "imported";
    KezMain::importedBG.reset();
    build("Background003", false, true);
    EXPECT_EQ(content(layers.bg), "Background003");
    EXPECT_EQ(content(layers.overlay), "Overlay003");
    EXPECT_EQ(content(layers.holder), "");
    EXPECT_TRUE(layers.bg->visible());

    // The fallback covers "imported" without a picture, not this type: bg ends up empty although
    // the name is still Background003.
    KezMain::backgroundType = "somethingElse";
    BackgroundBuilder::build(layers);
    EXPECT_EQ(content(layers.bg), "");
}

TEST_F(Backgrounds, TheForegroundTakesNoTaps) {
    build("Background001", true, true);
    h.step();
    // The bench and the near bubbles lie over these points; the tap goes to the pet.
    EXPECT_EQ(h.objectAt(240, 760), pet);
    EXPECT_EQ(h.objectAt(20, 650), pet);
}

TEST_F(Backgrounds, BubblesDriftEachFrameAndJumpBackAtTheEndOfTheirPath) {
    auto anim = h.stage().addChild(std::make_shared<BackgroundAnim001>());
    auto b1 = anim->getChildByName("bubbles1");
    auto b2 = anim->getChildByName("bubbles2");
    auto b3 = anim->getChildByName("bubbles3");
    ASSERT_TRUE(b1 && b2 && b3);

    // Each frame first checks the position and then either jumps or moves. bubbles1 at -632 jumps
    // at once to -132; bubbles2 at -631.95 moves 0.3 to -632.25 and jumps a frame later.
    b1->setX(-632);
    b2->setX(-631.95);
    b3->setX(-300);
    b3->setY(478.05);
    h.step();
    EXPECT_DOUBLE_EQ(b1->x(), -132);
    EXPECT_NEAR(b2->x(), -632.25, 1e-9);
    EXPECT_NEAR(b3->x(), -299.9, 1e-9);
    EXPECT_NEAR(b3->y(), 477.95, 1e-9);
    h.step();
    EXPECT_NEAR(b1->x(), -132.1, 1e-9);
    EXPECT_DOUBLE_EQ(b2->x(), -132);
    EXPECT_DOUBLE_EQ(b3->x(), -900);
    EXPECT_DOUBLE_EQ(b3->y(), 1100);

    // The slow group, close to its end: one more step past it, then the jump.
    b1->setX(-631.95);
    h.step();
    EXPECT_NEAR(b1->x(), -632.05, 1e-9);
    h.step();
    EXPECT_DOUBLE_EQ(b1->x(), -132);
    // The drift comes from code that moves the children; the clip's own timeline stands still on
    // frame 1.
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_FALSE(anim->isPlaying());

    auto front = h.stage().addChild(std::make_shared<OverlayAnim001>());
    auto b4 = front->getChildByName("bubbles4");
    ASSERT_TRUE(b4);
    // bubbles4 runs to the right by 0.2 a frame: 2.9 becomes 3.1, the next frame jumps to -536,
    // and ten more end at -536 + 2 = -534.
    b4->setX(2.9);
    h.step();
    EXPECT_NEAR(b4->x(), 3.1, 1e-9);
    h.step();
    EXPECT_DOUBLE_EQ(b4->x(), -536);
    h.step(10);
    EXPECT_NEAR(b4->x(), -534, 1e-9);
}

TEST_F(Backgrounds, RemovedLayersStopAndLeaveTheirParent) {
    build("Background001", true, true);
    auto anim = std::dynamic_pointer_cast<BackgroundAnim001>(layers.animation->getChildAt(0));
    auto front = std::dynamic_pointer_cast<OverlayAnim001>(layers.overlayAnimation->getChildAt(0));
    ASSERT_TRUE(anim && front);
    // Fetched now because remove() empties the clip, after which getChildByName could no longer
    // find it.
    auto b1 = anim->getChildByName("bubbles1");
    const double x = b1->x();
    h.step(5);
    EXPECT_NEAR(b1->x(), x - 0.5, 1e-9);
    anim->remove();
    front->remove();
    EXPECT_EQ(anim->parent(), nullptr);
    EXPECT_EQ(anim->numChildren(), 0);
    EXPECT_EQ(layers.overlayAnimation->numChildren(), 0);
    h.stage().addChild(anim);  // even back on the stage it no longer drifts
    h.step(5);
    EXPECT_NEAR(b1->x(), x - 0.5, 1e-9);

    build("Background004", true, true);
    auto flies = std::dynamic_pointer_cast<BackgroundAnim004>(layers.animation->getChildAt(0));
    ASSERT_TRUE(flies);
    EXPECT_TRUE(flies->isPlaying());
    const int frames = flies->totalFrames();
    // With a single frame, the return from the last frame to frame 1 could not be told from
    // standing still.
    ASSERT_GT(frames, 1);
    h.step(frames);  // its first frame on the stage shows frame 1, so this reaches the last
    EXPECT_EQ(flies->currentFrame(), frames);
    h.step();
    EXPECT_EQ(flies->currentFrame(), 1);
    EXPECT_TRUE(flies->isPlaying());
    flies->remove();
    EXPECT_FALSE(flies->isPlaying());
    EXPECT_EQ(layers.animation->numChildren(), 0);
}

}  // namespace
