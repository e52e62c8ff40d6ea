#pragma once
// The developer overlay: frame rate and memory readouts over every screen, and a panel for the
// pet's stats. It takes no touches. The root builds it only in a build made with the developer
// switch on, and feeds its readouts every frame.
#include "display/MovieClip.h"

class TestingOverlay : public display::MovieClip {
public:
    TestingOverlay();

    // "FPS = " and the rate rounded to a whole number.
    void showFrameRate(double framesPerSecond);
    // "MEM USE = " and the bytes in megabytes.
    void showMemory(double bytes);
};
