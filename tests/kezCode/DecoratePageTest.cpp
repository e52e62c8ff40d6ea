/*
 * Opens the decorate and modify pages in a headless workshop, taps their arrows at page
 * coordinates and checks three results together: the worn reference in the KezMain slot, the item
 * in the page's holder and the Kezmind cosmetics lists. References are put into
 * KezMain::workshopInventory with own() and slots are set before a page is opened, because the
 * opening page takes its start position from what is worn. The slots and lists are static, so they
 * keep their values when a page closes, and several tests rely on this when they open a second
 * page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IGM/workshop/DecoratePage.h"
#include "IGM/workshop/ModifyPage.h"
#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "storeItems/StoreItem.h"
#include "support/WorkshopPageTest.h"

namespace {

using Refs = std::vector<std::string>;

// A decorate or modify page opened in a workshop inside a stand-in game screen.
class CosmeticPagesTest : public testsupport::WorkshopPageTest {
protected:
    void SetUp() override { openWorkshop(Pet::None); }
    // Appends in the given order, and that order is the order in which the arrows walk. The three
    // indices choose the list behind a slot, for example 0, 1, 0 for the head colour and 1, 5, 1
    // for the leg modification. The entry is dereferenced directly, so the indices must name an
    // existing list.
    void own(int a, int b, int c, const Refs& refs) {
        auto& list = *KezMain::workshopInventory[a][b][c];
        list.insert(list.end(), refs.begin(), refs.end());
    }
    template <class Page>
    std::shared_ptr<Page> open() {
        return openPage<Page>();
    }
    // A tap on a 45 x 45 arrow or another control given in page coordinates.
    void tapPage(double x, double y) { h.tap(20 + x + 20, 20 + y + 20); }
    static std::string shownIn(const std::shared_ptr<display::DisplayObjectContainer>& page,
                               const std::string& holder) {
        auto box = page->getChildByNameAs<display::DisplayObjectContainer>(holder);
        if (!box || box->numChildren() != 1) return "<none>";
        auto item = std::dynamic_pointer_cast<StoreItem>(box->getChildAt(0));
        return item ? item->getReference() : "<not an item>";
    }
};

// With two items the ring has three stops. Forward from nothing worn gives index 0, index 1,
// Unmodified and index 0 again. The items are added as 002 then 001, so the walk shows inventory
// order and not sorted order.
TEST_F(CosmeticPagesTest, ArrowsWalkTheRingOfOwnedItemsWithUnmodifiedBetweenTheEnds) {
    own(0, 1, 0, {"CosmeticHeadColour002", "CosmeticHeadColour001"});
    auto page = open<DecoratePage>();
    Refs forward, back;
    for (int i = 0; i < 4; ++i) {
        tapPage(130, 322);
        forward.push_back(KezMain::headColour);
    }
    EXPECT_EQ(forward, (Refs{"CosmeticHeadColour002", "CosmeticHeadColour001", "Unmodified",
                             "CosmeticHeadColour002"}));
    EXPECT_EQ(shownIn(page, "headItem"), "CosmeticHeadColour002");
    // Worn at once: the simulation's larva list carries the head colour.
    EXPECT_EQ(Kezmind::currentCosmeticsArrayLarva[1], "CosmeticHeadColour002");
    // The forward walk ended on 002. The slot is cleared before the page is reopened so that the
    // backward walk also starts from nothing, where one step back lands on the last item, 001.
    KezMain::headColour = "Unmodified";
    page->closeThis();
    page = open<DecoratePage>();
    for (int i = 0; i < 4; ++i) {
        tapPage(13, 322);
        back.push_back(KezMain::headColour);
    }
    EXPECT_EQ(back, (Refs{"CosmeticHeadColour001", "CosmeticHeadColour002", "Unmodified",
                          "CosmeticHeadColour001"}));
}

TEST_F(CosmeticPagesTest, ASlotWithNothingOwnedStaysUnmodifiedButStillRefreshes) {
    auto page = open<DecoratePage>();
    // A one-entry list is planted so that a rebuild can be seen: the slot stays Unmodified either
    // way, but the rebuilt list has 13 entries.
    Kezmind::currentCosmeticsArrayMature = {"stale"};
    tapPage(130, 217);  // halo colour forward
    tapPage(13, 217);   // and back
    EXPECT_EQ(KezMain::haloColour, "Unmodified");
    EXPECT_EQ(shownIn(page, "haloItem"), "Unmodified");
    EXPECT_EQ(Kezmind::currentCosmeticsArrayMature.size(), 13u);
    // A tap on the group between the arrows changes nothing and still refreshes.
    Kezmind::currentCosmeticsArrayMature = {"stale"};
    tapPage(80, 250);
    // The planted entry is still alone here, so a tap at this point, unlike one on an arrow, does
    // not rebuild the list.
    EXPECT_EQ(Kezmind::currentCosmeticsArrayMature.size(), 1u);
}

// The wings walk their own list of two decals, not the body's list of three: the worn 002 is at
// index 0 there, while it would be at index 1 among the body decals. A bare slot starts at -1.
TEST_F(CosmeticPagesTest, WingDecalSlotsStartAtTheWornDecalAndCycleApart) {
    own(0, 2, 1, {"CosmeticBodyDecal001", "CosmeticBodyDecal002", "CosmeticBodyDecal003"});
    own(0, 3, 1, {"CosmeticBodyDecal002", "CosmeticBodyDecal003"});
    KezMain::wingDecalRight = "CosmeticBodyDecal002";
    auto page = open<DecoratePage>();
    EXPECT_EQ(page->startIndexRWingDecal, 0);
    EXPECT_EQ(page->startIndexLWingDecal, -1);
    EXPECT_EQ(shownIn(page, "rWingItem"), "CosmeticBodyDecal002");
    tapPage(384, 427);
    EXPECT_EQ(KezMain::wingDecalRight, "CosmeticBodyDecal003");
    tapPage(384, 427);
    EXPECT_EQ(KezMain::wingDecalRight, "Unmodified");
    // Both right-hand steps, 002 to 003 and 003 to Unmodified, must leave the left wing alone,
    // although the two slots share one inventory list.
    EXPECT_EQ(KezMain::wingDecalLeft, "Unmodified");
    tapPage(268, 322);  // left wing back from nothing: the last wing decal
    EXPECT_EQ(KezMain::wingDecalLeft, "CosmeticBodyDecal003");
    EXPECT_EQ(KezMain::bodyDecal, "Unmodified");
}

TEST_F(CosmeticPagesTest, EyeColourSetsTheTintAndIsNeverCountedByTheSimulation) {
    own(0, 4, 0, {"CosmeticEyeColour009"});
    // A colour that neither step produces, so both later values must have been written by the
    // taps.
    KezMain::eyeColour = 0x123456;
    auto page = open<DecoratePage>();
    tapPage(384, 217);
    EXPECT_EQ(KezMain::currentEyeColour, "CosmeticEyeColour009");
    EXPECT_EQ(KezMain::eyeColour, 0xFFFFFF);
    EXPECT_EQ(page->eyeTint, 9);
    tapPage(384, 217);
    EXPECT_EQ(KezMain::currentEyeColour, "Unmodified");
    EXPECT_EQ(KezMain::eyeColour, 0x33ACCD);
    for (const auto* list :
         {&Kezmind::currentCosmeticsArrayLarva, &Kezmind::currentCosmeticsArrayYoung,
          &Kezmind::currentCosmeticsArrayAdult, &Kezmind::currentCosmeticsArrayMature})
        for (const auto& worn : *list) EXPECT_EQ(worn.find("EyeColour"), std::string::npos);
}

// Two forward taps wear the item at index 1. The reopened page must start at that index, so one
// step back gives 001; a start at -1 would give 002, the last item.
TEST_F(CosmeticPagesTest, HomeKeepsTheChangesAndTheNextOpeningStartsAtTheWornItem) {
    own(0, 0, 0, {"CosmeticHaloColour001", "CosmeticHaloColour002"});
    KezMain::lifeStage = "larva";
    auto tf = [](const std::shared_ptr<display::DisplayObjectContainer>& p, const char* n) {
        auto t = p->getChildByNameAs<display::TextField>(n);
        return t ? t->text() : "<none>";
    };
    auto page = open<DecoratePage>();
    EXPECT_EQ(tf(page, "decoratePageHeaderTF"), "DECORATE YOUR MIV");
    EXPECT_EQ(tf(page, "eyeColourTF"), "Eye Colour >");
    tapPage(130, 217);
    tapPage(130, 217);
    EXPECT_EQ(KezMain::haloColour, "CosmeticHaloColour002");
    tapPage(345, 109);  // HOME
    EXPECT_TRUE(workshop->homePage()->visible());
    EXPECT_EQ(KezMain::haloColour, "CosmeticHaloColour002");
    page = open<DecoratePage>();
    EXPECT_EQ(page->startIndexHalo, 1);
    tapPage(13, 217);
    EXPECT_EQ(KezMain::haloColour, "CosmeticHaloColour001");
}

TEST_F(CosmeticPagesTest, ModifySlotsCycleAndTheNubSwitchFollowsHeadNubsOn) {
    own(1, 5, 1, {"CosmeticLegMod001"});
    // Set before the page opens, because the switch takes its first label from this flag.
    Kezmind::headNubsOn = false;
    auto page = open<ModifyPage>();
    EXPECT_EQ(page->nubsToggle()->currentLabel(), "nubsOff");
    auto tf = page->nubsToggle()->getChildByNameAs<display::TextField>("modsOnTF");
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "ON");
    tapPage(384, 427);  // leg mod forward
    EXPECT_EQ(KezMain::legMod, "CosmeticLegMod001");
    EXPECT_EQ(shownIn(page, "legItem"), "CosmeticLegMod001");
    // Entry 4 of the adult list carries the leg modification.
    EXPECT_EQ(Kezmind::currentCosmeticsArrayAdult[4], "CosmeticLegMod001");
    tapPage(13, 217);  // eye mod with nothing owned
    EXPECT_EQ(KezMain::eyeMod, "Unmodified");
    // The first 20 is the page's offset on the stage, 105 and 535 place the button in the page,
    // and the last 50 and 20 move the tap inside it.
    h.tap(20 + 105 + 50, 20 + 535 + 20);  // ON
    EXPECT_TRUE(Kezmind::headNubsOn);
    EXPECT_EQ(page->nubsToggle()->currentLabel(), "nubsOn");
    h.tap(20 + 105 + 50, 20 + 535 + 20);  // ON again changes nothing
    EXPECT_EQ(page->nubsToggle()->currentLabel(), "nubsOn");
    h.tap(20 + 235 + 50, 20 + 535 + 20);  // OFF
    EXPECT_FALSE(Kezmind::headNubsOn);
    EXPECT_EQ(page->nubsToggle()->currentLabel(), "nubsOff");
}

}  // namespace
