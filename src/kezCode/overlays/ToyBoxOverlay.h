#pragma once
// The toy box: the owned toys as small tiles; a tap puts that toy on the play screen for the
// pet, PACK AWAY ANY TOYS clears the screen's toy layer.
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "inventory/WorkshopInventoryItem.h"
#include "reuse/StdInvisBtn.h"

class ToyBoxOverlay : public display::MovieClip {
public:
    static inline const std::string TOGGLE_MENU_ICONS = "toggleMenuIcons";
    static inline const std::string TOY_LAYER = "toysFG";
    static constexpr int TILES_PER_ROW = 6;
    static constexpr double TILE_SCALE = 0.25;

    ToyBoxOverlay();

    // With an event (its close button, a toy picked) it tells the game screen to bring its icons
    // back; with null (the screen emptying its holder) it leaves quietly.
    void closeThis(display::Event* event);

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> removeToy;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::string inventoryToGet = "workshopInventory";
    std::vector<std::string> toys;
    int yOffsetCount = 1;
    std::shared_ptr<inventory::WorkshopInventoryItem> inventoryItem;
    std::vector<kez::Int> toyArrayReference = {3, 0, 2};

private:
    void init(display::Event& event);
    void buildInventory();
    void playWithToy(display::MouseEvent& event);
    void removeCurrentToys(display::MouseEvent* event);
    void packAwayClicked(display::MouseEvent& event);
    void closeClicked(display::MouseEvent& event);
    // The game screen's toy layer: the holder's parent's child "toysFG", when it is there.
    std::shared_ptr<display::DisplayObjectContainer> toyLayer() const;
};
