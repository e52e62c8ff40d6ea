#pragma once
// A piece the toy box puts on the play screen's toy layer: it leaves when asked.
class Toy {
public:
    virtual ~Toy() = default;
    // Stops all its work and detaches itself from the toy layer.
    virtual void removeThisPlease() = 0;
};
