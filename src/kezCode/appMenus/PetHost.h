#pragma once
// What a screen that holds the app menus offers them of the living pet: the restart menu stops
// the pet's simulation through it before the saved game is wiped.
#include <memory>

class Kezmind;

class PetHost {
public:
    virtual ~PetHost() = default;
    // The simulation of the pet on show, or null while there is none.
    virtual std::shared_ptr<Kezmind> petSimulation() = 0;
};
