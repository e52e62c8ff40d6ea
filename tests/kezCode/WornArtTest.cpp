// What the pet wears is drawn from the same drawing as the item's store tile: a decal or a
// modification is the very art element of its tile on the pet at every stage it is worn at, and
// a colour's swatch shows the colours its layers paint the pet with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "KezMain.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Renderer.h"
#include "display/SvgShape.h"
#include "support/Colours.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "inventory/ItemTile.h"
#include "reuse/GameSymbols.h"
#include "storeItems/ItemTables.h"
#include "support/PlayThrough.h"

using display::MovieClip;
using display::SvgShape;

namespace {

using testsupport::hex;
using testsupport::mainColours;
using testsupport::tileThumb;

const std::vector<std::string> ALL_STAGES = {"larva", "young", "adult", "mature"};
const std::vector<std::string> FROM_YOUNG = {"young", "adult", "mature"};

// Where a family is worn: its slot, the stages it is worn at and the layers of the life-stage
// clip that show it.
struct Worn {
    std::string* slot;
    std::vector<std::string> stages;
    std::vector<std::string> layers;
};

const std::map<std::string, Worn>& wornFamilies() {
    static const std::map<std::string, Worn> m = {
        {"body decals", {&KezMain::bodyDecal, ALL_STAGES, {"body.decal"}}},
        {"body modifications", {&KezMain::bodyMod, FROM_YOUNG, {"body.mod"}}},
        {"head modifications", {&KezMain::headMod, FROM_YOUNG, {"head.headMod"}}},
        {"eye modifications", {&KezMain::eyeMod, FROM_YOUNG, {"head.eyeMod"}}},
        {"leg modifications",
         {&KezMain::legMod,
          {"adult", "mature"},
          {"legs.lLeg.mod", "legs.lLeg.foot.mod", "legs.rLeg.mod", "legs.rLeg.modSole"}}},
        {"wing modifications", {&KezMain::wingMod, {"mature"}, {"lWing.mod", "rWing.mod"}}},
        {"halo modifications", {&KezMain::haloMod, {"mature"}, {"halo.mod"}}},
    };
    return m;
}

// The drawings a layer shows on its current frame.
std::vector<std::shared_ptr<SvgShape>> drawingsOf(const display::DisplayObjectContainer& layer) {
    std::vector<std::shared_ptr<SvgShape>> out;
    for (int i = 0; i < layer.numChildren(); ++i)
        if (auto s = std::dynamic_pointer_cast<SvgShape>(layer.getChildAt(i))) out.push_back(s);
    return out;
}

class WornArtTest : public ::testing::Test {
protected:
    void SetUp() override { KezMain::resetRecordForTests(); }
    void TearDown() override { KezMain::resetRecordForTests(); }

    // The life-stage clip of the stage, its layers dressed from the slots as they are now.
    std::shared_ptr<MovieClip> pet(const std::string& stage) {
        KezMain::lifeStage = stage;
        auto clip = GameSymbols::library().createPlain("SVSynthMIV_" + stage);
        clip->stop();
        h.stage().removeChildren();
        h.stage().addChild(clip);
        h.step();
        return clip;
    }

    // Whether the layer at `path` shows the tile's own drawing of `ref`, and shows it.
    ::testing::AssertionResult wears(const std::shared_ptr<MovieClip>& clip,
                                     const std::string& path, const std::string& ref,
                                     const SvgShape& thumb) {
        auto layer = std::dynamic_pointer_cast<MovieClip>(headless::StageHarness::find(clip, path));
        if (!layer) return ::testing::AssertionFailure() << "no layer " << path;
        if (layer->currentLabel() != ref)
            return ::testing::AssertionFailure() << path << " rests on " << layer->currentLabel();
        for (const auto& d : drawingsOf(*layer))
            if (d->art() == thumb.art() && d->elementId() == thumb.elementId()) {
                if (!d->valid() || !testsupport::PlayThrough::isShown(*d))
                    return ::testing::AssertionFailure() << path << " hides " << ref;
                return ::testing::AssertionSuccess();
            }
        std::string shown;
        for (const auto& d : drawingsOf(*layer)) shown += " " + d->elementId();
        return ::testing::AssertionFailure()
               << path << " draws" << (shown.empty() ? " nothing" : shown)
               << ", not the tile's drawing " << thumb.elementId();
    }

