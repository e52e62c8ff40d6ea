#include <gtest/gtest.h>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "playthrough/StoreRoad.h"
#include "support/PlayThrough.h"

namespace {

constexpr double MINUTE = 60000;

// Opens the charger from the game screen and waits, up to `maxFrames`, for the pet to sit down
// for its charge, when a tap on its monitor opens the drawer.
::testing::AssertionResult openChargerForCharge(testsupport::PlayThrough& play, int maxFrames) {
    if (auto r = play.tapOn("gameScreen.holderBTNs.chargerBTN"); !r) return r;
    if (auto r = play.closeHelp(); !r) return r;
    if (auto r = play.waitFor("charger"); !r) return r;
    return play.waitUntil(
        [&] {
            auto m = play.find("chargerAnimation.chargeMonitor");
            return m && m->hasEventListener(display::MouseEvent::CLICK);
        },
        "the pet waiting to be charged", maxFrames);
}

// Where the monitor's frame is drawn (its first part; the bar lies over it).
std::optional<display::Rectangle> monitorFrame(testsupport::PlayThrough& play) {
    auto monitor = play.find("head.chargeMonitor");
    auto* c = monitor ? monitor->asContainer() : nullptr;
    if (!c || c->numChildren() == 0) return std::nullopt;
    return c->getChildAt(0)->stageBounds();
}

// The meter's bar stands inside its monitor, from the monitor's bottom up to the charge.
void expectMeterInsideMonitor(testsupport::PlayThrough& play, const char* when) {
    auto bar = play.boundsOf("head.chargeMonitor.chargeBar");
    auto frame = monitorFrame(play);
    ASSERT_TRUE(bar && frame) << when;
    EXPECT_GE(bar->y, frame->y) << when;
    EXPECT_LE(bar->y + bar->height, frame->y + frame->height) << when;
    EXPECT_GE(bar->x, frame->x) << when;
    EXPECT_LE(bar->x + bar->width, frame->x + frame->width) << when;
}

TEST(ChargerPlay, TheMeterFallsInsideItsMonitorAndABatteryDraggedInRaisesIt) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    auto full = play.boundsOf("head.chargeMonitor.chargeBar");
    ASSERT_TRUE(full);
    // The pet bobs: the bar is measured against its monitor.
    const auto gapBelow = [&] {
        auto bar = play.boundsOf("head.chargeMonitor.chargeBar");
        auto frame = monitorFrame(play);
        return frame->y + frame->height - (bar->y + bar->height);
    };
    const double fullGap = gapBelow();
    expectMeterInsideMonitor(play, "full");
    // Ten minutes later the pet has used a good part of its charge.
    play.skipTime(10 * MINUTE, 1000);
    const double before = Kezmind::getChargePercentage(false);
    ASSERT_LT(before, 0.4);
    auto low = play.boundsOf("head.chargeMonitor.chargeBar");
    ASSERT_TRUE(low);
    expectMeterInsideMonitor(play, "ten minutes later");
    EXPECT_LT(low->height, full->height * 0.85);
    // It shrinks towards the bottom of the monitor.
    EXPECT_NEAR(gapBelow(), fullGap, 0.5);
    play.shot("charger1Low");
    // Batteries come from the store.
    ASSERT_TRUE(playroad::openStore(play));
    ASSERT_TRUE(playroad::buy(play, "ConsumablesPage", "BATTERY_CELLS", "Battery01", 2));
    ASSERT_TRUE(playroad::closeStore(play));

    // A tap on the pet's monitor opens its drawer; a battery of the new game goes in.
    ASSERT_TRUE(openChargerForCharge(play, 120));
    play.shot("charger2Opened");
    ASSERT_TRUE(play.tapOn("chargerAnimation.chargeMonitor"));
    ASSERT_TRUE(play.waitUntil(
        [&] {
            auto t = play.findAs<display::MovieClip>("charger.hitTester");
            return t && t->currentFrame() > 1;
        },
        "the drawer opening", 120));
    play.shot("charger3DrawerOpen");
    ASSERT_FALSE(KezMain::consumableInventory[0]->empty());
    const std::string battery = KezMain::consumableInventory[0]->front();
    ASSERT_TRUE(play.dragOnto(battery + ".dragItemB", "charger.hitTester"));
    EXPECT_TRUE(play.messages().empty()) << play.messages().front();
    EXPECT_GT(Kezmind::getChargePercentage(false), before);
    play.frames(5);
    play.shot("charger4BatteryIn");
    ASSERT_TRUE(play.tapOn("charger.closeBtn"));
    ASSERT_TRUE(play.waitGone("charger", 600));
    play.frames(30);
    auto after = play.boundsOf("head.chargeMonitor.chargeBar");
    ASSERT_TRUE(after);
    EXPECT_GT(after->height, low->height);
    expectMeterInsideMonitor(play, "charged");
    play.shot("charger5Charged");
}

// From a full drawer to nearly flat, the bar stands on the monitor's floor at the height of the
// charge.
TEST(ChargerPlay, TheMeterStaysInsideItsMonitorAtEveryCharge) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    // A new pet starts half full.
    const double full = Kezmind::currentCharge / Kezmind::getChargePercentage(false);
    std::optional<double> fullHeight;
    for (double fraction : {1.0, 0.75, 0.4, 0.1}) {
        SCOPED_TRACE(fraction);
        ASSERT_TRUE(play.returnWith(
            [&] { Kezmind::currentCharge = static_cast<kez::Int>(full * fraction); }));
        expectMeterInsideMonitor(play, "as drawn");
        auto bar = play.boundsOf("head.chargeMonitor.chargeBar");
        ASSERT_TRUE(bar);
        if (!fullHeight) fullHeight = bar->height;
        EXPECT_NEAR(bar->height, *fullHeight * Kezmind::getChargePercentage(false), 1.5);
    }
}

// The drawer opens with a tap on the pet's small charge monitor: a fingertip beside the drawn
// monitor, on the front of the body, still reaches it.
TEST(ChargerPlay, TheMonitorTakesAFingertipTap) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    play.skipTime(10 * MINUTE, 1000);  // a pet low enough to want its charge
    ASSERT_TRUE(openChargerForCharge(play, 600));
    auto monitor = play.find("chargerAnimation.chargeMonitor");
    auto* c = monitor ? monitor->asContainer() : nullptr;
    ASSERT_TRUE(c && c->numChildren() > 0);
    const auto drawn = c->getChildAt(0)->stageBounds();
    ASSERT_TRUE(drawn);
    const double cx = drawn->x + drawn->width / 2, cy = drawn->y + drawn->height / 2;
    for (const auto& [dx, dy] : {std::pair{-20.0, 0.0}, {20.0, 0.0}, {0.0, -14.0}, {0.0, 14.0}})
        EXPECT_TRUE(play.lands(cx + dx, cy + dy, *monitor)) << dx << ", " << dy;
}

}  // namespace
