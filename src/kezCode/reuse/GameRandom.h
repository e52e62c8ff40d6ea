#pragma once
// The one generator behind every random draw of the game: the pet's nubs and mood, the chassis
// number, the new-game pages, the mini-games and the toys. It starts from the system's entropy,
// so each launch plays differently; a test seeds it to repeat a run draw for draw.
#include <cstdint>
#include <random>

class GameRandom {
public:
    GameRandom() = delete;

    // A uniform real in [0, 1).
    static double fraction();

    // Starts the sequence over from a fixed seed.
    static void seed(std::uint32_t value);
    // Starts it over from a fresh seed of the system's entropy, as at launch.
    static void seedFromDevice();

private:
    static std::mt19937& engine();
};
