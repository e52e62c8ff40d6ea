/*
 * Takes a round from the start box to the payout. The rules are settled in board_, and the gems in
 * grid copy its cells and slide towards them. A tap passes through clickGem and makeSwap to
 * board_.trySwap; when moveGems finds the gems at rest, findAndRemoveMatches bursts the runs,
 * refills the columns and sets isDropping, and the cycle repeats until a step has no runs. A clock
 * at zero and a board with no move left both end in endGameWithNoMoreMovesOrTime. Before another
 * deal, doSomeExtraCleanUp has to take the old board down.
 */
#include "games/MiniMatch3Game.h"

#include <cmath>

#include "AllGameText.h"
#include "GemPlode.h"
#include "IGM/Arcade.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Stage.h"
#include "display/TimerEvent.h"
#include "games/MiniGameLinks.h"
#include "platform/Services.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"
#include "reuse/HighScore.h"

using miniGame::arcadeOf;
using miniGame::listen;

namespace {

constexpr const char* SHOW_BOTTOM_MENU = "showBottomMenuOnGameLaunch";

// A function-local static shared by all games of this class, so it exists by the first use,
// whichever caller comes first.
GemDropBoard::Random& randomSource() {
    static GemDropBoard::Random source;
    return source;
}

// The source is looked up at each draw instead of being copied into the board, so setRandomSource
// also takes effect on a game that already exists.
double drawFraction() {
    const auto& source = randomSource();
    return source ? source() : GameRandom::fraction();
}

std::string text(const std::string& key) {
    return AllGameText::textOrEmpty(key);
}

std::string highlight(const std::string& inner) {
    return "<font size=\"24\" color=\"#00FF33\">" + inner + "</font>";
}

// A gem's resting place: column 0 stands at 22 and column 7 at 55 * 7 + 22 = 407. moveGems
// compares with these values exactly.
double restX(int col) {
    return MiniMatch3Game::SPACING * col + MiniMatch3Game::OFFSET_X;
}
double restY(int row) {
    return MiniMatch3Game::SPACING * row + MiniMatch3Game::OFFSET_Y;
}

}  // namespace

// Built on the first call and kept; a later change of the texts does not alter it.
const std::string& MiniMatch3Game::INTRO_TEXT() {
    static const std::string t = "<font size=\"22\">" + text("mgMatch3_introText_1") +
                                 "</font><font size=\"14\">" + text("mgMatch3_introText_2") +
                                 "<font color=\"#FF0000\">" + text("mgMatch3_introText_3") +
                                 "</font></font>";
    return t;
}

const std::string& MiniMatch3Game::INFO_TEXT() {
    static const std::string t = "<font size=\"16\" color=\"#FFCC00\" align=\"middle\">" +
                                 text("mgMatch3_scoringInfo") + "</font>" +
                                 text("mgMatch3_scoringDeets");
    return t;
}

void MiniMatch3Game::setRandomSource(GemDropBoard::Random random) {
    randomSource() = std::move(random);
}

