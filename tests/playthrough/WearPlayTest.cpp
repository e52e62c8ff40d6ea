// What the player buys is what the pet wears: for each kind of cosmetic a player buys an item in
// the store, puts it on in the workshop and finds the pet drawn with its tile's own drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Renderer.h"
#include "display/SvgShape.h"
#include "support/Colours.h"
#include "inventory/ItemTile.h"
#include "playthrough/StoreRoad.h"
#include "playthrough/WorkshopRoad.h"
#include "support/PlayThrough.h"

using display::SvgShape;

namespace {

using testsupport::hex;
using testsupport::tileThumb;

std::shared_ptr<display::DisplayObject> petPart(testsupport::PlayThrough& play,
                                                const std::string& path) {
    auto miv = play.shownOfKind<Miv>();
    auto body = miv ? miv->mivElements() : nullptr;
    return body ? testsupport::PlayThrough::findIn(body, path) : nullptr;
}

// The layer of the pet at `path` draws the tile's own drawing of `ref`, and the pet on the
// screen shows that drawing: much of it is seen (the pet's own front, its hands, battery drawer
// and charge monitor, may lie over the rest), and wherever the layer changes the screen, the
// screen has the pixels of the tile's drawing put where the layer puts its drawing.
::testing::AssertionResult drawnAsItsTile(testsupport::PlayThrough& play, const std::string& path,
                                          const std::string& ref) {
    auto layer = std::dynamic_pointer_cast<display::MovieClip>(petPart(play, path));
    if (!layer) return ::testing::AssertionFailure() << "the pet has no " << path;
    if (layer->currentLabel() != ref)
        return ::testing::AssertionFailure() << path << " wears " << layer->currentLabel();
    auto thumb = tileThumb(ref);
    if (!thumb) return ::testing::AssertionFailure() << ref << " has no tile";
    std::shared_ptr<SvgShape> worn;
    for (int i = 0; i < layer->numChildren(); ++i)
        if (auto s = std::dynamic_pointer_cast<SvgShape>(layer->getChildAt(i)))
            if (s->art() == thumb->art() && s->elementId() == thumb->elementId()) worn = s;
    if (!worn)
        return ::testing::AssertionFailure() << path << " does not draw " << ref << "'s tile";
    const auto screen = play.render();
    layer->setVisible(false);
    const auto bare = play.render();
    layer->setVisible(true);
    display::BitmapData alone(screen.width(), screen.height());
    const double k = screen.width() / 480.0;
    display::Matrix toPixels{k, 0, 0, k, 0, 0};
    display::Renderer().drawObject(*thumb, alone, toPixels * worn->concatenatedMatrix());
    // Pixels inside flat parts of the drawing: along its edges and lines the screen's picture,
    // drawn once at its scale and placed, may blend a little differently.
    const auto flat = [](const display::BitmapData& b, int x, int y) {
        const uint32_t p = b.getPixel32(x, y);
        if (p >> 24 != 0xFF) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint32_t q = b.getPixel32(x + dx, y + dy);
                if (q >> 24 != 0xFF || !testsupport::nearColour(p, q, 12)) return false;
            }
        return true;
    };
    int solid = 0, seen = 0, same = 0;
    for (int y = 1; y + 1 < alone.height(); ++y)
        for (int x = 1; x + 1 < alone.width(); ++x) {
            if (!flat(alone, x, y)) continue;
            const uint32_t p = alone.getPixel32(x, y);
            ++solid;
            // Seen: the layer changes the screen there, away from the edges of what covers it.
            const uint32_t s = screen.getPixel32(x, y);
            if (s == bare.getPixel32(x, y) || !flat(screen, x, y)) continue;
            ++seen;
            same += testsupport::nearColour(p, s, 12);
        }
    // A skirt on a mature pet shows about two fifths of itself between the hands, below the
    // drawer; nothing worn is hidden more than that.
    if (seen < 60 || seen < solid * 0.3)
        return ::testing::AssertionFailure() << path << " shows " << ref << " on " << seen
                                             << " of its " << solid << " pixels only";
    if (same < seen * 0.95)
        return ::testing::AssertionFailure() << path << ": " << same << " of " << seen
                                             << " pixels shown are " << ref << "'s drawing";
    return ::testing::AssertionSuccess();
}

