/*
 * Carries a mini-game from its start box through play to the game-over box and out again.
 * letMeBegin prepares both boxes; START leads to initGame, which sets up the board and the clock,
 * and the derived game calls itsGameOverMan to pay out, show the result and save. From there
 * playAgain goes back to initGame, while quitGame, like closeGame and removeThisFromStart, ends in
 * leaveGame. The settings are one set for the whole class, while score, time and fields belong to
 * the game object.
 */
#include "games/MiniGameMaster.h"

#include <cmath>
#include <cstdio>

#include "AllGameText.h"
#include "IGM/Arcade.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "display/Stage.h"
#include "games/MiniGameLinks.h"
#include "platform/Services.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/HighScore.h"
#include "reuse/TextJoins.h"

using miniGame::arcadeOf;
using miniGame::listen;

namespace {

// Built at the first call and then shared. Methods read it at the time of use, so the conversion
// and bonus applied at the end of a game are those of the latest setStatics.
MiniGameMaster::Settings& statics() {
    static MiniGameMaster::Settings s;
    return s;
}

std::uint32_t nowMs() {
    return static_cast<std::uint32_t>(display::clock().monotonicMs());
}

}  // namespace

// letMeBegin is left to the derived constructor, since this one runs before that game has stored
// its texts with setStatics.
MiniGameMaster::MiniGameMaster(std::shared_ptr<const display::TimelineDescription> timeline)
    : MovieClip(std::move(timeline)) {
    createBanner();
    // A game taken away with its arcade (the game screen's clean-up) leaves no banner behind
    // and no clock running.
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &MiniGameMaster::onRemovedFromStage);
}

MiniGameMaster::~MiniGameMaster() = default;

void MiniGameMaster::setStatics(kez::Number conversion, std::uint32_t startTime,
                                std::uint32_t startScore, int baseMultiplier,
                                kez::Number hiscoreBonus, std::string intro, std::string info,
                                std::string header, std::string subHeader) {
    auto& s = statics();
    s.scoreToDataBitConversion = conversion;
    s.startingTime = startTime;
    s.startingScore = startScore;
    s.baseMultiplier = baseMultiplier;
    s.hiscoreBonus = hiscoreBonus;
    s.introText = std::move(intro);
    s.infoText = std::move(info);
    s.mainHeader = std::move(header);
    s.mainSubHeader = std::move(subHeader);
}

const MiniGameMaster::Settings& MiniGameMaster::settings() {
    return statics();
}

void MiniGameMaster::setPartHtml(const std::string& name, const std::string& markup) {
    if (auto tf = part<display::TextField>(name)) tf->setHtmlText(markup);
}

void MiniGameMaster::setPartHtml(const std::string& holder, const std::string& name,
                                 const std::string& markup) {
    if (auto tf = part<display::TextField>(holder, name)) tf->setHtmlText(markup);
}

// Needs setStatics first, as it copies the texts into the fields. Call it once: each call adds
// another set of buttons to the boxes.
void MiniGameMaster::letMeBegin() {
    auto closeGraphic = part<display::DisplayObject>("closeGraphic");
    if (closeGraphic) closeGraphic->setVisible(false);

    setPartHtml("gameOver", "quitBtn_TF", AllGameText::textOrEmpty("quit"));
    setPartHtml("gameOver", "playAgainBtn_TF", AllGameText::textOrEmpty("playAgain"));
    setPartHtml("startBox", "startGame_TF", AllGameText::textOrEmpty("startGame"));
    setPartHtml("startBox", "goBack_TF", AllGameText::textOrEmpty("goBack"));

    auto startBox = part<display::DisplayObjectContainer>("startBox");
    auto gameOver = part<display::DisplayObjectContainer>("gameOver");
    // The start and replay buttons share one rectangle, as do back and quit, but they lie in
    // different boxes that are not shown together. The replay and quit handlers wait until
    // itsGameOverMan.
    startBtn = std::make_shared<StdInvisBtn>(170, 265, 110, 100);
    startBtn->setName("startBtn");
    backBtn = std::make_shared<StdInvisBtn>(290, 265, 110, 100);
    backBtn->setName("backBtn");
    replayBtn = std::make_shared<StdInvisBtn>(170, 265, 110, 100);
    replayBtn->setName("replayBtn");
    quitBtn = std::make_shared<StdInvisBtn>(290, 265, 110, 100);
    quitBtn->setName("quitBtn");
    if (startBox) {
        startBox->addChild(startBtn);
        startBox->addChild(backBtn);
    }
    if (gameOver) {
        gameOver->addChild(replayBtn);
        gameOver->addChild(quitBtn);
        gameOver->setVisible(false);
    }
    if (startBox) startBox->setVisible(true);

    const auto& s = settings();
    setPartHtml("startBox", "gameIntroText", s.introText);
    setPartHtml("gameInfo", s.infoText);
    setPartHtml("closeGraphic", "closeBtn_TF", AllGameText::textOrEmpty("close"));
    setPartHtml("header_TF", s.mainHeader);
    setPartHtml("subHeader_TF", s.mainSubHeader);

    listen(startBtn, this, &MiniGameMaster::onStartTap, true);
    listen(backBtn, this, &MiniGameMaster::removeThisFromStart, true);
}