// Prepares the timeline's boxes and buttons and leaves the game waiting in the start box. The
// board, the clock and the CLOSE button come with initGame.
MiniMatch3Game::MiniMatch3Game()
    : MovieClip(GameSymbols::timeline("GemDropGame")), board_(&drawFraction) {
    stop();
    createBanner();
    // The slot for the best score in PlayerInfo. It must differ from those of the other games: the
    // memory card game uses 0 and Lights Off has 4.
    gameRefForHiScore = 1;
    // A game taken away with its arcade (the game screen's clean-up) leaves no banner behind
    // and no timer running.
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &MiniMatch3Game::onRemovedFromStage);

    auto part = [this](const std::string& name) {
        return getChildByNameAs<display::DisplayObjectContainer>(name);
    };
    // A missing holder or text field is skipped, so a timeline without one of the parts still
    // gives a working game.
    auto setHtml = [&](const std::shared_ptr<display::DisplayObjectContainer>& holder,
                       const std::string& name, const std::string& markup) {
        if (!holder) return;
        if (auto tf = holder->getChildByNameAs<display::TextField>(name)) tf->setHtmlText(markup);
    };
    auto startBox = part("startBox");
    auto gameOver = part("gameOver");
    auto closeGraphic = part("closeGraphic");

    if (closeGraphic) closeGraphic->setVisible(false);
    setHtml(gameOver, "quitBtn_TF", text("quit"));
    setHtml(gameOver, "playAgainBtn_TF", text("playAgain"));
    setHtml(startBox, "startGame_TF", text("startGame"));
    setHtml(startBox, "goBack_TF", text("goBack"));

    // Start and replay share one rectangle, as do back and quit. They don't compete, because
    // startBox and gameOver are not shown together.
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
        startBox->setVisible(true);
    }
    if (gameOver) {
        gameOver->addChild(replayBtn);
        gameOver->addChild(quitBtn);
        gameOver->setVisible(false);
    }

    setHtml(startBox, "gameIntroText", INTRO_TEXT());
    setHtml(closeGraphic, "closeBtn_TF", text("close"));
    // These three fields stand directly on the timeline, not in a box. The first entry names the
    // pair type because the bare braces after it give the list no type to deduce.
    for (const auto& [name, markup] : {std::pair<std::string, std::string>{"gameInfo", INFO_TEXT()},
                                       {"header_TF", text("mgMatch3_header")},
                                       {"subHeader_TF", text("mgMatch3_subHeader")}})
        if (auto tf = getChildByNameAs<display::TextField>(name)) tf->setHtmlText(markup);

    listen(startBtn, this, &MiniMatch3Game::onStartTap, true);
    listen(backBtn, this, &MiniMatch3Game::removeThisFromStart, true);
}

MiniMatch3Game::~MiniMatch3Game() = default;

// Gives nullptr for a cell outside the board as well as for an empty one.
std::shared_ptr<Gem> MiniMatch3Game::gemAt(int col, int row) const {
    if (col < 0 || col >= GEM_ROW_COL_COUNT || row < 0 || row >= GEM_ROW_COL_COUNT) return nullptr;
    return grid[col][row];
}

void MiniMatch3Game::onStartTap(display::MouseEvent& tap) {
    initGame(&tap);
}

// Starts a round, either from the start box or from playAgain, which passes no event. The order
// counts: buildGrid makes the gameSprite that maskGems masks, and the text format and filter must
// be set before the score and clock fields are created from them.
void MiniMatch3Game::initGame(display::MouseEvent*) {
    // Cleared before the grid is built, since addGem gives a gem its tap listener only while this
    // is false.
    gameOverBool = false;
    if (auto closeGraphic = getChildByName("closeGraphic")) closeGraphic->setVisible(true);
    closeBtn = std::make_shared<StdInvisBtn>(20, 630, 75, 100);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    listen(closeBtn, this, &MiniMatch3Game::closeGame, true);
    if (auto startBox = getChildByName("startBox")) startBox->setVisible(false);
    // The start box's buttons are disconnected, so a round in progress can't be dealt again from
    // them.
    listen(startBtn, this, &MiniMatch3Game::onStartTap, false);
    listen(backBtn, this, &MiniMatch3Game::removeThisFromStart, false);

    SFXController::playSFX("clink");

    buildGrid();
    maskGems();

    isDropping = false;
    isSwapping = false;
    playerScore = 0;
    firstGem.reset();

    // moving_ records that the frame listener is in place; doSomeExtraCleanUp clears it when it
    // takes the listener away.
    if (!moving_) {
        addEventListener(display::Event::ENTER_FRAME, this, &MiniMatch3Game::moveGems);
        moving_ = true;
    }

    tFormat = cTformat.newTextFormat("Arial", 16, true, 0xFFCC33, "center");
    tFilter1 = cTformat.textFilter("outline", 0x000088, 0, 0, 1, 1.5, 1.5, 80);
    addScoreBoard();
    setupTimers();
}

