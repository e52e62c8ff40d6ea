#pragma once
// One snapshot shown large over a blocker, with SHARE (`postToFB`) and CLOSE (`closeBtn`); the
// gallery puts the picture into `holderMC` and attaches both buttons.
#include <memory>

#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class LargeGalleryPic : public display::MovieClip {
public:
    LargeGalleryPic();

    // The top of SHARE and CLOSE, below the picture (in the view's own space, which the
    // gallery places 198 below the top of the screen).
    static constexpr double BUTTONS_Y = 428;

    std::shared_ptr<StdInvisBtn> postToFB;
    std::shared_ptr<StdInvisBtn> closeBtn;
};