void MiniGameMaster::onStartTap(display::MouseEvent& tap) {
    initGame(&tap);
}

// The tap is unused, so playAgain can pass null. An override that shows a menu first can call
// setupGameBoardBase here and leave setupGameTimer until play starts.
void MiniGameMaster::initGame(display::MouseEvent*) {
    setupGameBoardBase();
    setupGameTimer();
}

// Makes new score and clock fields on each call, so playAgain must remove the old ones first.
void MiniGameMaster::setupGameBoardBase() {
    if (auto startBox = part<display::DisplayObject>("startBox")) startBox->setVisible(false);
    if (auto closeGraphic = part<display::DisplayObject>("closeGraphic"))
        closeGraphic->setVisible(true);

    closeBtn = std::make_shared<StdInvisBtn>(20, 630, 75, 100);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    listen(startBtn, this, &MiniGameMaster::onStartTap, false);
    listen(backBtn, this, &MiniGameMaster::removeThisFromStart, false);
    listen(closeBtn, this, &MiniGameMaster::closeGame, true);

    formatting = cTformat.newTextFormat("Arial", 16, true, 0xFFCC33, "center");
    tFilter1 = cTformat.textFilter("outline", 0x000099, 0, 0, 1, 1.5, 1.5, 80);

    gameScoreField = cTformat.createTextField(40, 22, 130, 40, formatting, "left");
    gameTimeField = cTformat.createTextField(310, 22, 130, 40, formatting, "right");
    for (const auto& field : {gameScoreField, gameTimeField}) {
        if (tFilter1) field->setFilters({*tFilter1});
        addChild(field);
    }
    gameScoreField->setName("gameScoreField");
    gameTimeField->setName("gameTimeField");

    const auto& s = settings();
    gameScore = s.startingScore;
    multiplier = s.baseMultiplier;
    showGameScore();
}

// With the frame's showTime, startingTime lasts only until the next frame, when the time since
// gameStartTime replaces it.
void MiniGameMaster::setupGameTimer() {
    gameStartTime = nowMs();
    gameTime = settings().startingTime;
    clockRunning_ = true;
    addEventListener(display::Event::ENTER_FRAME, this, &MiniGameMaster::onFrame);
}

// gameTime keeps the value of the last frame, so an end score can still use it after the clock has
// stopped.
void MiniGameMaster::stopClock() {
    clockRunning_ = false;
    removeEventListener(display::Event::ENTER_FRAME, this, &MiniGameMaster::onFrame);
}

void MiniGameMaster::onFrame(display::Event& frame) {
    if (clockRunning_) showTime(frame);
}

void MiniGameMaster::showTime(display::Event&) {
    gameTime = nowMs() - gameStartTime;
    if (gameTimeField) gameTimeField->setText(clockTime(gameTime));
}

// Part seconds are cut, not rounded: 65999 ms gives 65 s, so m is 1, s is 5 and the text is 1:05.
std::string MiniGameMaster::clockTime(std::int64_t ms) {
    std::int64_t s = ms / 1000;
    const std::int64_t m = s / 60;
    s -= 60 * m;
    char secs[8];
    std::snprintf(secs, sizeof secs, "%02d", static_cast<int>((s + 100) % 100));
    return std::to_string(m) + ":" + secs;
}

