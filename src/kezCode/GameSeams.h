#pragma once
// GameSeams: what the game's tests may replace, in one place: the makers of the menus the game
// screen opens, of the pet's body clips and of the end card, and the sources of chance of the
// pet's random animations and of the toy fish. Each holds what the game itself uses unless a
// test sets it (docs/testing.md); a test puts back what it changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayObject.h"
#include "display/MovieClip.h"

struct GameSeams {
    GameSeams() = delete;

    // The menus the game screen opens. One not set makes the game's own: the Store, Workshop,
    // Charger, ToyBoxOverlay or CameraOverlay. The camera's maker takes the pet's three state
    // texts and its name.
    using MenuMaker = std::function<std::shared_ptr<display::DisplayObject>()>;
    using CameraMaker = std::function<std::shared_ptr<display::DisplayObject>(
        const std::vector<std::string>& stateInfo, const std::string& name)>;
    static inline MenuMaker storeMaker;
    static inline MenuMaker workshopMaker;
    static inline MenuMaker chargerMaker;
    static inline MenuMaker toyBoxMaker;
    static inline CameraMaker cameraMaker;

    // The pet's body clips by full registered name ("kezCode.mivTypes." + class name): the
    // registry's (Miv::registryClipMaker) unless a test puts stand-ins here.
    using ClipMaker = std::function<std::shared_ptr<display::MovieClip>(const std::string&)>;
    static ClipMaker clipMaker;

    // The end card shown after a death: the game's EndCard (the root sets it again as it is
    // made).
    static std::function<std::shared_ptr<display::DisplayObject>()> endCardMaker;

    // Uniform numbers in [0, 1) (GameRandom::fraction): the pet's boredom draw and random
    // animations, and the sizes and heights the toy fish draws at each turn.
    static std::function<double()> petUniform;
    static std::function<double()> toyRandom;
};
