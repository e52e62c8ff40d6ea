#pragma once
// The banner of a beaten best score. It plays once; the number appears at SCORE_FRAME.
#include "KezTypes.h"
#include "display/MovieClip.h"

class HighScore : public display::MovieClip {
public:
    static constexpr int SCORE_FRAME = 157;
    static constexpr int LAST_FRAME = 360;
    explicit HighScore(kez::Number score);

    void populateScore();
    void removeSelf();

private:
    kez::Number score_;
};
