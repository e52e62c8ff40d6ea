/*
 * Runs a watch-and-repeat game as a chain of menus, timers and taps. initGame opens the mode menu,
 * whose tap opens the difficulty menu, whose start button builds the board and begins a countdown.
 * When the countdown ends, repeatAfterMe prepares simonArray, playLight shows it one tick at a
 * time, and clickButton then judges the player's taps against it. A finished sequence waits for
 * endgameTimer and a tap before the countdown runs again, while a wrong tap hands over to the base
 * class's game-over handling. gameCounter is shared by playback and answering, so it returns to
 * zero at each handover.
 */
#include "games/MiniRepeaterGame.h"

#include "AllGameText.h"
#include "display/Shape.h"
#include "reuse/GameSymbols.h"

namespace {

std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}

std::shared_ptr<StdInvisBtn> button(double x, double y, double w, double h,
                                    const std::string& name) {
    auto b = std::make_shared<StdInvisBtn>(x, y, w, h);
    b->setName(name);
    return b;
}

}  // namespace

// The object outlives a single game: the timers and the hidden menu parts set up here are used
// again after a replay, while the buttons and the board are made anew each time.
MiniRepeaterGame::MiniRepeaterGame() : MiniGameMaster(GameSymbols::timeline(SYMBOL)) {
    stop();
    setStatics(100, 0, 0, 10, 150,
               "<font size=\"22\">" + text("mgRepeater_intro_1") + "</font><font size=\"14\">" +
                   text("mgRepeater_intro_2") + "<font color=\"#FF0000\">" +
                   text("mgRepeater_intro_3") + "</font></font>",
               "<font size=\"16\" color=\"#FFCC00\">" + text("mgRepeater_info_1") +
                   "</font><font size=\"11\">" + text("mgRepeater_info_2") +
                   text("mgRepeater_info_3") + "</font>",
               text("mgRepeater_header"), text("mgRepeater_subHeader"));
    // The order matters, because playGame shows entry 0 and getSet shows entries 1 and 2 by index.
    readySetGoText = {text("mgRepeater_Ready"), text("mgRepeater_Set"), text("mgRepeater_Go")};
    for (const char* name : {"modeSelectionBox", "diffSelectionBox", "nextRoundGraphic", "endAnim"})
        if (auto p = part<display::DisplayObject>(name)) p->setVisible(false);
    // The end animation is kept out of mouse handling, so that it takes no taps while it is
    // showing.
    if (auto end = part<display::DisplayObjectContainer>("endAnim")) {
        end->setMouseEnabled(false);
        end->setMouseChildren(false);
    }
    if (auto next = part<display::MovieClip>("nextRoundGraphic")) {
        // The pop-in plays once and holds.
        next->stop();
        // The script belongs to the clip itself, so it captures a plain pointer; a shared pointer
        // here would make the clip keep itself alive.
        auto* n = next.get();
        next->addFrameScript(next->totalFrames(), [n] { n->stop(); });
    }
    // The countdown and playback timers have no tick limit and run until getSet and playLight
    // reset them. The end-of-round timer fires once, and its completion is what calls endGame.
    readySetGo = std::make_shared<display::Timer>(READY_SET_GO, 0);
    tickTimer = std::make_shared<display::Timer>(tickDelay, 0);
    endgameTimer = std::make_shared<display::Timer>(READY_SET_GO, 1);
    // Taken away with its arcade (the game screen's clean-up), the game leaves no timer running.
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &MiniRepeaterGame::onRemoved);
    letMeBegin();
}

void MiniRepeaterGame::initGame(display::MouseEvent*) {
    addChoiceMenu1();
}

void MiniRepeaterGame::addChoiceMenu1() {
    if (auto p = part<display::DisplayObject>("startBox")) p->setVisible(false);
    // The menus offer no close control, after REPLAY? as on the first visit: the close
    // artwork comes back with play, when the control works again.
    if (auto p = part<display::DisplayObject>("closeGraphic")) p->setVisible(false);
    if (auto p = part<display::DisplayObject>("modeSelectionBox")) p->setVisible(true);
    setPartHtml("modeSelectionBox", "randomMode_TF", text("mgRepeater_RandomMode"));
    setPartHtml("modeSelectionBox", "growMode_TF", text("mgRepeater_GrowMode"));
    // The button's name carries the choice: onModeTap passes it on as the mode, so it has to be
    // one of the two RepeaterRules constants.
    randomButton = button(125, 215, 230, 110, RepeaterRules::RANDOM);
    growButton = button(125, 365, 230, 110, RepeaterRules::GROW);
    for (const auto& b : {randomButton, growButton}) {
        b->addEventListener(display::MouseEvent::CLICK, this, &MiniRepeaterGame::onModeTap);
        addChild(b);
    }
}

