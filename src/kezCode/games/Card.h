#pragma once
// One card of the memory game: frame 1 is its back, frames 2 to 19 the faces 0 to 17. It turns
// over in ten displayed frames, narrowing to nothing, changing picture and widening again.
#include "display/Event.h"
#include "display/MovieClip.h"

class Card : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "MemoryCard";
    static constexpr int FLIP_STEPS = 10;

    Card();

    // Starts the ten steps towards that frame; a new call during a flip starts them again.
    void startFlip(int frame);
    // One step, on each displayed frame.
    void flip(display::Event& frame);

    // The card's face, 0 to 17, given at the deal.
    int cardFace = 0;
    int flipSteps() const { return steps_; }

private:
    int steps_ = 0;
    int targetFrame_ = 1;
};
