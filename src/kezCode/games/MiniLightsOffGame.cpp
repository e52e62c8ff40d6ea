/*
 * Plays Lights Off on the common mini-game flow. initGame stops at a difficulty menu; startGame
 * then builds the grid, scrambles it and starts the clock, and each tap on a light costs a move,
 * switches it with its neighbours and tests for a win. A win enters itsGameOverMan, which calls
 * calculateEndScore and then formulateGameOverText, so the second can show the figures left by the
 * first. The string difficulty ties it together: difficultyIndex turns it into the one index used
 * for moves, target times, grid sizes and win points.
 */
#include "games/MiniLightsOffGame.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextJoins.h"

namespace {

std::string text(const std::string& key) {
    return AllGameText::textOrEmpty(key);
}

std::string font(const std::string& size, const std::string& colour, const std::string& body) {
    std::string tag = "<font size=\"" + size + "\"";
    if (!colour.empty()) tag += " color=\"" + colour + "\"";
    return tag + ">" + body + "</font>";
}

// The game-over text's figures stand out.
std::string big(const std::string& body) {
    return font("24", "#00FF33", body);
}

std::string number(kez::Number n) {
    return TextJoins::numberText(n);
}

std::string introText() {
    return font("22", "", text("mgLight_intro_1")) +
           font("14", "", text("mgLight_intro_2") + font("14", "#FF0000", text("mgLight_intro_3")));
}

std::string infoText() {
    return font("16", "#FFCC00", text("mgLight_info_1")) + text("mgLight_info_2") +
           text("mgLight_info_3");
}

// The name doubles as the difficulty that a tap picks and must occur in difficulties, or
// updateDiff ignores the tap; an empty one marks START. Coordinates are those of the game, to
// which the buttons are added, not of the box.
struct DiffRect {
    double x, y, w, h;
    const char* name;
};
// START, then the four difficulties, laid over the difficulty box.
constexpr DiffRect DIFF_RECTS[] = {{142, 438, 196, 53, ""},
                                   {114, 162, 110, 100, "easy"},
                                   {254, 162, 110, 100, "normal"},
                                   {114, 287, 110, 100, "hard"},
                                   {254, 287, 110, 100, "extreme"}};

}  // namespace

MiniLightsOffGame::MiniLightsOffGame() : MiniGameMaster(GameSymbols::timeline(SYMBOL)) {
    stop();
    // Must come before letMeBegin, which puts the texts into the fields. The score of 36 doesn't
    // last: initGame replaces it with the moves for the difficulty.
    setStatics(20, 0, 36, 10, 150, introText(), infoText(), text("mgLight_header"),
               text("mgLight_subHeader"));
    gameRefForHiScore = HI_SCORE_SLOT;
    randomFraction = GameRandom::fraction;
    if (auto box = part<display::DisplayObject>("diffSelectionBox")) box->setVisible(false);
    letMeBegin();
}

int MiniLightsOffGame::difficultyIndex() const {
    for (size_t i = 0; i < difficulties.size(); ++i)
        if (difficulty == difficulties[i]) return static_cast<int>(i);
    return 1;
}

// The clock isn't started here, so time spent in the menu doesn't count. A replay passes here too
// and keeps the last difficulty.
void MiniLightsOffGame::initGame(display::MouseEvent*) {
    setupGameBoardBase();
    gameScore = movesToBeat[difficultyIndex()];
    showGameScore();
    addDifffMenu();
}

void MiniLightsOffGame::addDifffMenu() {
    auto box = part<display::DisplayObjectContainer>("diffSelectionBox");
    if (box) {
        box->setVisible(true);
        if (auto glows = box->getChildByNameAs<display::MovieClip>("diffGlows"))
            glows->gotoAndStop(difficulty);
    }
    setPartHtml("diffSelectionBox", "startBtn_TF", text("startGame"));
    setPartHtml("diffSelectionBox", "easy_TF", text("easyBtn"));
    setPartHtml("diffSelectionBox", "normal_TF", text("normalBtn"));
    setPartHtml("diffSelectionBox", "hard_TF", text("hardBtn"));
    setPartHtml("diffSelectionBox", "extreme_TF", text("extremeBtn"));

    // Clears buttons left from an earlier menu, so that they don't pile up.
    closeDiffMenu();
    for (const DiffRect& r : DIFF_RECTS) {
        auto btn = std::make_shared<StdInvisBtn>(r.x, r.y, r.w, r.h);
        btn->setName(r.name);
        if (*r.name)
            btn->addEventListener(display::MouseEvent::CLICK, this, &MiniLightsOffGame::updateDiff);
        else
            btn->addEventListener(display::MouseEvent::CLICK, this, &MiniLightsOffGame::startGame);
        addChild(btn);
        diffButtons.push_back(btn);
    }
}

