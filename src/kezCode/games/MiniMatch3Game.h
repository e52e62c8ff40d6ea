#pragma once
// Gem Drop: a timed match-3 game on an 8 x 8 board of five kinds of gem. It carries its own
// copy of the mini-game flow (start box, CLOSE, payout, coins, game-over box, best score, save),
// shares the banner and the way out with every game (miniGame::GameBanner) and keeps the rules
// in GemDropBoard; this class shows the board, moves the gems one step a frame and runs the
// clock and the hint.
//
// The timeline (`GemDropGame`) names `startBox` (with `gameIntroText`, `startGame_TF`,
// `goBack_TF`), `gameOver` (with `gameOverText`, `playAgainBtn_TF`, `quitBtn_TF`),
// `closeGraphic` (with `closeBtn_TF`), `gameInfo`, `header_TF` and `subHeader_TF`.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "display/BitmapFilter.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "display/Timer.h"
#include "games/CustomTextFormat.h"
#include "games/Gem.h"
#include "games/GemDropBoard.h"
#include "games/MiniGameLinks.h"
#include "reuse/StdInvisBtn.h"

class DataBitCoinBonus;

class MiniMatch3Game : public display::MovieClip, public miniGame::GameBanner {
public:
    static constexpr int GEM_ROW_COL_COUNT = 8;
    static constexpr int GEM_COUNT_FOR_CALC = 6;
    static constexpr int MOVE_SPEED = 5;
    static constexpr int SPACING = 55;
    static constexpr int OFFSET_X = 22;
    static constexpr int OFFSET_Y = 110;
    static constexpr int END_GAME_ON = 0;
    static constexpr int TIME_BONUS_SCORE = 899;
    static constexpr int BONUS_TIME = 40;
    static constexpr kez::Number SCORE_TO_DATABIT_CONVERSION = 20;
    static constexpr int MATCH_SCORE_MULTIPLIER = 50;
    static constexpr kez::Number HISCORE_BONUS = 150;
    static constexpr int TIMER_SECONDS = 240;
    static constexpr int TIMER_MSECONDS = 250;
    static constexpr int HINT_TIMER_MSECONDS = 5000;
    static constexpr int HINT_TIMER_REPEAT_COUNT = 1;
    static const std::string& INTRO_TEXT();
    static const std::string& INFO_TEXT();

    // The source of every gem kind drawn: a uniform fraction in [0, 1) unless a test sets its
    // own (an empty one puts the uniform source back).
    static void setRandomSource(GemDropBoard::Random random);

    MiniMatch3Game();
    ~MiniMatch3Game() override;

    void addCoinsAnimation();

    // What the board looks like and where play stands, for the game's tests.
    const GemDropBoard& board() const { return board_; }
    std::shared_ptr<Gem> gemAt(int col, int row) const;
    const std::shared_ptr<Gem>& selectedGem() const { return firstGem; }
    bool hintTimerRunning() const { return hintTimer && hintTimer->running(); }
    bool clockTimerRunning() const { return gameTimer && gameTimer->running(); }

    bool isDropping = false;
    bool isSwapping = false;
    bool gameOverBool = false;
    int playerScore = 0;
    int actualSeconds = TIMER_SECONDS;
    kez::Number dataBitsEarnedInMatch3Game = 0;
    kez::Int gameRefForHiScore = 1;
    std::shared_ptr<display::TextField> timerTextField;
    std::shared_ptr<display::TextField> scoreBoardTextField;
    std::shared_ptr<display::Sprite> gameSprite;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::shared_ptr<StdInvisBtn> startBtn;
    std::shared_ptr<StdInvisBtn> backBtn;
    std::shared_ptr<StdInvisBtn> replayBtn;
    std::shared_ptr<StdInvisBtn> quitBtn;

private:
    void initGame(display::MouseEvent* tap);
    void buildGrid();
    std::shared_ptr<Gem> addGem(int col, int row, double y);
    void maskGems();
    void addScoreBoard();
    void setupTimers();
    void addClock();
    void moveGems(display::Event& frame);
    void animateGemPop(const Gem& gem);
    void clickGem(display::MouseEvent& tap);
    void makeSwap(const std::shared_ptr<Gem>& a, const std::shared_ptr<Gem>& b);
    void swapGems(Gem& a, Gem& b);
    void findAndRemoveMatches();
    void checkSelectsAreInvis();
    bool checkForPotentialMatches(bool showHint);
    void updateTimer(display::Event& tick);
    void addScore(int points);
    kez::Number calculateEndScore() const;
    void messagePop();
    void giveHint(display::Event& tick);
    void resetHintTimer();
    void endGameWithNoMoreMovesOrTime(std::optional<std::string> text = std::nullopt);
    void compareScores(kez::Number score);
    std::string formulateGameOverText(const std::optional<std::string>& text) const;
    void playAgain(display::MouseEvent& tap);
    void removeThisFromStart(display::MouseEvent& tap);
    void closeGame(display::MouseEvent& tap);
    void quitGame(display::MouseEvent& tap);
    void doSomeExtraCleanUp(bool keepOtherParts);

    void onStartTap(display::MouseEvent& tap);
    void onRemovedFromStage(display::Event& event);
    void stopTimers();
    void leaveGame();
    void showClock();
    // Makes the gems follow the board after a removal step: each takes its new cell.
    void followBoard();

    GemDropBoard board_;
    std::array<std::array<std::shared_ptr<Gem>, GEM_ROW_COL_COUNT>, GEM_ROW_COL_COUNT>
        grid{};  // [col][row]
    std::shared_ptr<Gem> firstGem;
    std::shared_ptr<display::Shape> boardMask;
    std::shared_ptr<display::Timer> gameTimer;
    std::shared_ptr<display::Timer> hintTimer;
    display::TextFormat tFormat;
    std::optional<display::BitmapFilter> tFilter1;
    CustomTextFormat cTformat;
    std::shared_ptr<DataBitCoinBonus> dbBoom;
    bool moving_ = false;
};
