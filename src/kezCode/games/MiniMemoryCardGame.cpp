/*
 * Plays a find-the-pairs card game on top of the shared MiniGameMaster flow. buildDeck lays out
 * the cards, and clickCard hands each tap to turns_, whose outcome decides which cards flip, what
 * the score gains or loses and whether a pair leaves the board. firstCard and secondCard hold the
 * open cards on screen and have to be kept in step with turns_. A missed pair goes back through
 * flipBackTimer or at the next card's tap, and the last pair leads to itsGameOverMan.
 */
#include "games/MiniMemoryCardGame.h"

#include "AllGameText.h"
#include "display/Shape.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"

namespace {

std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}

}  // namespace

MiniMemoryCardGame::MiniMemoryCardGame() : MiniGameMaster(GameSymbols::timeline(SYMBOL)) {
    stop();
    setStatics(20, 0, 0, 10, 150,
               "<font size=\"22\">" + text("mgCard_intro_1") + "</font><font size=\"14\">" +
                   text("mgCard_intro_2") + "<font color=\"#FF0000\">" + text("mgCard_intro_3") +
                   "</font></font>",
               "<font size=\"16\" color=\"#FFCC00\">" + text("mgCard_info_1") +
                   "</font><font size=\"11\">" + text("mgCard_info_2") + "</font>",
               text("mgCard_header"), text("mgCard_subHeader"));
    // This game's own slot for the best score; the match-3 game uses 1.
    gameRefForHiScore = 0;
    // Taken away with its arcade, the game leaves no flip-back pending.
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &MiniMemoryCardGame::onRemoved);
    if (auto last = part<display::DisplayObjectContainer>("lastCard"))
        if (auto boom = last->getChildByNameAs<display::MovieClip>("boom")) {
            // The burst plays once per match and rests on its empty first frame.
            boom->stop();
            // A plain pointer, because a script stored in the clip with a shared pointer to that
            // same clip would keep it alive for ever.
            auto* b = boom.get();
            boom->addFrameScript(boom->totalFrames(), [b] { b->stop(); });
        }
    // The dark figures of the game-over text stand out from the dark box with a light rim.
    if (auto over = part<display::TextField>("gameOver", "gameOverText"))
        if (auto rim = cTformat.textFilter("outline", 0xF4F8FB, 0, 0, 1, 2, 2, 1.5))
            over->setFilters({*rim});
    letMeBegin();
}

void MiniMemoryCardGame::initGame(display::MouseEvent*) {
    setupGameBoardBase();
    setupGameTimer();
    buildDeck();
}

// Deals a new deck column by column, so the card at column c and row r has the index c *
// BOARD_HEIGHT + r in cards_. dealFaces must supply a face for each place, as the list is read
// without a bounds check.
void MiniMemoryCardGame::buildDeck() {
    // A deal after an earlier game starts from a clear board.
    dropFlipBack();
    // Matched cards have already left the display but are still in cards_, hence the check of the
    // parent.
    for (const auto& card : cards_)
        if (card->parent().get() == this) removeChild(card);
    cards_.clear();
    turns_.clear();
    firstCard.reset();
    secondCard.reset();

    const std::vector<int> faces = CardMatchRules::dealFaces(random);
    // The count starts from this constant and grows by one with each card dealt.
    cardsLeft = STARTING_CARDS_LEFT;
    std::size_t next = 0;
    for (int c = 0; c < BOARD_WIDTH; ++c) {
        for (int r = 0; r < BOARD_HEIGHT; ++r) {
            auto card = std::make_shared<Card>();
            card->gotoAndStop(1);
            card->setX(X_OFFSET + CARD_H_SPACING * c);
            card->setY(Y_OFFSET + CARD_V_SPACING * r);
            card->cardFace = faces[next++];
            card->setName("card" + std::to_string(c) + "_" + std::to_string(r));
            card->addEventListener(display::MouseEvent::CLICK, this,
                                   &MiniMemoryCardGame::clickCard);
            addChild(card);
            cards_.push_back(card);
            ++cardsLeft;
        }
    }
}

