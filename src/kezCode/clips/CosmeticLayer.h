#pragma once
// A layer of what the pet wears: a timeline whose frames carry "Unmodified" and the item
// references of one family. On its first frame it goes to the label held in its slot of
// KezMain and rests there; every other frame only stops (and does its own action, if any). A
// slot value it has no label for leaves it on its entry frame.
#include <functional>
#include <string>

#include "display/MovieClip.h"

class CosmeticLayer : public display::MovieClip {
public:
    using Slot = std::function<const std::string&()>;
    // An action of some frames of its own (the body modification's scanner light).
    using Action = std::function<void(CosmeticLayer&, int frame)>;

    CosmeticLayer(const std::string& symbol, Slot slot, Action action = {});

protected:
    // The own action of a frame, run after its stop.
    virtual void enteredFrame(int /*frame*/) {}

private:
    Slot slot_;
    Action action_;
};