void MiniGameMaster::showGameScore() {
    if (gameScoreField) gameScoreField->setText(TextJoins::numberText(gameScore));
}

kez::Number MiniGameMaster::calculateEndScore() {
    return gameScore;
}

std::string MiniGameMaster::formulateGameOverText() {
    return "";
}

// The order matters. The payout comes before formulateGameOverText because an override may raise
// dataBitsEarned and pay the difference. The save comes last, after the payout and any best score
// and bonus.
void MiniGameMaster::itsGameOverMan() {
    listen(closeBtn, this, &MiniGameMaster::closeGame, false);
    stopClock();

    finalGameScore = calculateEndScore();
    // Fractions of a dataBit are dropped: with a conversion of 20, a score of 1234 gives 61.7 and
    // pays 61.
    dataBitsEarned = std::floor(finalGameScore / settings().scoreToDataBitConversion);
    WalletController::updateDataBits(dataBitsEarned, true);
    addCoinsAnimation();

    const std::string text = formulateGameOverText();
    if (auto gameOver = part<display::DisplayObject>("gameOver")) gameOver->setVisible(true);
    setPartHtml("gameOver", "gameOverText", text);
    listen(replayBtn, this, &MiniGameMaster::playAgain, true);
    listen(quitBtn, this, &MiniGameMaster::quitGame, true);

    compareScores(finalGameScore);
    SaveLoadController().saveSO();
}

// Added to the stage, not to the game, so removing the game doesn't take the animation off with
// it.
void MiniGameMaster::addCoinsAnimation() {
    dbBoom = std::make_shared<DataBitCoinBonus>();
    if (auto s = stage()) s->addChild(dbBoom);
    dbBoom->gotoAndPlay(2);
}

// With a best of 300, a score of 300 returns early and 301 is stored. The bonus is paid on top of
// dataBitsEarned and isn't in the game-over text, which is already set by then.
void MiniGameMaster::compareScores(kez::Number score) {
    if (!(PlayerInfo::getHiScore(gameRefForHiScore) < score)) return;
    PlayerInfo::setHiScore(gameRefForHiScore, score);
    if (auto arcade = arcadeOf(*this))
        if (auto holder = arcade->parent()) holder->addChild(std::make_shared<HighScore>(score));
    WalletController::updateDataBits(settings().hiscoreBonus, true);
}

// Starts over through the virtual initGame, so a derived game comes back to its own start of play.
void MiniGameMaster::playAgain(display::MouseEvent&) {
    clearBanner();
    createBanner();
    if (auto gameOver = part<display::DisplayObject>("gameOver")) gameOver->setVisible(false);
    listen(replayBtn, this, &MiniGameMaster::playAgain, false);
    listen(quitBtn, this, &MiniGameMaster::quitGame, false);
    for (auto* field : {&gameScoreField, &gameTimeField}) {
        if (*field) removeChild(*field);
        field->reset();
    }
    initGame(nullptr);
}

void MiniGameMaster::removeThisFromStart(display::MouseEvent&) {
    listen(startBtn, this, &MiniGameMaster::onStartTap, false);
    listen(backBtn, this, &MiniGameMaster::removeThisFromStart, false);
    leaveGame();
}

void MiniGameMaster::closeGame(display::MouseEvent&) {
    listen(closeBtn, this, &MiniGameMaster::closeGame, false);
    stopClock();
    leaveGame();
}

void MiniGameMaster::quitGame(display::MouseEvent&) {
    listen(replayBtn, this, &MiniGameMaster::playAgain, false);
    listen(quitBtn, this, &MiniGameMaster::quitGame, false);
    leaveGame();
}

void MiniGameMaster::leaveGame() {
    leaveWithBanner(*this, SHOW_BOTTOM_MENU);
}

// A removal event whose target is another object, such as a child, is ignored. After
// leaveWithBanner bannerShown_ is already false, so the banner isn't destroyed twice.
void MiniGameMaster::onRemovedFromStage(display::Event& event) {
    if (event.target().get() != this) return;
    stopClock();
    clearBannerIfShown();
}
