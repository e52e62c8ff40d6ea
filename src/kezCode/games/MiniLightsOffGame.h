#pragma once
// Lights Off: a scrambled square grid of lights; a tap toggles a light and its four orthogonal
// neighbours, and the game is won when every light is off. Fewer taps and a quicker finish
// score more; there is no way to lose, and leaving before the win pays nothing.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/Light.h"
#include "games/MiniGameMaster.h"

class MiniLightsOffGame : public MiniGameMaster {
public:
    static constexpr const char* SYMBOL = "MiniLightsOffGame";
    static constexpr kez::Int HI_SCORE_SLOT = 4;

    // The difficulty table, one row per difficulty in this order.
    static constexpr std::array<const char*, 4> difficulties{"easy", "normal", "hard", "extreme"};
    static constexpr std::array<int, 4> gridDiffs{4, 6, 8, 10};
    static constexpr std::array<int, 4> movesToBeat{16, 36, 64, 100};
    static constexpr std::array<double, 4> targetTimes{21000, 41000, 81000, 161000};
    static constexpr std::array<int, 4> winPoints{12, 24, 48, 96};

    MiniLightsOffGame();

    void addDifffMenu();
    void updateDiff(display::MouseEvent& tap);
    // The grid size and the gap from the difficulty in force.
    void setDiff();
    void startGame(display::MouseEvent& tap);
    void buildGrid();
    void addListeners();
    void setInitialLayout();
    void turnLightsOnOrOff(display::MouseEvent& tap);
    void switchNeighbours();
    void checkForWin();

    void showTime(display::Event& frame) override;
    void initGame(display::MouseEvent* tap) override;
    std::string formulateGameOverText() override;
    kez::Number calculateEndScore() override;

    // The row of the difficulty in force.
    int difficultyIndex() const;

    std::string difficulty = "normal";
    int GRID_SIZE = 6;
    int OFFSET = 2;
    double startX = 12;
    double startY = 110;
    double widthReduction = 22;
    bool CHEAT_TEXT_VISIBILITY = false;
    std::vector<std::vector<std::shared_ptr<Light>>> gameGrid;
    std::shared_ptr<display::Sprite> gridContainer;
    std::array<int, 2> currentLight{0, 0};
    double countDown = 41000;
    kez::Number flatScore = 0;
    int movesBonusScore = 0;
    kez::Number timeBonusScore = 0;
    kez::Number concellationWinnings = 10;
    // The scramble's uniform random fraction in [0, 1).
    std::function<double()> randomFraction;
    // The difficulty menu's START and its four difficulty rectangles while it is open.
    std::vector<std::shared_ptr<StdInvisBtn>> diffButtons;

private:
    // Toggles the light at the row and column and its neighbours.
    void press(int row, int col);
    void closeDiffMenu();
};
