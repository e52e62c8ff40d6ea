#include "platform/desktop/HapticVibration.h"

#include <SDL.h>

namespace platform {
namespace {

constexpr float STRENGTH = 0.6f;

}  // namespace

HapticVibration::HapticVibration() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else
            SDL_HapticClose(h);
    }
}

HapticVibration::~HapticVibration() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void HapticVibration::vibrate(int milliseconds) {
    if (!haptic_ || milliseconds <= 0) return;
    // A new pulse replaces the running one, so holding the pet gives one unbroken rumble.
    SDL_HapticRumblePlay(haptic_, STRENGTH, static_cast<Uint32>(milliseconds));
}

}  // namespace platform
