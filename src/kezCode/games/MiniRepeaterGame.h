#pragma once
// The arcade's watch-and-repeat game: four coloured buttons light up a sequence that the player
// taps back in order. Each right tap scores; a completed sequence leads to a round one colour
// longer; the first wrong tap ends the game. Grow mode keeps the sequence and adds a colour,
// random mode draws it afresh and counts double; the difficulty sets the playback speed and a
// bonus share.
#include <memory>
#include <string>
#include <vector>

#include "display/TextField.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "games/MiniGameMaster.h"
#include "games/RepeaterRules.h"

class MiniRepeaterGame : public MiniGameMaster {
public:
    static constexpr const char* SYMBOL = "RepeaterGame";
    static constexpr const char* BOARD_SYMBOL = "RepeaterGameBoard";
    static constexpr int READY_SET_GO = RepeaterRules::READY_SET_GO;
    static constexpr int BASE_MATCH_SCORE = RepeaterRules::BASE_MATCH_SCORE;

    MiniRepeaterGame();

    void addChoiceMenu1();
    void backToChoiceMenu1(display::MouseEvent& tap);
    // A mode chosen ("random" or "grow"): the difficulty menu.
    void addChoiceMenu2(const std::string& mode);
    void updateDiff(display::MouseEvent& tap);
    void startGame(display::MouseEvent& tap);
    void setupGameBoard();
    void setupAdditionalText();
    void setupTimersAndListeners();
    // The countdown: READY? SET... GO!!!, then the round's sequence.
    void playGame();
    void nextRound(display::MouseEvent& tap);
    void getSet(display::TimerEvent& tick);
    void repeatAfterMe();
    void addToArray();
    void playLight(display::TimerEvent& tick);
    void clickButton(display::MouseEvent& tap);
    // The next-round delay has ended: the rectangle that starts the next round.
    void endGame(display::TimerEvent& event);

    void initGame(display::MouseEvent* tap) override;
    std::string formulateGameOverText() override;
    kez::Number calculateEndScore() override;
    void closeGame(display::MouseEvent& tap) override;

    std::string gameMode;
    std::string difficulty = RepeaterRules::DEFAULT_DIFFICULTY;
    int tickDelay = 300;
    int round = 1;
    std::vector<int> simonArray;
    int gameCounter = 0;
    int multiUseInt = 0;
    kez::Number difficultyBonus = 0;
    std::vector<std::string> readySetGoText;
    std::shared_ptr<display::TextField> roundText;
    std::shared_ptr<display::TextField> messageText;
    std::shared_ptr<display::MovieClip> gameBoard;
    std::shared_ptr<display::Timer> readySetGo;
    std::shared_ptr<display::Timer> tickTimer;
    std::shared_ptr<display::Timer> endgameTimer;
    std::shared_ptr<StdInvisBtn> randomButton, growButton;
    std::shared_ptr<StdInvisBtn> backButton, finaStartButton;
    std::shared_ptr<StdInvisBtn> easyButton, normalButton, hardButton, extremeButton;
    std::shared_ptr<StdInvisBtn> innerPlayAgain;
    // The random source of the sequences (a uniform fraction in [0, 1)).
    RepeaterRules::RandomFraction random = RepeaterRules::defaultRandom();

    // Whether the board takes taps now.
    bool boardListening() const { return boardListening_; }

private:
    void onModeTap(display::MouseEvent& tap);
    void onRemoved(display::Event& event);
    void listenToBoard(bool on);
    void removeButton(std::shared_ptr<StdInvisBtn>& btn);
    void removeDifficultyButtons();
    void stopTimers();
    void setText(const std::shared_ptr<display::TextField>& field, const std::string& text);
    std::shared_ptr<display::TextField> bigText() const;
    void lightUp(const std::string& colour);

    bool boardListening_ = false;
};