void MiniLightsOffGame::closeDiffMenu() {
    for (const auto& btn : diffButtons) {
        btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniLightsOffGame::updateDiff);
        btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniLightsOffGame::startGame);
        removeChild(btn);
    }
    diffButtons.clear();
}

// currentTarget is the button that carries the handler, so its name gives the difficulty. The
// moves shown here are a preview, as startGame sets the same values again.
void MiniLightsOffGame::updateDiff(display::MouseEvent& tap) {
    auto btn = tap.currentTargetAs<display::DisplayObject>();
    if (!btn) return;
    const std::string chosen = btn->name();
    if (std::find(difficulties.begin(), difficulties.end(), chosen) == difficulties.end()) return;
    difficulty = chosen;
    if (auto box = part<display::DisplayObjectContainer>("diffSelectionBox"))
        if (auto glows = box->getChildByNameAs<display::MovieClip>("diffGlows"))
            glows->gotoAndStop(difficulty);
    const int i = difficultyIndex();
    gameScore = movesToBeat[i];
    showGameScore();
    countDown = targetTimes[i];
    GRID_SIZE = gridDiffs[i];
}

// Larger grids get narrower gaps: size 4 gives 4 and size 8 gives 2. buildGrid relies on both
// values.
void MiniLightsOffGame::setDiff() {
    const int i = difficultyIndex();
    GRID_SIZE = gridDiffs[i];
    OFFSET = 16 / GRID_SIZE;
}

// The size must be set before the grid is built, and the grid must exist before setInitialLayout
// can press its lights. The clock starts last, so building isn't timed.
void MiniLightsOffGame::startGame(display::MouseEvent&) {
    setDiff();
    const int i = difficultyIndex();
    gameScore = movesToBeat[i];
    showGameScore();
    countDown = targetTimes[i];

    if (auto box = part<display::DisplayObject>("diffSelectionBox")) box->setVisible(false);
    closeDiffMenu();

    buildGrid();
    addListeners();
    setInitialLayout();
    setupGameTimer();
}

void MiniLightsOffGame::buildGrid() {
    if (gridContainer && gridContainer->parent()) removeChild(gridContainer);
    gridContainer = std::make_shared<display::Sprite>();
    gridContainer->setName("gridContainer");
    const int n = GRID_SIZE;
    const double g = OFFSET;
    // If the width left were 400, with n 8 and g 2, pitch would be 50, side 48 and the scale 0.48.
    // The container's shift of 1 then leaves half a gap at each outer edge.
    const double pitch = (480 - widthReduction) / n;
    const double side = pitch - g;
    gridContainer->setX(startX + g / 2);
    gridContainer->setY(startY + g / 2);

    gameGrid.assign(n, {});
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            auto light = std::make_shared<Light>();
            light->setScaleX(side / Light::ART_SIZE);
            light->setScaleY(side / Light::ART_SIZE);
            light->setX(c * pitch);
            light->setY(r * pitch);
            if (auto numb = light->numb()) numb->setVisible(CHEAT_TEXT_VISIBILITY);
            gridContainer->addChild(light);
            gameGrid[r].push_back(light);
        }
    }
    // Under the boxes and the close control, over the background.
    auto closeGraphic = part<display::DisplayObject>("closeGraphic");
    addChildAt(gridContainer, closeGraphic ? getChildIndex(closeGraphic) : numChildren());
}

void MiniLightsOffGame::addListeners() {
    if (gridContainer)
        gridContainer->addEventListener(display::MouseEvent::CLICK, this,
                                        &MiniLightsOffGame::turnLightsOnOrOff);
}

// Costs no move and tests no win. On a grid of at least 3 x 3, a corner press switches three
// lights, an edge press four and an inner one five.
void MiniLightsOffGame::press(int row, int col) {
    const int n = static_cast<int>(gameGrid.size());
    const auto toggle = [&](int r, int c) {
        if (r >= 0 && r < n && c >= 0 && c < static_cast<int>(gameGrid[r].size()))
            gameGrid[r][c]->switchStatus();
    };
    toggle(row, col);
    // Above, below, left, right; the grid does not wrap.
    toggle(row - 1, col);
    toggle(row + 1, col);
    toggle(row, col - 1);
    toggle(row, col + 1);
}

// Starts from all lights off and uses only legal presses, so the puzzle can be solved: two presses
// of one light cancel out, in any order, and repeating the same presses clears the grid.
void MiniLightsOffGame::setInitialLayout() {
    int presses = 0;
    for (size_t r = 0; r < gameGrid.size(); ++r) {
        for (size_t c = 0; c < gameGrid[r].size(); ++c) {
            // For a fraction in [0, 1) draw runs from 1 to 10: 0.49 gives 5 and is skipped, 0.5
            // gives 6 and presses.
            const int draw = static_cast<int>(std::floor(randomFraction() * 10)) + 1;
            if (draw <= 5) continue;
            press(static_cast<int>(r), static_cast<int>(c));
            if (auto numb = gameGrid[r][c]->numb()) numb->setText(std::to_string(++presses));
        }
    }
}

