/*
 * Checks that each poke asks the vibration service for one 500 ms pulse and that a device without
 * vibration gets none.
 */
#include <gtest/gtest.h>

#include "controllers/VibeController.h"
#include "platform/Services.h"
#include "headless/FakeServices.h"

namespace {

TEST(VibeController, HoldingThePetKeepsRenewingHalfSecondPulses) {
    headless::FakeServices fakes;
    for (int step = 0; step < 40; ++step) VibeController::pokeViberate();  // 2 s of 50 ms steps
    EXPECT_EQ(fakes.vibration->pulses, std::vector<int>(40, 500));
}

TEST(VibeController, DeviceWithoutVibrationIsLeftAlone) {
    headless::FakeServices fakes;
    fakes.vibration->supported = false;
    VibeController::initVIBE();
    VibeController::pokeViberate();
    EXPECT_TRUE(fakes.vibration->pulses.empty());
    // After the reset no pulses are read back; the last call only has to return.
    platform::resetServices();
    VibeController::pokeViberate();  // the do-nothing stand-in is just as quiet
}

}  // namespace
