#pragma once
// One snapshot shown large over a blocker, with SHARE (`postToFB`) and CLOSE (`closeBtn`); the
// gallery puts the picture into `holderMC` and attaches both buttons.
#include <memory>

#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class LargeGalleryPic : public display::MovieClip {
public:
    LargeGalleryPic();

    std::shared_ptr<StdInvisBtn> postToFB;
    std::shared_ptr<StdInvisBtn> closeBtn;
};