// The index identifies a card to turns_. It stays valid for the whole deal because removeCards
// leaves matched cards in cards_.
int MiniMemoryCardGame::indexOf(const Card* card) const {
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].get() == card) return static_cast<int>(i);
    return CardMatchTurns::NONE;
}

std::shared_ptr<Card> MiniMemoryCardGame::cardAt(int index) const {
    if (index < 0 || index >= static_cast<int>(cards_.size())) return nullptr;
    return cards_[static_cast<std::size_t>(index)];
}

void MiniMemoryCardGame::clickCard(display::MouseEvent& tap) {
    auto card = std::dynamic_pointer_cast<Card>(tap.currentTarget());
    const int index = card ? indexOf(card.get()) : CardMatchTurns::NONE;
    // A tap on something that isn't a card of this deal never reaches turns_.
    if (index == CardMatchTurns::NONE) return;
    const int faceFrame = card->cardFace + FRAME_OFFSET_FOR_SPRITESHEET;

    switch (turns_.tap(index, card->cardFace)) {
        case CardMatchTurns::Outcome::FirstUp:
            firstCard = card;
            card->startFlip(faceFrame);
            break;
        case CardMatchTurns::Outcome::SneakPeek:
            // Turning the open card back down has its price: the constant is added to the score,
            // as with a miss.
            gameScore += SNEAK_PEEK_COST;
            showGameScore();
            card->startFlip(1);
            firstCard.reset();
            break;
        case CardMatchTurns::Outcome::Match:
            // Set before removeCards, which takes the pair from firstCard and secondCard.
            secondCard = card;
            card->startFlip(faceFrame);
            if (auto last = part<display::DisplayObjectContainer>("lastCard")) {
                if (auto boom = last->getChildByNameAs<display::MovieClip>("boom")) boom->play();
                for (const char* small : {"c1", "c2"})
                    if (auto c = last->getChildByNameAs<display::MovieClip>(small))
                        c->gotoAndStop(faceFrame);
            }
            removeCards();
            break;
        case CardMatchTurns::Outcome::Miss:
            secondCard = card;
            card->startFlip(faceFrame);
            gameScore += POINTS_MISS;
            showGameScore();
            setFlipBack();
            break;
        case CardMatchTurns::Outcome::ReturnAndFirstUp:
            // A new card was tapped while a missed pair was still open, so the pair is turned down
            // at once.
            for (int i : {turns_.pairFirst(), turns_.pairSecond()})
                if (auto c = cardAt(i)) c->startFlip(1);
            // If the timer stayed, its returnCards would turn the newly opened card down again.
            dropFlipBack();
            secondCard.reset();
            firstCard = card;
            card->startFlip(faceFrame);
            break;
    }
}

// Takes the matched pair off the board and silences both cards. The points are added before the
// check for the end, so the last pair counts in the final score.
void MiniMemoryCardGame::removeCards() {
    for (auto* c : {&firstCard, &secondCard}) {
        if (!*c) continue;
        (*c)->removeEventListener(display::MouseEvent::CLICK, this, &MiniMemoryCardGame::clickCard);
        if ((*c)->parent().get() == this) removeChild(*c);
        c->reset();
    }
    gameScore += POINTS_MATCH;
    showGameScore();
    cardsLeft -= 2;
    if (cardsLeft < 0) cardsLeft = 0;
    // The count falls by two and is compared for equality, so it has to land exactly on CARDS_LEFT
    // for the game to end.
    if (cardsLeft == CARDS_LEFT) itsGameOverMan();
}

// The plates are measured from the words in the game-over field, so the base class's ending runs
// first.
void MiniMemoryCardGame::itsGameOverMan() {
    MiniGameMaster::itsGameOverMan();
    plateDarkFigures();
}