// Deals the board first and then makes a gem for each cell, already at its resting height, so the
// opening deal doesn't fall.
void MiniMatch3Game::buildGrid() {
    board_.fill();
    // A new sprite for each round, because the end of a round switches off the mouse on the old
    // one.
    gameSprite = std::make_shared<display::Sprite>();
    gameSprite->setName("gameSprite");
    for (int c = 0; c < GEM_ROW_COL_COUNT; ++c)
        for (int r = 0; r < GEM_ROW_COL_COUNT; ++r) addGem(c, r, restY(r));
    addChild(gameSprite);
}

// Makes the gem for a cell the board has already filled. The y given is just where the gem starts;
// if it lies above the cell's resting height, moveGems lets the gem fall from there.
std::shared_ptr<Gem> MiniMatch3Game::addGem(int col, int row, double y) {
    const auto& cell = board_.at(col, row);
    auto gem = std::make_shared<Gem>();
    gem->col = col;
    gem->row = row;
    // The board's id for this piece, by which followBoard recognises the gem wherever it stands.
    gem->boardId = cell.id;
    gem->showKind(cell.kind);
    gem->setSelected(false);
    gem->setX(restX(col));
    gem->setY(y);
    gameSprite->addChild(gem);
    grid[col][row] = gem;
    if (!gameOverBool)
        gem->addEventListener(display::MouseEvent::CLICK, this, &MiniMatch3Game::clickGem);
    return gem;
}

// Needs gameSprite to exist. The mask is a child of the game, not of gameSprite, so emptying the
// sprite leaves it alone and doSomeExtraCleanUp removes it separately.
void MiniMatch3Game::maskGems() {
    if (boardMask) removeChild(boardMask);
    boardMask = std::make_shared<display::Shape>();
    boardMask->setName("boardMask");
    boardMask->graphics().beginFill(0x000000);
    // The inside of the board well's outline: gems falling in from above and bursts at the
    // edge stay under the frame.
    boardMask->graphics().drawRoundRect(17, 103, 449, 449, 17, 17);
    boardMask->graphics().endFill();
    addChild(boardMask);
    gameSprite->setMask(boardMask);
}

void MiniMatch3Game::addScoreBoard() {
    scoreBoardTextField = cTformat.createTextField(40, 22, 130, 40, tFormat, "left");
    scoreBoardTextField->setName("scoreBoardTextField");
    if (tFilter1) scoreBoardTextField->setFilters({*tFilter1});
    addChild(scoreBoardTextField);
    // Adding nothing writes the current score into the new field, which is why initGame sets
    // playerScore to 0 beforehand.
    addScore(0);
}

// Makes new timers for the round. The old ones lose their listeners first, so a tick of theirs
// can't reach the new round.
void MiniMatch3Game::setupTimers() {
    if (gameTimer)
        gameTimer->removeEventListener(display::TimerEvent::TIMER, this,
                                       &MiniMatch3Game::updateTimer);
    if (hintTimer)
        hintTimer->removeEventListener(display::TimerEvent::TIMER, this, &MiniMatch3Game::giveHint);
    gameTimer = std::make_shared<display::Timer>(TIMER_MSECONDS);
    gameTimer->addEventListener(display::TimerEvent::TIMER, this, &MiniMatch3Game::updateTimer);
    hintTimer = std::make_shared<display::Timer>(HINT_TIMER_MSECONDS, HINT_TIMER_REPEAT_COUNT);
    hintTimer->addEventListener(display::TimerEvent::TIMER, this, &MiniMatch3Game::giveHint);
    addClock();
    gameTimer->start();
    hintTimer->start();
}

void MiniMatch3Game::addClock() {
    // Despite its name this counts quarter seconds: the timer ticks every 250 ms, so 240 ticks
    // make 60 seconds.
    actualSeconds = TIMER_SECONDS;
    timerTextField = cTformat.createTextField(310, 22, 130, 40, tFormat, "right");
    timerTextField->setName("timerTextField");
    if (tFilter1) timerTextField->setFilters({*tFilter1});
    addChild(timerTextField);
    showClock();
}

void MiniMatch3Game::showClock() {
    if (timerTextField) timerTextField->setText(std::to_string(actualSeconds / 4));
}