void MiniRepeaterGame::onModeTap(display::MouseEvent& tap) {
    auto target = std::dynamic_pointer_cast<display::DisplayObject>(tap.currentTarget());
    if (target) addChoiceMenu2(target->name());
}

// Each button carries one of these five handlers, so dropping all five lets one helper serve every
// button. The pointer is taken by reference and emptied, which makes a second call for the same
// member return at the first check.
void MiniRepeaterGame::removeButton(std::shared_ptr<StdInvisBtn>& btn) {
    if (!btn) return;
    btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniRepeaterGame::onModeTap);
    btn->removeEventListener(display::MouseEvent::CLICK, this,
                             &MiniRepeaterGame::backToChoiceMenu1);
    btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniRepeaterGame::startGame);
    btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniRepeaterGame::updateDiff);
    btn->removeEventListener(display::MouseEvent::CLICK, this, &MiniRepeaterGame::nextRound);
    if (btn->parent()) btn->parent()->removeChild(btn);
    btn.reset();
}

// An unknown mode returns before anything has changed, leaving the first menu in place.
void MiniRepeaterGame::addChoiceMenu2(const std::string& mode) {
    if (mode == RepeaterRules::RANDOM) {
        gameMode = RepeaterRules::RANDOM;
    } else if (mode == RepeaterRules::GROW) {
        // Grow mode appends to simonArray round after round, so the colours of an earlier game
        // must go here. Random mode needs no such step, since makeRoundSequence clears the list
        // each round.
        simonArray.clear();
        gameMode = RepeaterRules::GROW;
    } else {
        return;
    }
    gameRefForHiScore = RepeaterRules::hiScoreSlot(gameMode);
    if (auto p = part<display::DisplayObject>("modeSelectionBox")) p->setVisible(false);
    removeButton(randomButton);
    removeButton(growButton);

    if (auto p = part<display::DisplayObject>("diffSelectionBox")) p->setVisible(true);
    // The difficulty is a member that survives from game to game, so the glow marks the last
    // choice, or the default on a first visit. Its text doubles as the frame label.
    if (auto glows = part<display::MovieClip>("diffSelectionBox", "diffGlows"))
        glows->gotoAndStop(difficulty);
    setPartHtml("diffSelectionBox", "backBtn_TF", text("goBack"));
    setPartHtml("diffSelectionBox", "startBtn_TF", text("startGame"));
    setPartHtml("diffSelectionBox", "easy_TF", text("easyBtn"));
    setPartHtml("diffSelectionBox", "normal_TF", text("normalBtn"));
    setPartHtml("diffSelectionBox", "hard_TF", text("hardBtn"));
    setPartHtml("diffSelectionBox", "extreme_TF", text("extremeBtn"));

    using display::MouseEvent;
    backButton = button(142, 418, 196, 53, "backButton");
    backButton->addEventListener(MouseEvent::CLICK, this, &MiniRepeaterGame::backToChoiceMenu1);
    finaStartButton = button(142, 488, 196, 53, "finaStartButton");
    finaStartButton->addEventListener(MouseEvent::CLICK, this, &MiniRepeaterGame::startGame);
    // These four names are what updateDiff reads as the difficulty, and they must be known to
    // RepeaterRules::difficultyIndex or the tap is ignored.
    easyButton = button(114, 162, 110, 100, "easy");
    normalButton = button(254, 162, 110, 100, "normal");
    hardButton = button(114, 287, 110, 100, "hard");
    extremeButton = button(254, 287, 110, 100, "extreme");
    for (const auto& b : {easyButton, normalButton, hardButton, extremeButton})
        b->addEventListener(MouseEvent::CLICK, this, &MiniRepeaterGame::updateDiff);
    for (const auto& b :
         {backButton, finaStartButton, easyButton, normalButton, hardButton, extremeButton})
        addChild(b);
}