    headless::FakeServices services;
    headless::StageHarness h;
};

TEST_F(WornArtTest, EveryDecalAndModificationIsWornAsItsTileDrawsItAtEveryStageItIsWornAt) {
    int items = 0;
    for (const auto& type : ItemTables::instance().types()) {
        auto fam = wornFamilies().find(type.family);
        if (fam == wornFamilies().end()) continue;
        SCOPED_TRACE(type.reference);
        ++items;
        auto thumb = tileThumb(type.reference);
        ASSERT_TRUE(thumb && thumb->valid());
        const Worn& worn = fam->second;
        *worn.slot = type.reference;
        for (const auto& stage : worn.stages) {
            auto clip = pet(stage);
            for (const auto& path : worn.layers)
                EXPECT_TRUE(wears(clip, path, type.reference, *thumb)) << stage;
        }
        *worn.slot = "Unmodified";
        if (!type.wingAlso) continue;
        // A decal made for wings shows on either wing of the mature pet, unmodified.
        KezMain::wingDecalLeft = KezMain::wingDecalRight = type.reference;
        auto clip = pet("mature");
        EXPECT_TRUE(wears(clip, "lWing.decal", type.reference, *thumb));
        EXPECT_TRUE(wears(clip, "rWing.decal", type.reference, *thumb));
        KezMain::wingDecalLeft = KezMain::wingDecalRight = "Unmodified";
    }
    EXPECT_EQ(items, 111 + 50);
}


bool near(uint32_t a, uint32_t b) { return testsupport::nearColour(a, b, 4); }

// The colours of `a`, but the outline ink, each found in `b`.
bool within(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool keepInk) {
    for (uint32_t c : a) {
        if (!keepInk && near(c, 0x0E141C)) continue;
        bool found = false;
        for (uint32_t d : b) found = found || near(c, d);
        if (!found) return false;
    }
    return true;
}

TEST_F(WornArtTest, EveryColourLayerPaintsThePetInTheColoursOfItsTilesSwatch) {
    // The layers each colour family paints, on every stage that has the part.
    const std::map<std::string, std::vector<std::string>> layers = {
        {"body colours",
         {"CosmeticBodyColour", "CosmeticHandColour", "CosmeticLegColour",
          "CosmeticBodyColourLegSole", "CosmeticBodyColourFlippers"}},
        {"head colours",
         {"CosmeticHeadColour", "CosmeticChargePanelColour", "CosmeticEarNubs01Colour1",
          "CosmeticEarNubs01Colour5", "CosmeticEarNubs01Colour9"}},
        {"wing colours",
         {"CosmeticWingColourLeft", "CosmeticWingColourRight", "CosmeticBodyColourFin"}},
        {"halo colours", {"CosmeticHaloColour"}},
    };
    display::Renderer renderer;
    int items = 0;
    for (const auto& type : ItemTables::instance().types()) {
        auto fam = layers.find(type.family);
        if (fam == layers.end()) continue;
        SCOPED_TRACE(type.reference);
        ++items;
        auto thumb = tileThumb(type.reference);
        ASSERT_TRUE(thumb && thumb->valid());
        // Inside the swatch, clear of its highlight and of the part's badge.
        display::BitmapData tile(160, 160);
        renderer.drawObject(*thumb, tile, display::Matrix{2, 0, 0, 2, 0, 0});
        const auto swatch = mainColours(tile, 68, 60, 88, 88);
        ASSERT_FALSE(swatch.empty());
        for (const auto& symbol : fam->second) {
            SCOPED_TRACE(symbol);
            auto layer = GameSymbols::library().createPlain(symbol);
            layer->gotoAndStop(type.reference);
            ASSERT_EQ(layer->currentLabel(), type.reference);
            const auto b = layer->boundsIn(layer.get());
            ASSERT_TRUE(b);
            const double k = 0.25;
            display::BitmapData worn(static_cast<int>(b->width * k) + 2,
                                     static_cast<int>(b->height * k) + 2);
            renderer.drawObject(*layer, worn,
                                display::Matrix{k, 0, 0, k, -b->left() * k, -b->top() * k});
            const auto painted = mainColours(worn, 0, 0, worn.width(), worn.height());
            // The outline ink of a layer (the halo's rim) is no colour of the item.
            EXPECT_TRUE(within(swatch, painted, true) && within(painted, swatch, false))
                << "the tile shows" << hex(swatch) << ", the pet wears" << hex(painted);
        }
    }
    EXPECT_EQ(items, 44);
}

TEST_F(WornArtTest, EveryEyeColourTintsTheEyesWithTheColourItsTileShows) {
    // The tile shows the item's tint (see the thumbnail tests); the pet's eyes take the entry of
    // the eye colour table for the worn reference.
    int items = 0;
    for (const auto& type : ItemTables::instance().types()) {
        if (!type.tint) continue;
        ++items;
        const auto& refs = KezMain::eyeColoursRefArray;
        const auto at = std::find(refs.begin(), refs.end(), type.reference);
        ASSERT_NE(at, refs.end()) << type.reference;
        EXPECT_EQ(static_cast<uint32_t>(KezMain::eyeColours[at - refs.begin()]), *type.tint)
            << type.reference;
    }
    EXPECT_EQ(items, 10);
}

}  // namespace