// Brings each gem one step of 5 pixels nearer to its cell, vertically first and sideways only once
// the height is right. When a whole pass moves nothing, the board is at rest and the pending drop
// or swap is resolved.
void MiniMatch3Game::moveGems(display::Event&) {
    bool moved = false;
    for (int r = 0; r < GEM_ROW_COL_COUNT; ++r) {
        for (int c = 0; c < GEM_ROW_COL_COUNT; ++c) {
            const auto& gem = grid[c][r];
            if (!gem) continue;
            const double tx = restX(gem->col);
            const double ty = restY(gem->row);
            // The tests are exact, so a gem must start a multiple of MOVE_SPEED away from its rest
            // or it would swing around it for ever. With a spacing of 55 and a speed of 5, a
            // neighbouring cell is reached in 11 frames.
            if (gem->y() < ty)
                gem->setY(gem->y() + MOVE_SPEED);
            else if (gem->y() > ty)
                gem->setY(gem->y() - MOVE_SPEED);
            else if (gem->x() < tx)
                gem->setX(gem->x() + MOVE_SPEED);
            else if (gem->x() > tx)
                gem->setX(gem->x() - MOVE_SPEED);
            else
                continue;
            moved = true;
        }
    }
    if (moved) return;
    if (isDropping) {
        SFXController::playSFX("tink");
        // Cleared before the matches are looked for, because findAndRemoveMatches sets it again
        // when new gems have to fall.
        isDropping = false;
        findAndRemoveMatches();
    } else if (isSwapping) {
        SFXController::playSFX("tink");
        isSwapping = false;
        findAndRemoveMatches();
    }
}

// The burst goes into gameSprite, so it shares the gems' coordinates and mask and is removed with
// them at clean-up.
void MiniMatch3Game::animateGemPop(const Gem& gem) {
    auto burst = std::make_shared<GemPlode>();
    burst->setX(gem.x());
    burst->setY(gem.y());
    gameSprite->addChild(burst);
    burst->gotoAndPlay(GemPlode::firstFrameOf(gem.gemType));
}

// The first tap selects a gem and a second tap on it deselects it. A tap on a neighbour tries the
// swap, while a tap on a gem further away moves the selection there.
void MiniMatch3Game::clickGem(display::MouseEvent& tap) {
    if (isDropping || gameOverBool) return;
    auto gem = tap.currentTargetAs<Gem>();
    if (!gem) return;
    // A hint uses the same mark as a selection, so the marks are cleared on the whole board before
    // the new one is set.
    checkSelectsAreInvis();
    resetHintTimer();
    if (!firstGem) {
        firstGem = gem;
        gem->setSelected(true);
        SFXController::playSFX("tink");
    } else if (firstGem == gem) {
        firstGem->setSelected(false);
        firstGem.reset();
        SFXController::playSFX("tink");
    } else {
        firstGem->setSelected(false);
        if (GemDropBoard::neighbours({firstGem->col, firstGem->row}, {gem->col, gem->row})) {
            // The selection is dropped before the swap is tried, so nothing stays selected even if
            // the board refuses it.
            auto first = firstGem;
            firstGem.reset();
            makeSwap(first, gem);
        } else {
            firstGem = gem;
            gem->setSelected(true);
        }
    }
}

// The board is asked first. If it refuses, the gems stay where they are; if it accepts, the gems
// change cells too and isSwapping makes moveGems look for matches when they have arrived.
void MiniMatch3Game::makeSwap(const std::shared_ptr<Gem>& a, const std::shared_ptr<Gem>& b) {
    if (!board_.trySwap({a->col, a->row}, {b->col, b->row})) {
        SFXController::playSFX("clunk");
        return;
    }
    swapGems(*a, *b);
    isSwapping = true;
}

// Exchanges the cells but not the positions on screen, so moveGems sees both gems out of place and
// slides them across. The grid is written after the exchange, using the new columns and rows.
void MiniMatch3Game::swapGems(Gem& a, Gem& b) {
    std::swap(a.col, b.col);
    std::swap(a.row, b.row);
    grid[a.col][a.row] = std::static_pointer_cast<Gem>(a.shared_from_this());
    grid[b.col][b.row] = std::static_pointer_cast<Gem>(b.shared_from_this());
}