// The list holds the addresses of the members, so removeButton empties the members themselves and
// not copies of them.
void MiniRepeaterGame::removeDifficultyButtons() {
    for (auto* b :
         {&backButton, &finaStartButton, &easyButton, &normalButton, &hardButton, &extremeButton})
        removeButton(*b);
}

void MiniRepeaterGame::backToChoiceMenu1(display::MouseEvent&) {
    if (auto p = part<display::DisplayObject>("diffSelectionBox")) p->setVisible(false);
    removeDifficultyButtons();
    addChoiceMenu1();
}

// Only the choice and its delay are stored here; the playback timer receives the delay later, in
// setupTimersAndListeners and again in repeatAfterMe.
void MiniRepeaterGame::updateDiff(display::MouseEvent& tap) {
    auto target = std::dynamic_pointer_cast<display::DisplayObject>(tap.currentTarget());
    if (!target || RepeaterRules::difficultyIndex(target->name()) < 0) return;
    difficulty = target->name();
    if (auto glows = part<display::MovieClip>("diffSelectionBox", "diffGlows"))
        glows->gotoAndStop(difficulty);
    tickDelay = RepeaterRules::tickDelayFor(difficulty);
}

// The order counts: the text fields must exist before playGame writes the first word, and the
// timers need their listeners before the countdown starts.
void MiniRepeaterGame::startGame(display::MouseEvent&) {
    if (auto p = part<display::DisplayObject>("diffSelectionBox")) p->setVisible(false);
    removeDifficultyButtons();
    setupGameBoardBase();
    setupGameBoard();
    setupAdditionalText();
    setupTimersAndListeners();
    playGame();
}

void MiniRepeaterGame::setupGameBoard() {
    gameBoard = GameSymbols::library().create(BOARD_SYMBOL);
    gameBoard->setName("gameBoard");
    gameBoard->stop();
    // A tap is judged by the name of its target, so the glass must not become that target in place
    // of a pad.
    if (auto glass = gameBoard->getChildByName("glass")) glass->setMouseEnabled(false);
    // The background has a frame labelled for each mode, so gameMode must be chosen before the
    // board is built.
    if (auto bg = gameBoard->getChildByNameAs<display::MovieClip>("bg")) bg->gotoAndStop(gameMode);
    if (auto holder = part<display::DisplayObjectContainer>("innerGameHolder"))
        holder->addChild(gameBoard);
}

void MiniRepeaterGame::setupAdditionalText() {
    // A replayed game makes its fields anew; the old ones go.
    for (auto* f : {&roundText, &messageText})
        if (*f && (*f)->parent()) (*f)->parent()->removeChild(*f);
    roundText = cTformat.createTextField(140, 95, 200, 40, formatting, "center");
    messageText = cTformat.createTextField(10, 565, 460, 40, formatting, "center");
    roundText->setName("roundText");
    messageText->setName("messageText");
    // Words only: the message field lies across REPLAY? and QUIT of the game-over box.
    for (const auto& f : {roundText, messageText}) {
        f->setMouseEnabled(false);
        if (tFilter1) f->setFilters({*tFilter1});
        addChild(f);
    }
    if (auto big = bigText()) {
        if (tFilter1) big->setFilters({*tFilter1});
        big->setMouseEnabled(false);
        // The countdown word sits on a plate of its own over the pads and the hub, wide enough
        // for the longest word; it shows only while there is a word.
        if (!getChildByName("bigTextPlate")) {
            auto plate = std::make_shared<display::Shape>();
            plate->setName("bigTextPlate");
            plate->graphics().lineStyle(3, 0x0E141C);
            plate->graphics().beginFill(0x1B2432, 1);
            plate->graphics().drawRoundRect(115, 276, 250, 70, 28, 28);
            plate->graphics().endFill();
            plate->setMouseEnabled(false);
            plate->setVisible(!big->text().empty());
            // Inserting at the big text's own index pushes the text one place up, which leaves the
            // plate directly beneath it.
            addChildAt(plate, getChildIndex(big));
        }
    }
    if (auto next = part<display::DisplayObjectContainer>("nextRoundGraphic"))
        if (auto inner = next->getChildByNameAs<display::DisplayObjectContainer>("innerG"))
            if (auto texty = inner->getChildByNameAs<display::TextField>("texty"))
                if (tFilter1) texty->setFilters({*tFilter1});
}