// Puts light plates behind the figures that darkFigures finds in the game-over text. Plates from
// an earlier game are removed first, and without the box or the field nothing is drawn.
void MiniMemoryCardGame::plateDarkFigures() {
    auto box = part<display::DisplayObjectContainer>("gameOver");
    auto over = part<display::TextField>("gameOver", "gameOverText");
    if (!box || !over) return;
    while (auto old = box->getChildByName("figurePlate")) box->removeChild(old);
    // The time and the multiplier keep their dark colour on a light plate of their own,
    // as wide as the figure is set.
    const auto spans = CardMatchRules::darkFigures(
        over->text(), gameTimeField ? gameTimeField->text() : "", multiplier);
    for (const auto& span : spans)
        for (const auto& r : over->textBoxes(span.begin, span.end)) {
            auto plate = std::make_shared<display::Shape>();
            plate->setName("figurePlate");
            plate->graphics().beginFill(0xF4F8FB, 1);
            // One pixel wider on each side and two pixels in at top and bottom: a box 40 by 20 at
            // (10, 5) gets a plate 42 by 16 at (9, 7).
            plate->graphics().drawRoundRect(r.x - 1, r.y + 2, r.width + 2, r.height - 4, 6, 6);
            plate->graphics().endFill();
            plate->setMouseEnabled(false);
            // The boxes are measured inside the text field, so the plate takes over the field's
            // position and scale to lie under the words.
            plate->setX(over->x());
            plate->setY(over->y());
            plate->setScaleX(over->scaleX());
            plate->setScaleY(over->scaleY());
            // Inserted at the field's own index, the plate lies just behind the text. The index is
            // read again each time because each insertion moves the field up by one.
            box->addChildAt(plate, box->getChildIndex(over));
        }
}

// Starts the wait before a missed pair is turned down, replacing a wait still pending so that no
// more than one runs.
void MiniMemoryCardGame::setFlipBack() {
    dropFlipBack();
    flipBackTimer = std::make_shared<display::Timer>(FLIP_BACK_MS, 1);
    flipBackTimer->addEventListener(display::TimerEvent::TIMER, this,
                                    &MiniMemoryCardGame::onFlipBack);
    flipBackTimer->start();
}

void MiniMemoryCardGame::onFlipBack(display::TimerEvent& event) {
    returnCards(&event);
}

// Turns the open cards down and clears them both here and in turns_; if one side were left out,
// the next tap would be judged against cards that are no longer open.
void MiniMemoryCardGame::returnCards(display::TimerEvent*) {
    for (auto* c : {&firstCard, &secondCard}) {
        if (*c) (*c)->startFlip(1);
        c->reset();
    }
    turns_.returnCards();
    dropFlipBack();
}

// Does nothing when no timer is pending, so callers needn't check first.
void MiniMemoryCardGame::dropFlipBack() {
    if (!flipBackTimer) return;
    flipBackTimer->stop();
    flipBackTimer->removeEventListener(display::TimerEvent::TIMER, this,
                                       &MiniMemoryCardGame::onFlipBack);
    flipBackTimer.reset();
}

// Also stores the multiplier, which the game-over text and its plates read afterwards, so this has
// to run before them.
kez::Number MiniMemoryCardGame::calculateEndScore() {
    const auto end = CardMatchRules::endScore(gameScore, gameTime, multiplier);
    multiplier = end.multiplier;
    return end.score;
}

// Quotes the time and score as their fields show them, with an empty string for a missing field.
std::string MiniMemoryCardGame::formulateGameOverText() {
    return CardMatchRules::gameOverText(gameTimeField ? gameTimeField->text() : "",
                                        gameScoreField ? gameScoreField->text() : "",
                                        dataBitsEarned, multiplier);
}

void MiniMemoryCardGame::onRemoved(display::Event& event) {
    if (event.target().get() == this) dropFlipBack();
}

// The flip-back is cancelled before the base class closes the game, so it can't fire on cards
// being taken away.
void MiniMemoryCardGame::closeGame(display::MouseEvent& tap) {
    dropFlipBack();
    MiniGameMaster::closeGame(tap);
}