// Carries out one removal step of the board on screen: bursts, falls, refills, then the check for
// an end. Matches formed by the fall are found by the next call, once the new gems have landed.
void MiniMatch3Game::findAndRemoveMatches() {
    // moveGems keeps running after the end so that falling gems can land, but they no longer
    // score.
    if (gameOverBool) return;
    const auto step = board_.removeMatches();
    for (const auto& burst : step.bursts) {
        auto& gem = grid[burst.cell.col][burst.cell.row];
        // The points count even if no gem is shown in the cell.
        addScore(burst.points);
        if (!gem) continue;
        animateGemPop(*gem);
        gem->removeEventListener(display::MouseEvent::CLICK, this, &MiniMatch3Game::clickGem);
        // A gem can be selected while a swap is still sliding; if it bursts, the selection must
        // not keep pointing at it.
        if (firstGem == gem) firstGem.reset();
        gameSprite->removeChild(gem);
        gem.reset();
        // The gems above it take the cells below, where they stand now; they fall from there.
        for (int r = burst.cell.row - 1; r >= 0; --r) {
            // Working upwards from the burst means that the cell below is already free. For a
            // burst in row 3, the gems of rows 2, 1 and 0 move to 3, 2 and 1, and row 0 is left
            // empty.
            auto& above = grid[burst.cell.col][r];
            if (!above) continue;
            above->row += 1;
            grid[burst.cell.col][r + 1] = above;
            above.reset();
        }
    }
    // A tap stops the hint timer; the wait for a hint begins again once a move has settled.
    if (hintTimer && !hintTimer->running()) hintTimer->start();
    if (step.points > 0) SFXController::playSFX("clink");
    if (step.timeBonus()) {
        // 40 ticks are 10 seconds. updateTimer limits the total afterwards.
        actualSeconds += BONUS_TIME;
        messagePop();
    }
    // Refill: the new gems of a column stack above the board in their final order.
    for (const auto& fresh : step.refills)
        addGem(fresh.cell.col, fresh.cell.row, SPACING - SPACING * fresh.stackIndex);
    if (!step.refills.empty()) isDropping = true;
    followBoard();
    // After a step with runs the board is about to change again, so the search for a move waits
    // for the step that finds none.
    if (step.runs.empty() && !checkForPotentialMatches(false))
        endGameWithNoMoreMovesOrTime(text("mgMatch3_gameOverNMM"));
}

void MiniMatch3Game::followBoard() {
    // The display mirrors the board cell for cell; this only corrects a gem that the mirror
    // put elsewhere, so the two can never drift apart.
    for (int c = 0; c < GEM_ROW_COL_COUNT; ++c) {
        for (int r = 0; r < GEM_ROW_COL_COUNT; ++r) {
            auto& gem = grid[c][r];
            if (gem && gem->boardId == board_.at(c, r).id) continue;
            // The gem with the wanted id may stand in any cell. Swapping the two pointers keeps
            // the displaced gem in the grid instead of losing it.
            for (int cc = 0; cc < GEM_ROW_COL_COUNT; ++cc)
                for (int rr = 0; rr < GEM_ROW_COL_COUNT; ++rr)
                    if (grid[cc][rr] && grid[cc][rr]->boardId == board_.at(c, r).id)
                        std::swap(gem, grid[cc][rr]);
            if (gem) {
                gem->col = c;
                gem->row = r;
            }
        }
    }
}

void MiniMatch3Game::checkSelectsAreInvis() {
    for (const auto& column : grid)
        for (const auto& gem : column)
            if (gem) gem->setSelected(false);
}

// Tells whether the board still has a move and, for a hint, marks the gem at the cell findMove
// names. The mark doesn't set firstGem, so the player still has to tap that gem to select it.
bool MiniMatch3Game::checkForPotentialMatches(bool showHint) {
    if (gameOverBool) return false;
    const auto move = board_.findMove();
    if (!move) return false;
    if (showHint)
        if (const auto& gem = grid[move->col][move->row]) gem->setSelected(true);
    return true;
}