void MiniRepeaterGame::setupTimersAndListeners() {
    readySetGo->addEventListener(display::TimerEvent::TIMER, this, &MiniRepeaterGame::getSet);
    endgameTimer->addEventListener(display::TimerEvent::TIMER_COMPLETE, this,
                                   &MiniRepeaterGame::endGame);
    tickTimer->addEventListener(display::TimerEvent::TIMER, this, &MiniRepeaterGame::playLight);
    tickTimer->setDelay(tickDelay);
}

std::shared_ptr<display::TextField> MiniRepeaterGame::bigText() const {
    return part<display::TextField>("bigText");
}

// Changes to the big text should go through here, because this is what keeps the plate's
// visibility in step with the word: an empty value hides it. A missing field is skipped.
void MiniRepeaterGame::setText(const std::shared_ptr<display::TextField>& field,
                               const std::string& value) {
    if (!field) return;
    field->setText(value);
    if (field == bigText())
        if (auto plate = getChildByName("bigTextPlate")) plate->setVisible(!value.empty());
}

// Shows the first word at once, without waiting for a tick; getSet supplies the rest. Both the
// first round and later ones enter here.
void MiniRepeaterGame::playGame() {
    setText(messageText, readySetGoText[0]);
    setText(bigText(), readySetGoText[0]);
    readySetGo->reset();
    readySetGo->start();
}

void MiniRepeaterGame::nextRound(display::MouseEvent&) {
    removeButton(innerPlayAgain);
    if (auto next = part<display::DisplayObject>("nextRoundGraphic")) next->setVisible(false);
    playGame();
}

// multiUseInt counts the countdown's steps. With playGame having shown word 0, the first tick
// shows word 1, the second word 2, the third clears both fields, and the fourth starts the
// sequence.
void MiniRepeaterGame::getSet(display::TimerEvent&) {
    setText(roundText, "ROUND " + std::to_string(round) + "!");
    switch (multiUseInt) {
        case 0:
        case 1:
            setText(messageText, readySetGoText[static_cast<std::size_t>(multiUseInt) + 1]);
            setText(bigText(), readySetGoText[static_cast<std::size_t>(multiUseInt) + 1]);
            ++multiUseInt;
            break;
        case 2:
            setText(messageText, "");
            setText(bigText(), "");
            ++multiUseInt;
            break;
        default:
            // The step counter goes back to zero for the next round's countdown, and the timer
            // must stop here or its next tick would begin another countdown during playback.
            multiUseInt = 0;
            readySetGo->reset();
            setupGameTimer();
            repeatAfterMe();
            break;
    }
}

// In round 3, random mode draws three fresh colours, while grow mode keeps the two from earlier
// rounds and adds a third. The delay is set again before the start, so playback runs at the chosen
// speed.
void MiniRepeaterGame::repeatAfterMe() {
    if (gameMode == RepeaterRules::RANDOM) {
        RepeaterRules::makeRoundSequence(simonArray, gameMode, round, random);
    } else {
        addToArray();
    }
    gameCounter = 0;
    tickTimer->reset();
    tickTimer->setDelay(tickDelay);
    tickTimer->start();
}

void MiniRepeaterGame::addToArray() {
    RepeaterRules::addToArray(simonArray, random);
}

// Frame 1 is the pad's resting frame, so playback starts from 2. A name that matches no pad on the
// board does nothing.
void MiniRepeaterGame::lightUp(const std::string& colour) {
    if (!gameBoard) return;
    if (auto pad = gameBoard->getChildByNameAs<display::MovieClip>(colour)) pad->gotoAndPlay(2);
}

// Lights one pad per tick and opens the board one tick after the last. With three colours, ticks
// one to three light pads and the fourth stops the timer and lets the player answer.
void MiniRepeaterGame::playLight(display::TimerEvent&) {
    if (gameCounter < static_cast<int>(simonArray.size())) {
        const int colour = simonArray[static_cast<std::size_t>(gameCounter)];
        // The mask keeps the index within 0 to 3, the range of the four pad names.
        lightUp(RepeaterRules::gameBoardArray[static_cast<std::size_t>(colour & 3)]);
        ++gameCounter;
        return;
    }
    tickTimer->reset();
    gameCounter = 0;
    listenToBoard(true);
}

