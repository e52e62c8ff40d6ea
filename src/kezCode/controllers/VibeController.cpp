/*
 * Sends a fixed-length pulse to the platform's vibration service, and only when that service
 * exists and reports support.
 */
#include "controllers/VibeController.h"

#include "platform/Services.h"

void VibeController::pokeViberate() {
    auto& vibration = platform::services().vibration;
    if (vibration && vibration->isSupported()) vibration->vibrate(PULSE_MS);
}

void VibeController::initVIBE() {
    auto& vibration = platform::services().vibration;
    if (vibration) (void)vibration->isSupported();
}