// Runs four times a second, but refreshes the clock only when a whole second has passed.
void MiniMatch3Game::updateTimer(display::Event&) {
    actualSeconds -= 1;
    if (actualSeconds % 4 == 0) {
        // Bonus time can't lift the clock above 60 seconds. With 230 ticks left, a bonus gives
        // 270; two ticks later 268 / 4 = 67 is too much and the count returns to 240.
        if (actualSeconds / 4 >= 60) actualSeconds = TIMER_SECONDS;
        showClock();
    }
    if (actualSeconds <= END_GAME_ON) endGameWithNoMoreMovesOrTime();
}

void MiniMatch3Game::addScore(int points) {
    playerScore += points;
    if (scoreBoardTextField) scoreBoardTextField->setText(std::to_string(playerScore));
}

// One dataBit for each full 20 points: a score of 1250 gives 62.
kez::Number MiniMatch3Game::calculateEndScore() const {
    return std::floor(playerScore / SCORE_TO_DATABIT_CONVERSION);
}

void MiniMatch3Game::messagePop() {
    SFXController::playSFX("clink");
}

// The hint timer fires once per start, so it is reset and started again to repeat the hint while
// the player does nothing.
void MiniMatch3Game::giveHint(display::Event&) {
    checkForPotentialMatches(true);
    resetHintTimer();
    if (hintTimer) hintTimer->start();
}

void MiniMatch3Game::resetHintTimer() {
    if (hintTimer) hintTimer->reset();
}

// Ends the round, pays for the score and opens the game-over box. Without a heading, the text is
// the ordinary game-over line used when time runs out.
void MiniMatch3Game::endGameWithNoMoreMovesOrTime(std::optional<std::string> heading) {
    // The payout must happen once per round, so a second call does nothing.
    if (gameOverBool) return;
    if (hintTimer) hintTimer->reset();
    listen(closeBtn, this, &MiniMatch3Game::closeGame, false);
    if (gameSprite) {
        // The board was added above the timeline's parts; at index 0 it no longer covers the
        // game-over box.
        setChildIndex(gameSprite, 0);
        // The board stays in sight under the game-over box, but its play is over: no gem
        // hears a tap until the next game deals a fresh board.
        gameSprite->setMouseChildren(false);
        gameSprite->setMouseEnabled(false);
        for (int i = 0; i < gameSprite->numChildren(); ++i)
            gameSprite->getChildAt(i)->removeEventListener(display::MouseEvent::CLICK, this,
                                                           &MiniMatch3Game::clickGem);
    }

    dataBitsEarnedInMatch3Game = calculateEndScore();
    WalletController::updateDataBits(dataBitsEarnedInMatch3Game, true);
    addCoinsAnimation();

    auto gameOver = getChildByNameAs<display::DisplayObjectContainer>("gameOver");
    if (gameOver) {
        if (auto tf = gameOver->getChildByNameAs<display::TextField>("gameOverText"))
            tf->setHtmlText(formulateGameOverText(heading));
        gameOver->setVisible(true);
    }
    gameOverBool = true;
    listen(replayBtn, this, &MiniMatch3Game::playAgain, true);
    listen(quitBtn, this, &MiniMatch3Game::quitGame, true);
    if (gameTimer) gameTimer->stop();

    compareScores(playerScore);
    // Saved last, after the payout and a possible new best score with its bonus.
    SaveLoadController().saveSO();
}

void MiniMatch3Game::addCoinsAnimation() {
    dbBoom = std::make_shared<DataBitCoinBonus>();
    // The coins are added to the stage, not to the game, so removing the game's children doesn't
    // cut the animation short.
    if (auto s = stage()) s->addChild(dbBoom);
    dbBoom->gotoAndPlay(2);
}

void MiniMatch3Game::compareScores(kez::Number score) {
    // A tie is not a new best score and earns no bonus.
    if (!(PlayerInfo::getHiScore(gameRefForHiScore) < score)) return;
    PlayerInfo::setHiScore(gameRefForHiScore, score);
    // Without an arcade or its parent the notice is left out, but the score is stored and the
    // bonus is still paid.
    if (auto arcade = arcadeOf(*this))
        if (auto holder = arcade->parent()) holder->addChild(std::make_shared<HighScore>(score));
    WalletController::updateDataBits(HISCORE_BONUS, true);
}

