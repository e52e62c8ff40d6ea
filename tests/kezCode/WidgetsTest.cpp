/*
 * Tests the small shared display pieces one by one: buttons, fades, animated banners, overlays,
 * the clean-up helpers, the symbol library and an event that carries a value. Most tests add a
 * piece to a fresh headless stage, step it frame by frame or tap it, and then look at its parent,
 * frame, text or a Counter that listens for taps. Frame counts matter throughout, since several
 * pieces remove themselves at the end of their timeline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "reuse/BlockerForServiceBay.h"
#include "reuse/CornerOverlay.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/EventWithParam.h"
#include "reuse/GalleryThumbnailContainer.h"
#include "reuse/GameSymbols.h"
#include "reuse/HighScore.h"
#include "games/hiScoreStar_252.h"
#include "reuse/ImageLoader.h"
#include "reuse/LargeGalleryPic.h"
#include "reuse/LoadingOverlay.h"
#include "reuse/MiniButton.h"
#include "reuse/StandardOnOffBtn.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"
#include "headless/StageHarness.h"

namespace {

using display::MovieClip;
using display::Sprite;
using display::TextField;

// Counts the events of one type that reach an object.
struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// A null object or one that is not a text field gives a marker text, so a missing label fails the
// comparison instead of crashing the test.
std::string textOf(const std::shared_ptr<display::DisplayObject>& o) {
    auto tf = std::dynamic_pointer_cast<TextField>(o);
    return tf ? tf->text() : "<no text field>";
}

class Widgets : public ::testing::Test {
protected:
    headless::StageHarness h;
};

TEST_F(Widgets, InvisibleButtonCoversItsRectangleAndTakesTheTap) {
    auto btn = h.stage().addChild(std::make_shared<StdInvisBtn>(330, 515, 115, 100));
    EXPECT_DOUBLE_EQ(btn->x(), 330);
    EXPECT_NEAR(btn->width(), 115, 1e-9);
    EXPECT_NEAR(btn->height(), 100, 1e-9);
    auto c = std::make_shared<Counter>();
    btn->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    // The rectangle runs from (330, 515) to (445, 615). These two taps fall one pixel inside
    // opposite corners, which checks its position and its size together.
    h.tap(331, 516);
    h.tap(444, 614);
    h.tap(329, 516);  // just outside
    EXPECT_EQ(c->n, 2);
}

// A control drawn smaller than a fingertip, in a holder at half scale: padded, it answers taps
// over 40 x 40 design px round its art's centre, the tap naming the control itself; once padded
// it stays so, and a control as big as a fingertip keeps its own size.
TEST_F(Widgets, APaddedControlAnswersAFingertipRoundItsArt) {
    auto holder = h.stage().addChild(std::make_shared<Sprite>());
    holder->setScaleX(0.5);
    holder->setScaleY(0.5);
    auto control = std::make_shared<Sprite>();
    control->graphics().beginFill(0xFFFFFF, 1);
    control->graphics().drawRect(0, 0, 40, 20);  // 20 x 10 on the stage
    control->graphics().endFill();
    control->setX(200);
    control->setY(200);  // art from (100, 100) to (120, 110) on the stage
    holder->addChild(control);
    StdInvisBtn::padToFingertip(*control);
    // The repeat is on purpose: a second pad would make the child count below 2.
    StdInvisBtn::padToFingertip(*control);
    EXPECT_EQ(control->numChildren(), 1);
    const auto b = control->stageBounds();
    ASSERT_TRUE(b);
    // Stage measure: inside the half-scale holder the pad has to be 80 units wide to come out at
    // 40. Round the centre (110, 105) it covers x 90 to 130 and y 85 to 125, which is where the
    // three taps below are aimed.
    EXPECT_NEAR(b->width, 40, 1e-6);
    EXPECT_NEAR(b->height, 40, 1e-6);
    EXPECT_NEAR(b->left() + b->width / 2, 110, 1e-6);
    EXPECT_NEAR(b->top() + b->height / 2, 105, 1e-6);

    auto c = std::make_shared<Counter>();
    control->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    h.tap(91, 86);  // inside the pad's corners, off the art
    h.tap(129, 124);
    h.tap(89, 105);  // just beyond the pad
    EXPECT_EQ(c->n, 2);

    // At 50 x 60 both sides are already over 40, so padding must not change the bounds.
    auto big = std::make_shared<Sprite>();
    big->graphics().beginFill(0xFFFFFF, 1);
    big->graphics().drawRect(0, 0, 50, 60);
    big->graphics().endFill();
    h.stage().addChild(big);
    StdInvisBtn::padToFingertip(*big);
    EXPECT_NEAR(big->stageBounds()->width, 50, 1e-6);
    EXPECT_NEAR(big->stageBounds()->height, 60, 1e-6);
}

TEST_F(Widgets, FadesPlayOnceAndRemoveThemselves) {
    auto screen = h.stage().addChild(std::make_shared<Sprite>());
    // Gives the screen a child for the fade to lie on; without it the check of the top index would
    // prove nothing.
    screen->addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    auto in = screen->addChild(std::make_shared<StdFaderIn>());
    EXPECT_EQ(screen->getChildIndex(in), screen->numChildren() - 1);  // over all it lies on
    h.step(6);
    // Still there after six frames and gone after eight, so a change to the fade's length shows up
    // here.
    EXPECT_EQ(in->parent(), screen);
    h.step(2);
    EXPECT_FALSE(in->parent());
    EXPECT_FALSE(in->isPlaying());

    auto heard = std::make_shared<Counter>();
    screen->addEventListener(StdFaderOut::NEXT_FRAME, heard, &Counter::hear);
    // Built with false it fades and goes without sending NEXT_FRAME; built with true, further
    // down, it sends it once.
    auto quiet = screen->addChild(std::make_shared<StdFaderOut>(false));
    h.step(7);
    EXPECT_FALSE(quiet->parent());
    EXPECT_EQ(heard->n, 0);

    auto loud = screen->addChild(std::make_shared<StdFaderOut>(true));
    // The event must not come early: none after five frames, one after seven, when the fade has
    // also left the screen.
    h.step(5);
    EXPECT_EQ(heard->n, 0);
    h.step(2);
    EXPECT_EQ(heard->n, 1);
    EXPECT_FALSE(loud->parent());
    // Further frames would show a timeline that loops and sends the event again.
    h.step(10);
    EXPECT_EQ(heard->n, 1);
}

TEST_F(Widgets, CoinBonusWaitsOnItsFirstFrameThenRisesAndGoes) {
    auto coin = h.stage().addChild(std::make_shared<DataBitCoinBonus>());
    EXPECT_DOUBLE_EQ(coin->x(), 100);
    EXPECT_DOUBLE_EQ(coin->y(), 54);
    h.step(5);
    EXPECT_EQ(coin->currentFrame(), 1);
    // Frame 1 holds until it is told to play. From frame 2, 27 steps lead to 29, and the next one
    // reaches frame 30, where the coin removes itself.
    coin->gotoAndPlay(2);
    h.step(27);
    EXPECT_EQ(coin->currentFrame(), 29);
    h.step();
    EXPECT_FALSE(coin->parent());
    EXPECT_EQ(coin->numChildren(), 0);

    // Played without a parent it stops at the end and is left alone.
    auto loose = std::make_shared<DataBitCoinBonus>();
    loose->gotoAndStop(30);
    EXPECT_FALSE(loose->isPlaying());
}

TEST_F(Widgets, HighScoreShowsTheNumberOnlyFromFrame157) {
    auto banner = h.stage().addChild(std::make_shared<HighScore>(1234));
    // A lookup instead of a kept pointer, so each check reads the field that is on the stage at
    // that frame.
    const auto field = [&] { return h.find("score.hiScoreTF"); };
    ASSERT_TRUE(field());
    // The banner's two stars, each one nested clip that turns while the banner is shown.
    for (const char* side : {"banner.starLeft", "banner.starRight"}) {
        auto star = h.findAs<hiScoreStar_252>(side);
        ASSERT_TRUE(star) << side;
        ASSERT_EQ(star->numChildren(), 1) << side;
        EXPECT_TRUE(star->getChildAt(0)->asMovieClip()) << side;
    }
    h.step(10);
    EXPECT_GT(h.find("banner.starLeft")->asMovieClip()->getChildAt(0)->rotation(), 0);
    // The 10 steps before and these 146 make frame 156, the last one with an empty field.
    h.step(146);  // a clip shows frame n in the n-th frame after it is added
    EXPECT_EQ(banner->currentFrame(), 156);
    EXPECT_EQ(textOf(field()), "");
    h.step();
    EXPECT_EQ(banner->currentFrame(), 157);
    EXPECT_EQ(textOf(field()), "1234");
    // 157 + 202 = 359, the last frame on the stage; one more step takes the banner away.
    h.step(202);
    EXPECT_EQ(banner->currentFrame(), 359);
    EXPECT_EQ(textOf(field()), "1234");
    h.step();
    EXPECT_FALSE(banner->parent());

    auto fraction = h.stage().addChild(std::make_shared<HighScore>(12.5));
    // Jumps straight to the frame that writes the score, and shows that a fraction is not rounded.
    fraction->gotoAndStop(HighScore::SCORE_FRAME);
    EXPECT_EQ(textOf(headless::StageHarness::find(fraction, "score.hiScoreTF")), "12.5");
}

TEST_F(Widgets, LabelsOfButtonsAndTheLargePicture) {
    EXPECT_EQ(textOf(StandardOnOffBtn(97, 377, true).getChildByName("btnText")), "ON");
    EXPECT_EQ(textOf(StandardOnOffBtn(177, 377, false).getChildByName("btnText")), "OFF");

    MiniButton mini(60, 264, "<b>LOW</b>");
    EXPECT_DOUBLE_EQ(mini.x(), 60);
    // The tags of the label are read as markup, so they are not part of the text.
    EXPECT_EQ(textOf(mini.getChildByName("btnText")), "LOW");

    auto pic = h.stage().addChild(std::make_shared<LargeGalleryPic>());
    // Moves the picture down as a whole; the 198 in the taps' y below is this offset, and the 383
    // is the button's place within the picture.
    pic->setY(198);
    EXPECT_EQ(textOf(pic->getChildByName("shareBtnTF")), "SHARE");
    EXPECT_EQ(textOf(pic->getChildByName("closeBtnTF")), "CLOSE");
    ASSERT_TRUE(pic->postToFB && pic->closeBtn);
    // The buttons are the targets of their taps, so one listener can tell them by name.
    EXPECT_EQ(h.objectAt(255 + 55, 198 + 383 + 50), pic->postToFB);
    EXPECT_EQ(h.objectAt(122 + 55, 198 + 383 + 50), pic->closeBtn);
    EXPECT_EQ(h.objectAt(20, 20)->name(), "blocker");  // the blocker reaches y 3

    GalleryThumbnailContainer thumb;
    EXPECT_TRUE(thumb.getChildByName("holderMC"));
    BlockerForServiceBay bay;
    EXPECT_EQ(bay.name(), "blocker");
    EXPECT_NEAR(bay.width(), 480, 1e-9);
}

TEST_F(Widgets, CornerOverlayThatCatchesNoTapsLetsThemThrough) {
    auto tile = h.stage().addChild(std::make_shared<StdInvisBtn>(0, 0, 200, 200));
    auto c = std::make_shared<Counter>();
    tile->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    auto counter =
        h.stage().addChild(std::make_shared<CornerOverlay>(20, 20, "cornerCount1", false));
    EXPECT_EQ(counter->name(), "cornerCount1");
    h.tap(40, 35);  // on the badge's text
    EXPECT_EQ(c->n, 1);
    auto catching =
        h.stage().addChild(std::make_shared<CornerOverlay>(20, 20, "cornerOverlay", true));
    h.tap(40, 35);
    EXPECT_EQ(c->n, 1);
    // The hit may be the overlay or something inside it; contains accepts both.
    EXPECT_TRUE(catching->contains(h.objectAt(40, 35).get()));
}

TEST_F(Widgets, LoadingOverlayRestsWhileItsRingTurnsAndSwallowsTaps) {
    auto below = h.stage().addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    auto c = std::make_shared<Counter>();
    below->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    auto overlay = h.stage().addChild(std::make_shared<LoadingOverlay>(-14, -19));
    auto ring = overlay->getChildByNameAs<MovieClip>("loadAnim");
    ASSERT_TRUE(ring);
    h.step(3);
    // The overlay's own timeline stands still while the nested ring goes on; stopping both would
    // freeze the animation.
    EXPECT_FALSE(overlay->isPlaying());
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_GT(ring->currentFrame(), 1);
    h.tap(240, 400);
    EXPECT_EQ(c->n, 0);
    overlay->removeThis();
    EXPECT_FALSE(overlay->parent());
    // Removing the overlay also has to stop the ring, which this test still holds by its pointer.
    EXPECT_FALSE(ring->isPlaying());
    h.tap(240, 400);
    EXPECT_EQ(c->n, 1);
}

TEST_F(Widgets, CleanUpOfAScreenUnloadsItsPictureAndEmptiesEverything) {
    auto screen = h.stage().addChild(std::make_shared<MovieClip>());
    auto holder = screen->addChild(std::make_shared<Sprite>());
    auto loader = holder->addChild(std::make_shared<ImageLoader>());
    // The test keeps one reference of its own. A use count of 1 at the end then proves that loader
    // and bitmap have let go of the picture.
    auto pixels = std::make_shared<display::BitmapData>(4, 4, 0xFF00FF00u);
    loader->load(pixels);
    auto bitmap = loader->content();
    ASSERT_TRUE(bitmap);
    auto anim = holder->addChild(std::make_shared<DataBitCoinBonus>());
    anim->play();

    // Stops the clips while the tree is still whole; the removal that follows takes it apart, and
    // the walk could no longer reach them.
    DIYGCClass::properlyStopMCs(screen.get());
    EXPECT_FALSE(anim->isPlaying());  // found inside a plain holder as well
    DIYGCClass::properlyRemoveMCs(screen.get());
    EXPECT_FALSE(screen->parent());
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_FALSE(loader->content());
    // The test still holds the bitmap, so the picture has to be taken out of it: dropping the
    // bitmap from the tree would not release the pixels.
    EXPECT_FALSE(bitmap->bitmapData());
    EXPECT_EQ(pixels.use_count(), 1);  // the picture is no longer held by the screen

    // Again, or on a piece that never had a parent: nothing happens.
    DIYGCClass::properlyRemoveMCs(screen.get());
    DIYGCClass::stopRemoveNull(screen.get());
    auto loose = std::make_shared<Sprite>();
    loose->addChild(std::make_shared<Sprite>());
    DIYGCClass::properlyRemoveMCs(loose.get());
    EXPECT_EQ(loose->numChildren(), 0);
    // Null is accepted and does nothing.
    DIYGCClass::properlyRemoveMCs(nullptr);
}

// A piece that puts a child back whenever one is taken away.
struct Stubborn : Sprite {
    int refills = 0;
    // Runs while a child is being removed, so the list of children grows under the clean-up that
    // is emptying it.
    void refill(display::Event&) {
        ++refills;
        addChild(std::make_shared<Sprite>());
    }
};

TEST_F(Widgets, CleanUpEndsEvenWhenAPieceRefillsItself) {
    auto screen = h.stage().addChild(std::make_shared<Sprite>());
    auto stubborn = screen->addChild(std::make_shared<Stubborn>());
    for (int i = 0; i < 3; ++i) {
        auto kid = stubborn->addChild(std::make_shared<Sprite>());
        // The replacements made in refill() get no such listener. A clean-up that simply looped
        // until the piece was empty, or trusted a child count taken at the start, is what this
        // test puts under strain.
        kid->addEventListener(display::Event::REMOVED, stubborn, &Stubborn::refill);
    }
    DIYGCClass::properlyRemoveMCs(screen.get());
    // Proves that the refill did take place; otherwise the checks after it would pass without
    // testing anything.
    EXPECT_GT(stubborn->refills, 0);
    EXPECT_FALSE(screen->parent());
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(Widgets, SymbolsOfTheGamesClassesBuildObjectsOfTheClass) {
    auto& lib = GameSymbols::library();
    EXPECT_TRUE(std::dynamic_pointer_cast<StdInvisBtn>(lib.create("StdInvisBtn")));
    EXPECT_TRUE(std::dynamic_pointer_cast<LargeGalleryPic>(lib.create("LargeGalleryPic")));
    // Nested by name through the runtime's resolver as well.
    EXPECT_TRUE(std::dynamic_pointer_cast<StdFaderIn>(display::resolveSymbol("StdFaderIn")));
    // createPlain passes over the registered class, so the same symbol comes back as an ordinary
    // object.
    EXPECT_FALSE(std::dynamic_pointer_cast<StdFaderIn>(lib.createPlain("StdFaderIn")));
}

TEST(EventWithParam, CarriesItsValueThroughACopy) {
    EventWithParam e(EventWithParam::EVENT_WITH_PARAM, std::string("Core007"), true, true);
    // The copy comes back through a base pointer. The cast shows that it kept its full type, and
    // with it the value, which a copy of the plain event would lose.
    auto copy = std::dynamic_pointer_cast<EventWithParam>(e.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), "eventWithParam");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    // any_cast throws unless the stored type matches exactly, which is why the value goes in as a
    // std::string and not as a literal.
    EXPECT_EQ(std::any_cast<std::string>(copy->param), "Core007");
    // With the two flags left out, an event does not bubble; the value may be of another type,
    // here an int.
    EXPECT_FALSE(EventWithParam("x", 3).bubbles());
}

}  // namespace
