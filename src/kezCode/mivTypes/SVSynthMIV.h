#pragma once
// The wrapper of the pet kind in play: it sits between the pet display and the life-stage clip
// and names the games a pet of this kind comes with.
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"

class SVSynthMIV : public display::MovieClip {
public:
    SVSynthMIV();

    // Stops every clip inside and takes the whole tree apart, the life-stage clip with it.
    void removeThisPlease();

    std::shared_ptr<display::MovieClip> mivElements;
    std::vector<std::string> includedGames = {"Game001", "Game002"};
};
