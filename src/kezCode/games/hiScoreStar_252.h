#pragma once
// A star of the high-score banner: its one nested clip turns and swells in a loop.
#include "display/MovieClip.h"

class hiScoreStar_252 : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "HighScoreStar";
    hiScoreStar_252();
};
