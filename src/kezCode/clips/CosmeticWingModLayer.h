#pragma once
// The modification layer of a wing (`mod` of lWing or rWing). A full modification covers the
// wing: the inner wing and the decal go; a partial one sits on the wing, which keeps its colour
// and its own decal. The left layer also starts the fan of "CosmeticWingMod001".
#include "clips/CosmeticLayer.h"

class CosmeticWingModLayer : public CosmeticLayer {
public:
    explicit CosmeticWingModLayer(bool left);

protected:
    void enteredFrame(int frame) override;

private:
    bool left_;
};