std::string MiniMatch3Game::formulateGameOverText(const std::optional<std::string>& heading) const {
    return highlight(heading ? *heading : text("mgMatch3_gameOver")) + text("mgMatch3_wellDone") +
           highlight(std::to_string(playerScore)) + text("mgMatch3_points") +
           highlight(std::to_string(static_cast<long long>(calculateEndScore()))) + " dataBits!";
}

// Removes what initGame creates anew, namely the two text fields, the CLOSE button and the board,
// so that nothing is left twice on screen. The boxes on the timeline are kept and used again.
void MiniMatch3Game::playAgain(display::MouseEvent&) {
    clearBanner();
    createBanner();
    playerScore = 0;
    if (auto gameOver = getChildByName("gameOver")) gameOver->setVisible(false);
    listen(replayBtn, this, &MiniMatch3Game::playAgain, false);
    listen(quitBtn, this, &MiniMatch3Game::quitGame, false);
    for (auto* field : {&timerTextField, &scoreBoardTextField}) {
        if (*field) removeChild(*field);
        field->reset();
    }
    if (closeBtn) removeChild(closeBtn);
    closeBtn.reset();
    doSomeExtraCleanUp(true);
    initGame(nullptr);
}

// No round has begun at this point, so there is no board or timer to clear away.
void MiniMatch3Game::removeThisFromStart(display::MouseEvent&) {
    listen(startBtn, this, &MiniMatch3Game::onStartTap, false);
    listen(backBtn, this, &MiniMatch3Game::removeThisFromStart, false);
    leaveGame();
}

// Leaves in the middle of a round without going through the end of the game, so the score is not
// paid or compared.
void MiniMatch3Game::closeGame(display::MouseEvent&) {
    stopTimers();
    listen(closeBtn, this, &MiniMatch3Game::closeGame, false);
    doSomeExtraCleanUp(false);
    leaveGame();
}

// Reached from the game-over box, where both timers have already been stopped.
void MiniMatch3Game::quitGame(display::MouseEvent&) {
    listen(replayBtn, this, &MiniMatch3Game::playAgain, false);
    listen(quitBtn, this, &MiniMatch3Game::quitGame, false);
    doSomeExtraCleanUp(false);
    leaveGame();
}

// Takes the board down. With keepOtherParts the timeline's boxes stay for another round; without
// it the game is emptied before it leaves.
void MiniMatch3Game::doSomeExtraCleanUp(bool keepOtherParts) {
    for (auto& column : grid) column.fill(nullptr);
    firstGem.reset();
    if (moving_) {
        removeEventListener(display::Event::ENTER_FRAME, this, &MiniMatch3Game::moveGems);
        moving_ = false;
    }
    if (gameSprite) {
        // Removing a child shifts the others down, so index 0 is taken until the sprite is empty.
        // This clears bursts as well as gems.
        while (gameSprite->numChildren() > 0) {
            auto child = gameSprite->getChildAt(0);
            child->removeEventListener(display::MouseEvent::CLICK, this, &MiniMatch3Game::clickGem);
            gameSprite->removeChild(child);
        }
        removeChild(gameSprite);
        gameSprite.reset();
    }
    if (boardMask) removeChild(boardMask);
    boardMask.reset();
    if (!keepOtherParts) removeChildren();
}

void MiniMatch3Game::stopTimers() {
    if (gameTimer) gameTimer->stop();
    if (hintTimer) hintTimer->reset();
}

void MiniMatch3Game::leaveGame() {
    leaveWithBanner(*this, SHOW_BOTTOM_MENU);
}

void MiniMatch3Game::onRemovedFromStage(display::Event& event) {
    // Only the removal of the game itself counts; an event aimed at one of its children must not
    // stop the clock.
    if (event.target().get() != this) return;
    stopTimers();
    clearBannerIfShown();
}