// One listener on the board serves all the pads, as their clicks bubble up to it. Without a board
// nothing is attached and the flag stays false, so turning listening off must come before
// gameBoard is released.
void MiniRepeaterGame::listenToBoard(bool on) {
    boardListening_ = on && gameBoard;
    if (!gameBoard) return;
    if (on)
        gameBoard->addEventListener(display::MouseEvent::CLICK, this,
                                    &MiniRepeaterGame::clickButton);
    else
        gameBoard->removeEventListener(display::MouseEvent::CLICK, this,
                                       &MiniRepeaterGame::clickButton);
}

void MiniRepeaterGame::clickButton(display::MouseEvent& tap) {
    auto target = std::dynamic_pointer_cast<display::DisplayObject>(tap.target());
    // A target that is not a display object gives an empty name, which is judged like any other
    // name.
    const std::string name = target ? target->name() : "";
    switch (RepeaterRules::judge(simonArray, gameCounter, name)) {
        case RepeaterRules::Judgement::Right:
            setText(messageText, text("mgRepeater_Correct"));
            gameScore += BASE_MATCH_SCORE;
            ++gameCounter;
            lightUp(name);
            showGameScore();
            break;
        case RepeaterRules::Judgement::Last:
            setText(messageText, text("mgRepeater_WellDone"));
            if (auto next = part<display::MovieClip>("nextRoundGraphic")) {
                next->setVisible(true);
                next->gotoAndPlay(2);
            }
            // Taps stop before the delay starts, so the finished sequence can't be answered twice.
            // The last tap scores like the others, and round is raised now so that the next
            // countdown already shows the new number.
            listenToBoard(false);
            endgameTimer->reset();
            endgameTimer->start();
            ++round;
            gameScore += BASE_MATCH_SCORE;
            gameCounter = 0;
            lightUp(name);
            showGameScore();
            break;
        case RepeaterRules::Judgement::Wrong: {
            if (auto end = part<display::MovieClip>("endAnim")) {
                if (auto bg = end->getChildByNameAs<display::MovieClip>("bg"))
                    bg->gotoAndStop(gameMode);
                end->setVisible(true);
                end->gotoAndPlay(2);
            }
            gameCounter = 0;
            setText(messageText, "");
            setText(roundText, "");
            setText(bigText(), "");
            listenToBoard(false);
            // The board goes once this tap is done with it.
            auto board = gameBoard;
            if (board && board->parent()) board->parent()->removeChild(board);
            gameBoard.reset();
            itsGameOverMan();
            // startGame doesn't set the round, so it is put back here for a replay in the same
            // object.
            round = 1;
            break;
        }
    }
}

// Despite the name, play goes on: the next countdown waits until the player taps this button,
// which nextRound then removes.
void MiniRepeaterGame::endGame(display::TimerEvent&) {
    innerPlayAgain = button(50, 135, 382, 362, "innerPlayAgain");
    innerPlayAgain->addEventListener(display::MouseEvent::CLICK, this,
                                     &MiniRepeaterGame::nextRound);
    addChild(innerPlayAgain);
}

// Keeps the bonus in a member because formulateGameOverText reads it from there; this must
// therefore run before the text is made.
kez::Number MiniRepeaterGame::calculateEndScore() {
    const auto end = RepeaterRules::endScore(gameScore, gameMode, difficulty);
    difficultyBonus = end.difficultyBonus;
    return end.score;
}

std::string MiniRepeaterGame::formulateGameOverText() {
    // The total is left unset, since gameOverText reads just the bonus and the final score from
    // this structure.
    RepeaterRules::EndScore end;
    end.difficultyBonus = difficultyBonus;
    end.score = finalGameScore;
    return RepeaterRules::gameOverText(gameScoreField ? gameScoreField->text() : "", gameMode, end,
                                       dataBitsEarned);
}

void MiniRepeaterGame::stopTimers() {
    for (const auto& t : {readySetGo, tickTimer, endgameTimer})
        if (t) t->reset();
}

void MiniRepeaterGame::onRemoved(display::Event& event) {
    // An event whose target is some other object leaves the timers running; the game's own removal
    // is what stops them.
    if (event.target().get() == this) stopTimers();
}

// The timers and the board's listener are shut down first, so no tick or tap of this game is
// pending when the base class closes it.
void MiniRepeaterGame::closeGame(display::MouseEvent& tap) {
    stopTimers();
    listenToBoard(false);
    MiniGameMaster::closeGame(tap);
}