// Colours that cover at least a tenth of the solid pixels of an area of a picture.
std::vector<uint32_t> mainColours(const display::BitmapData& b, const display::Rectangle& r) {
    return testsupport::mainColours(b, int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height));
}

// The colours of a colour item's swatch, inside its drop, clear of the highlight and badge.
std::vector<uint32_t> swatchColours(const std::string& ref) {
    display::BitmapData tile(160, 160);
    display::Renderer().drawObject(*tileThumb(ref), tile, display::Matrix{2, 0, 0, 2, 0, 0});
    return mainColours(tile, {68, 60, 20, 28});
}

// Every colour of the swatch is among the main colours drawn in an area of the pet's part, given
// in the part's own units (clear of its outline, its shine and what lies on it).
::testing::AssertionResult paintedAsItsTile(testsupport::PlayThrough& play, const std::string& path,
                                            const std::string& ref,
                                            const display::Rectangle& area) {
    auto part = petPart(play, path);
    if (!part || !part->onStage())
        return ::testing::AssertionFailure() << "the pet has no " << path;
    const auto screen = play.render();
    const double k = screen.width() / 480.0;
    const auto b =
        (display::Matrix{k, 0, 0, k, 0, 0} * part->concatenatedMatrix()).transformBounds(area);
    const auto painted = mainColours(screen, b);
    const auto swatch = swatchColours(ref);
    for (uint32_t c : swatch) {
        bool found = false;
        for (uint32_t d : painted) found = found || testsupport::nearColour(c, d, 4);
        if (!found)
            return ::testing::AssertionFailure() << path << " is painted" << hex(painted) << ", "
                                                 << ref << "'s tile shows" << hex(swatch);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult wearFromPage(testsupport::PlayThrough& play, const std::string& page,
                                        const std::vector<std::string>& arrows) {
    auto r = playroad::openWorkshopPage(play, page);
    if (!r) return r;
    r = play.waitFor("choosyButtons");
    if (!r) return r;
    for (const auto& arrow : arrows) {
        r = play.tapOn("choosyButtons." + arrow);
        if (!r) return r;
    }
    r = play.tapOn("homeBtn");
    if (!r) return r;
    r = play.waitTappable("homePage." + page, 10);
    if (!r) return r;
    r = playroad::closeWorkshop(play);
    if (!r) return r;
    play.frames(5);
    return ::testing::AssertionSuccess();
}

TEST(WearPlay, BoughtDecalsAreWornOnTheBodyAndLaterOnTheWingsAsTheirTilesDrawThem) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    ASSERT_TRUE(playroad::openStore(play));
    // A decal for the body only, and one made for the wings too.
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "DECALS", "CosmeticBodyDecal002"));
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "DECALS", "CosmeticBodyDecal001"));
    ASSERT_TRUE(playroad::closeStore(play));
    ASSERT_TRUE(wearFromPage(play, "DecoratePage", {"bodyDFwd"}));
    EXPECT_EQ(KezMain::bodyDecal, "CosmeticBodyDecal002");
    play.shot("wear1Decal");
    EXPECT_TRUE(drawnAsItsTile(play, "body.decal", "CosmeticBodyDecal002"));

    // Days later the pet has its wings, and the wing decal goes on both.
    ASSERT_TRUE(play.returnWith([] { KezMain::lifeStage = Kezmind::myLifeStage = "mature"; }));
    ASSERT_TRUE(wearFromPage(play, "DecoratePage", {"lWingDFwd", "rWingDFwd"}));
    EXPECT_EQ(KezMain::wingDecalLeft, "CosmeticBodyDecal001");
    EXPECT_EQ(KezMain::wingDecalRight, "CosmeticBodyDecal001");
    play.shot("wear1WingDecals");
    EXPECT_TRUE(drawnAsItsTile(play, "body.decal", "CosmeticBodyDecal002"));
    EXPECT_TRUE(drawnAsItsTile(play, "lWing.decal", "CosmeticBodyDecal001"));
    EXPECT_TRUE(drawnAsItsTile(play, "rWing.decal", "CosmeticBodyDecal001"));
}

