#pragma once
// Gives the shaken pet a physical feel through the device's vibration.
class VibeController {
public:
    VibeController() = delete;

    // A fresh 500 ms pulse; called on every shake step, so the device buzzes for as long as the
    // pet is held and stops at most half a second after. Does nothing without vibration.
    static void pokeViberate();

    // Asks whether the device vibrates, and keeps nothing of the answer.
    static void initVIBE();

    static constexpr int PULSE_MS = 500;
};
