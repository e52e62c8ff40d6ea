/*
 * Plays the workshop's decorate, modify and teach pages by taps on a new game, checking the pet's
 * state and what the pages draw. Each test starts its own PlayThrough and goes by the playroad
 * helpers, which open a page from the game screen and pass its help. Steps that later ones build
 * on are asserted, so a failed tap ends the test there, while values are only expected and let it
 * go on.
 */
#include <gtest/gtest.h>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/DisplayObjectContainer.h"
#include "playthrough/StoreRoad.h"
#include "playthrough/WorkshopRoad.h"
#include "support/PlayThrough.h"

namespace {

struct SlotCase {
    const char* holder;
    const char* fwd;
};

// The frame drawn behind a slot: the part just below its holder.
std::optional<display::Rectangle> frameOf(testsupport::PlayThrough& play, const char* holder) {
    // Goes by child order alone: a holder at index 4 of its page has its frame at index 3. A
    // holder that isn't found, has no parent or lies lowest gives nullopt.
    auto h = play.find(holder);
    auto* page = h && h->parentRaw() ? h->parentRaw() : nullptr;
    if (!page) return std::nullopt;
    const int i = page->getChildIndex(h);
    if (i < 1) return std::nullopt;
    return page->getChildAt(i - 1)->stageBounds();
}

TEST(DecoratePlay, BoughtCosmeticsAreWornFromTheirSlotsAndEverySlotShowsItsPicture) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    ASSERT_TRUE(playroad::openStore(play));
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "DECALS", "CosmeticBodyDecal001"));
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "EYE_COLOURS", "CosmeticEyeColour001"));
    // The workshop is opened by a button on the game screen, so the store has to be gone first.
    ASSERT_TRUE(playroad::closeStore(play));

    ASSERT_TRUE(playroad::openWorkshopPage(play, "DecoratePage"));
    ASSERT_TRUE(play.waitFor("choosyButtons"));
    play.shot("workshop1Decorate");
    // Nothing worn yet: every slot shows the empty-slot picture.
    for (const char* holder : {"haloItem", "headItem", "bodyItem", "wingItem", "bodyItemD",
                               "rWingItem", "lWingItem", "eyeItem"}) {
        auto frame = frameOf(play, holder);
        // Ends the test before an empty frame is dereferenced, and names the slot at fault.
        ASSERT_TRUE(frame) << holder;
        EXPECT_TRUE(playroad::showsPicture(play, holder, "Unmodified", *frame));
    }
    // With one decal and one eye colour bought, a single step forward from nothing worn reaches
    // each.
    ASSERT_TRUE(play.tapOn("choosyButtons.bodyDFwd"));
    ASSERT_TRUE(play.tapOn("choosyButtons.eyeCFwd"));
    EXPECT_EQ(KezMain::bodyDecal, "CosmeticBodyDecal001");
    EXPECT_EQ(KezMain::currentEyeColour, "CosmeticEyeColour001");
    EXPECT_TRUE(playroad::showsPicture(play, "bodyItemD", "CosmeticBodyDecal001",
                                       *frameOf(play, "bodyItemD")));
    EXPECT_TRUE(
        playroad::showsPicture(play, "eyeItem", "CosmeticEyeColour001", *frameOf(play, "eyeItem")));
    play.shot("workshop2DecorateWorn");
    // Round the ring: forward again is nothing worn.
    ASSERT_TRUE(play.tapOn("choosyButtons.bodyDFwd"));
    // One decal makes a ring of two stops, so the second tap is back at the start; buying another
    // decal above would change this.
    EXPECT_EQ(KezMain::bodyDecal, "Unmodified");
    EXPECT_TRUE(
        playroad::showsPicture(play, "bodyItemD", "Unmodified", *frameOf(play, "bodyItemD")));
    ASSERT_TRUE(play.tapOn("homeBtn"));
    EXPECT_TRUE(play.waitTappable("homePage.DecoratePage", 10));
}

TEST(ModifyPlay, ALarvaOwnsNoModificationsYetTheSlotsShowTheirPicturesAndTheNubsSwitch) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    ASSERT_TRUE(playroad::openWorkshopPage(play, "ModifyPage"));
    ASSERT_TRUE(play.waitFor("choosyButtons"));
    play.shot("workshop3Modify");
    for (const char* holder :
         {"haloItem", "headItem", "wingItem", "bodyItem", "eyeItem", "legItem"}) {
        auto frame = frameOf(play, holder);
        ASSERT_TRUE(frame) << holder;
        EXPECT_TRUE(playroad::showsPicture(play, holder, "Unmodified", *frame));
    }
    ASSERT_TRUE(play.tapOn("choosyButtons.headMFwd"));
    // With no head modification owned the ring has one stop, and forward stays on it.
    EXPECT_EQ(KezMain::headMod, "Unmodified");
    // Off comes before on, so that the second check shows the nubsOn button setting the flag and
    // not a value it already had.
    ASSERT_TRUE(play.tapOn("nubsOff"));
    EXPECT_FALSE(Kezmind::headNubsOn);
    ASSERT_TRUE(play.tapOn("nubsOn"));
    EXPECT_TRUE(Kezmind::headNubsOn);
}

TEST(TeachPlay, TheTeachPageOpensWithItsTextsAndLeadsHome) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    ASSERT_TRUE(playroad::openWorkshopPage(play, "TeachPage"));
    ASSERT_TRUE(play.waitFor("teachPageHeaderTF"));
    EXPECT_NE(play.textOf("teachPageHeaderTF"), "");
    EXPECT_NE(play.textOf("teachPageTipTF"), "");
    play.shot("workshop8Teach");
    ASSERT_TRUE(play.tapOn("homeBtn"));
    // The home page must take taps again before the workshop is closed from it.
    ASSERT_TRUE(play.waitTappable("homePage.TeachPage", 10));
    play.shot("workshop0Home");
    EXPECT_TRUE(playroad::closeWorkshop(play));
}

}  // namespace