void MiniLightsOffGame::turnLightsOnOrOff(display::MouseEvent& tap) {
    // The tap may land on something inside a light, so the search climbs to the Light itself. A
    // tap that finds none costs no move.
    auto target = tap.targetAs<display::DisplayObject>();
    while (target && !std::dynamic_pointer_cast<Light>(target)) target = target->parent();
    if (!target) return;
    for (size_t r = 0; r < gameGrid.size(); ++r) {
        auto it = std::find(gameGrid[r].begin(), gameGrid[r].end(), target);
        if (it == gameGrid[r].end()) continue;
        currentLight = {static_cast<int>(r), static_cast<int>(it - gameGrid[r].begin())};
        // The count of moves stops at 0, but play goes on.
        gameScore = std::max<kez::Number>(0, gameScore - 1);
        showGameScore();
        gameGrid[r][currentLight[1]]->switchStatus();
        switchNeighbours();
        checkForWin();
        return;
    }
}

// Leaves out the tapped light, which the caller has already switched after storing its position in
// currentLight.
void MiniLightsOffGame::switchNeighbours() {
    const int r = currentLight[0];
    const int c = currentLight[1];
    const int n = static_cast<int>(gameGrid.size());
    const auto toggle = [&](int rr, int cc) {
        if (rr >= 0 && rr < n && cc >= 0 && cc < static_cast<int>(gameGrid[rr].size()))
            gameGrid[rr][cc]->switchStatus();
    };
    toggle(r - 1, c);
    toggle(r + 1, c);
    toggle(r, c - 1);
    toggle(r, c + 1);
}

// lightStatus is true for an unlit light, so this counts the lit ones. The listener goes before
// the end of the game, so no further tap reaches the grid.
void MiniLightsOffGame::checkForWin() {
    int on = 0;
    for (const auto& row : gameGrid)
        for (const auto& light : row)
            if (!light->lightStatus) ++on;
    if (on != 0) return;
    if (gridContainer) {
        gridContainer->removeEventListener(display::MouseEvent::CLICK, this,
                                           &MiniLightsOffGame::turnLightsOnOrOff);
        if (gridContainer->parent()) removeChild(gridContainer);
    }
    itsGameOverMan();
}

// gameTime still counts up, because the end score needs it; only the field counts down. Once the
// time is over, the field keeps its last text.
void MiniLightsOffGame::showTime(display::Event&) {
    gameTime = static_cast<std::uint32_t>(display::clock().monotonicMs()) - gameStartTime;
    const double left = countDown - gameTime;
    if (left >= 0 && gameTimeField)
        gameTimeField->setText(clockTime(static_cast<std::int64_t>(left)));
}

// A factor of 0 would wipe out the product, so each bonus is at least 1. With 12 moves and 30 full
// seconds left, and win points of 5, the score would be 12 x 5 x 30 = 1800.
kez::Number MiniLightsOffGame::calculateEndScore() {
    const int i = difficultyIndex();
    flatScore = winPoints[i];
    movesBonusScore = static_cast<int>(gameScore);
    if (movesBonusScore == 0) movesBonusScore = 1;
    timeBonusScore = std::floor((targetTimes[i] - gameTime) / 1000);
    if (timeBonusScore <= 0) timeBonusScore = 1;
    return movesBonusScore * flatScore * timeBonusScore;
}

// Can also pay dataBits, and relies on itsGameOverMan having paid dataBitsEarned before this call.
// With a minimum of 10 and 4 earned, it would pay 6 more and show 10; at exactly 10 it pays
// nothing.
std::string MiniLightsOffGame::formulateGameOverText() {
    if (dataBitsEarned <= concellationWinnings) {
        // The least a win pays: top up what the frame has paid already.
        const kez::Number topUp = concellationWinnings - dataBitsEarned;
        dataBitsEarned = concellationWinnings;
        if (topUp > 0) WalletController::updateDataBits(topUp, true);
    }
    return big(text("mgLight_congrats")) + text("mgLight_wellDone") + big(difficulty) +
           text("mgLight_youScored") + big(number(flatScore)) + text("mgLight_points") +
           text("mgLight_timeBonus") + big(number(timeBonusScore)) + "." +
           text("mgLight_remainingMoves") + big(number(movesBonusScore)) + "." +
           text("mgLight_total") + big(number(finalGameScore)) + "." + text("mgLight_earning") +
           big(number(dataBitsEarned)) + " dataBits!";
}