TEST(WearPlay, BoughtColoursPaintThePetInTheColoursOfTheirTiles) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    ASSERT_TRUE(play.returnWith([] { WalletController::updateDataBits(20000, true, true); }));
    ASSERT_TRUE(playroad::openStore(play));
    // Stripes on the body, a plain colour on the head, and eyes of another colour.
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "BODY_COLOURS", "CosmeticBodyColour009"));
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "HEAD_COLOURS", "CosmeticHeadColour006"));
    ASSERT_TRUE(playroad::buy(play, "CosmeticsPage", "EYE_COLOURS", "CosmeticEyeColour005"));
    ASSERT_TRUE(playroad::closeStore(play));
    ASSERT_TRUE(wearFromPage(play, "DecoratePage", {"bodyCFwd", "headCFwd", "eyeCFwd"}));
    EXPECT_EQ(KezMain::bodyColour, "CosmeticBodyColour009");
    EXPECT_EQ(KezMain::headColour, "CosmeticHeadColour006");
    play.shot("wear2Colours");
    // The body's upper right, clear of the decal, the drawer and the monitor; the head's left
    // side, beside its face screen.
    EXPECT_TRUE(paintedAsItsTile(play, "body.tint", "CosmeticBodyColour009", {40, -140, 120, 100}));
    EXPECT_TRUE(paintedAsItsTile(play, "head.tint", "CosmeticHeadColour006", {-275, -80, 45, 160}));
    // The eyes shine in the colour of the tile's eyes.
    auto eyes = petPart(play, "head.eyes.eyeState.eyeInstance");
    ASSERT_TRUE(eyes);
    const auto screen = play.render();
    const auto b = eyes->stageBounds();
    ASSERT_TRUE(b);
    const double k = screen.width() / 480.0;
    const auto shining = mainColours(screen, {b->x * k, b->y * k, b->width * k, b->height * k});
    display::BitmapData tile(80, 80);
    display::Renderer().drawObject(*tileThumb("CosmeticEyeColour005"), tile);
    const uint32_t tileEye = tile.getPixel32(31, 42) & 0xFFFFFF;
    bool found = false;
    for (uint32_t c : shining) found = found || testsupport::nearColour(c, tileEye, 4);
    EXPECT_TRUE(found) << "the eyes show" << hex(shining) << ", the tile" << hex({tileEye});
}

TEST(WearPlay, BoughtModificationsAreWornOnThePetAsTheirTilesDrawThem) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    // Days of play later the pet has grown up and the player has saved up.
    ASSERT_TRUE(play.returnWith([] {
        KezMain::lifeStage = Kezmind::myLifeStage = "mature";
        WalletController::updateDataBits(200000, true, true);
    }));
    ASSERT_TRUE(playroad::openStore(play));
    ASSERT_TRUE(playroad::buy(play, "ModificationsPage", "BODY_MODS", "CosmeticBodyMod005"));
    ASSERT_TRUE(playroad::buy(play, "ModificationsPage", "HEAD_MODS", "CosmeticHeadMod002"));
    ASSERT_TRUE(playroad::buy(play, "ModificationsPage", "WING_MODS", "CosmeticWingMod003"));
    ASSERT_TRUE(playroad::buy(play, "ModificationsPage", "HALO_MODS", "CosmeticHaloMod001"));
    ASSERT_TRUE(playroad::closeStore(play));
    ASSERT_TRUE(wearFromPage(play, "ModifyPage", {"bodyMFwd", "headMFwd", "wingMFwd", "haloMFwd"}));
    EXPECT_EQ(KezMain::bodyMod, "CosmeticBodyMod005");
    EXPECT_EQ(KezMain::wingMod, "CosmeticWingMod003");
    play.shot("wear3Modifications");
    for (const auto& [path, ref] :
         std::vector<std::pair<std::string, std::string>>{{"body.mod", "CosmeticBodyMod005"},
                                                          {"head.headMod", "CosmeticHeadMod002"},
                                                          {"lWing.mod", "CosmeticWingMod003"},
                                                          {"rWing.mod", "CosmeticWingMod003"},
                                                          {"halo.mod", "CosmeticHaloMod001"}})
        EXPECT_TRUE(drawnAsItsTile(play, path, ref));
}

}  // namespace
