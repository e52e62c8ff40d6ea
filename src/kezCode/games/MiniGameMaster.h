#pragma once
// The common flow of the arcade's mini-games: the start box with START and BACK, the score and
// clock fields, CLOSE during play, the end of a game (payout, coins, game-over box, best score,
// save), REPLAY? and QUIT, and the banner advert while the game is open.
//
// A game derives from it with its own timeline, which names the parts the frame uses:
// `startBox` (with `gameIntroText`, `startGame_TF`, `goBack_TF`), `gameOver` (with
// `gameOverText`, `playAgainBtn_TF`, `quitBtn_TF`), `closeGraphic` (with `closeBtn_TF`),
// `gameInfo`, `header_TF` and `subHeader_TF`. Its constructor calls setStatics, sets
// gameRefForHiScore, does its own preparations and then calls letMeBegin.
//
// The game lies in the arcade's `miniGameHolder`; leaving it hands control back to the arcade
// (the holder's parent) and removes the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "KezTypes.h"
#include "display/BitmapFilter.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "games/CustomTextFormat.h"
#include "games/MiniGameLinks.h"
#include "reuse/StdInvisBtn.h"

class DataBitCoinBonus;

class MiniGameMaster : public display::MovieClip, public miniGame::GameBanner {
public:
    // Sent up (bubbling) when the player leaves the game.
    static constexpr const char* SHOW_BOTTOM_MENU = "showBottomMenuOnGameLaunch";

    // The class-wide settings, one set shared by all games (the last setStatics wins).
    struct Settings {
        kez::Number scoreToDataBitConversion = 20;
        std::uint32_t startingTime = 0;
        std::uint32_t startingScore = 0;
        int baseMultiplier = 1;
        kez::Number hiscoreBonus = 150;
        std::string introText;
        std::string infoText;
        std::string mainHeader;
        std::string mainSubHeader;
    };

    // Shows the banner advert.
    explicit MiniGameMaster(std::shared_ptr<const display::TimelineDescription> timeline);
    ~MiniGameMaster() override;

    // Texts, controls and the start box.
    void letMeBegin();
    static void setStatics(kez::Number conversion, std::uint32_t startTime,
                           std::uint32_t startScore, int baseMultiplier, kez::Number hiscoreBonus,
                           std::string intro, std::string info, std::string header,
                           std::string subHeader);
    static const Settings& settings();

    // Start of play: START calls it with its tap, playAgain with null. The frame's own runs
    // setupGameBoardBase and then setupGameTimer.
    virtual void initGame(display::MouseEvent* tap);
    // Close control, score and clock fields, score reset.
    void setupGameBoardBase();
    // Starts the per-frame clock from now.
    void setupGameTimer();
    // The per-frame clock update: play time counted upwards.
    virtual void showTime(display::Event& frame);
    // Minutes, a colon and two-digit seconds: 0:00, 1:05, 61:01.
    static std::string clockTime(std::int64_t ms);
    void showGameScore();
    // The end score; the frame's is the running score.
    virtual kez::Number calculateEndScore();
    // The end of a game: the game calls it once when a game ends.
    virtual void itsGameOverMan();
    void addCoinsAnimation();
    // The game-over text (markup); the frame's is empty. Called after the payout is paid.
    virtual std::string formulateGameOverText();
    // A strictly better score becomes the best of gameRefForHiScore, with the banner and the
    // bonus.
    void compareScores(kez::Number score);

    // REPLAY?, BACK in the start box, CLOSE during play and QUIT after the end.
    void playAgain(display::MouseEvent& tap);
    void removeThisFromStart(display::MouseEvent& tap);
    // Games with timers of their own override it to stop them, then call this.
    virtual void closeGame(display::MouseEvent& tap);
    void quitGame(display::MouseEvent& tap);

    // Whether the per-frame clock runs.
    bool clockRunning() const { return clockRunning_; }

    kez::Number gameScore = 0;
    kez::Number finalGameScore = 0;
    std::uint32_t gameStartTime = 0;
    std::uint32_t gameTime = 0;
    std::shared_ptr<display::TextField> gameScoreField;
    std::shared_ptr<display::TextField> gameTimeField;
    kez::Number dataBitsEarned = 0;
    int multiplier = 1;
    kez::Int gameRefForHiScore = 0;
    display::TextFormat formatting;
    std::optional<display::BitmapFilter> tFilter1;
    std::optional<display::BitmapFilter> tFilter2;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::shared_ptr<StdInvisBtn> startBtn;
    std::shared_ptr<StdInvisBtn> backBtn;
    std::shared_ptr<StdInvisBtn> replayBtn;
    std::shared_ptr<StdInvisBtn> quitBtn;
    CustomTextFormat cTformat;

    // A named part of the game's artwork, or of one of its parts; null when missing.
    template <class T>
    std::shared_ptr<T> part(const std::string& name) const {
        return getChildByNameAs<T>(name);
    }
    template <class T>
    std::shared_ptr<T> part(const std::string& holder, const std::string& name) const {
        auto h = getChildByNameAs<display::DisplayObjectContainer>(holder);
        return h ? h->getChildByNameAs<T>(name) : nullptr;
    }
    // Sets the markup of a named field (of the game, or of one of its parts).
    void setPartHtml(const std::string& name, const std::string& markup);
    void setPartHtml(const std::string& holder, const std::string& name, const std::string& markup);

protected:
    void stopClock();

private:
    void onStartTap(display::MouseEvent& tap);
    void onFrame(display::Event& frame);
    void onRemovedFromStage(display::Event& event);
    // The three ways out: banner off, the arcade back, the bottom buttons back, the game gone.
    void leaveGame();

    std::shared_ptr<DataBitCoinBonus> dbBoom;
    bool clockRunning_ = false;
};
