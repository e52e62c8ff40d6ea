#pragma once
// The opening animation at launch: plays once, sounds the theme jingle over silenced music and
// hands over to the screen chosen by start-up. Taps do nothing; there is no skip.
#include <string>

#include "display/MovieClip.h"

class IntroAnimations : public display::MovieClip {
public:
    static constexpr int JINGLE_FRAME = 4;
    static constexpr int LAST_FRAME = 180;
    static inline const std::string JINGLE = "kezTheme_beatlabOrig";

    IntroAnimations();

    // Silences the music channel, then plays the effect (heard only while sound is on).
    void playSFX(const std::string& name);

private:
    void dispatchAndRemove();
};
