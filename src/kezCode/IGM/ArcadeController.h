#pragma once
// Builds the arcade's grid of owned games for the current type and launches a tapped game. It
// has no artwork: it reaches the arcade's parts through its parent (the arcade), and its events
// bubble up through the arcade to the game screen.
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "models/StoreModel.h"

class Arcade;
class StoreItem;

class ArcadeController : public display::Sprite {
public:
    static constexpr const char* HIDE_BOTTOM_MENU = "hideBottomMenuOnGameLaunch";
    static constexpr int CELLS_PER_PAGE = 16;

    // Rebuilds the grid; a tap on an arrow also turns the page.
    void populateWithPurchasedMiniGames(display::MouseEvent* tap);
    // Shows the arrows by what the last rebuild found.
    void checkWhichPageWeAreOn();
    // The grid's handler: a tap on a tile launches its game.
    void selectMiniGame(display::MouseEvent& tap);
    // Makes the game of that class name and shows it in the arcade's game holder.
    void loadMiniGame(const std::string& gameClassName);

    kez::RefList purchasedGames;
    StoreModel sModel;
    kez::RefList currentItemArray;
    int currentPageIndex = 0;
    int currentItemIndex = 0;
    bool firstPage = true;
    bool lastPage = true;
    const std::vector<kez::Int> gameArrayReference{3, 1, 0};
    int rowsAndCols = 4;
    kez::Number startX = 42;
    kez::Number startY = 230;
    kez::Number xOffset = 5;
    kez::Number yOffset = 6;
    std::shared_ptr<StoreItem> itemType;
    std::shared_ptr<display::DisplayObject> itemToAdd;

private:
    std::shared_ptr<Arcade> arcade() const;
};
