#pragma once
// An owned item shown as a small picture with a count: the base of the charger's battery tiles
// and the toy box's tiles. A tile's timeline has one frame per item it can show, labelled by the
// item's reference; its artwork holds a clip `overlayHolder`, into which the count badge goes.
#include <memory>
#include <string>

#include "KezTypes.h"
#include "display/MovieClip.h"
#include "reuse/CornerOverlay.h"

class InventoryItem : public display::MovieClip {
public:
    // Where the badge stands, in the tile's own coordinates, and its scale: the badge is drawn
    // large (the service bay shows it at a quarter), and the screens show tiles at a quarter of
    // their size, where the count must still be read.
    static constexpr double BADGE_X = 107;
    static constexpr double BADGE_Y = 164;
    static constexpr double BADGE_SCALE = 0.625;

    // The count badge; it shows no count until setTextCount().
    std::shared_ptr<CornerOverlay> cornerOverlay;

    void incrementCount();
    kez::Int getCount() const { return itemCount; }
    // Writes "x " and the count into the badge's text field `howMany`.
    void setTextCount();

protected:
    // A tile of the symbol's artwork, resting on its first frame until the screen picks one.
    explicit InventoryItem(const std::string& symbol);

private:
    kez::Int itemCount = 1;
};
