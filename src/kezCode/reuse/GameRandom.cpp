#include "reuse/GameRandom.h"

#include <cmath>

std::mt19937& GameRandom::engine() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

double GameRandom::fraction() {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(engine());
    // The distribution can round up to 1 itself; every caller relies on floor(u * n) < n.
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

void GameRandom::seed(std::uint32_t value) {
    engine().seed(value);
}

void GameRandom::seedFromDevice() {
    engine().seed(std::random_device{}());
}
