#pragma once
// The arcade's memory game: 36 cards face down in a 6 x 6 grid, eighteen faces twice each. Two
// cards turn up at a time; a pair scores and leaves, a miss costs points and turns back after
// two seconds. The last pair ends the game, and the score is multiplied by a time multiplier
// that shrinks with every whole minute.
#include <memory>
#include <string>
#include <vector>

#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "games/Card.h"
#include "games/CardMatchRules.h"
#include "games/CardMatchTurns.h"
#include "games/MiniGameMaster.h"

class MiniMemoryCardGame : public MiniGameMaster {
public:
    static constexpr const char* SYMBOL = "MemoryCardGame";
    static constexpr int BOARD_WIDTH = 6;
    static constexpr int BOARD_HEIGHT = 6;
    static constexpr int CARD_H_SPACING = 66;
    static constexpr int CARD_V_SPACING = 90;
    static constexpr int X_OFFSET = 75;
    static constexpr int Y_OFFSET = 126;
    static constexpr int FRAME_OFFSET_FOR_SPRITESHEET = 2;
    static constexpr int POINTS_MATCH = 100;
    static constexpr int POINTS_MISS = -20;
    static constexpr int SNEAK_PEEK_COST = -10;
    static constexpr int STARTING_CARDS_LEFT = 0;
    static constexpr int CARDS_LEFT = 0;
    static constexpr int FLIP_BACK_MS = 2000;

    MiniMemoryCardGame();

    // The deal: 36 new cards, column by column, each with a face drawn from the deck.
    void buildDeck();
    void clickCard(display::MouseEvent& tap);
    // A pair found: both cards leave at once; the last pair ends the game.
    void removeCards();
    void setFlipBack();
    // The missed pair turns down; the pending delay is dropped.
    void returnCards(display::TimerEvent* event = nullptr);
    // Light plates behind the game-over text's dark figures, the time and the multiplier.
    void plateDarkFigures();

    void initGame(display::MouseEvent* tap) override;
    std::string formulateGameOverText() override;
    void itsGameOverMan() override;
    kez::Number calculateEndScore() override;
    void closeGame(display::MouseEvent& tap) override;

    std::shared_ptr<Card> firstCard;
    std::shared_ptr<Card> secondCard;
    int cardsLeft = 0;
    std::shared_ptr<display::Timer> flipBackTimer;
    // The random source of the deal (a uniform fraction in [0, 1)).
    CardMatchRules::RandomFraction random = CardMatchRules::defaultRandom();

    // The cards of the current deal, in deal order (those taken off the board stay listed).
    const std::vector<std::shared_ptr<Card>>& cards() const { return cards_; }

private:
    void onFlipBack(display::TimerEvent& event);
    void onRemoved(display::Event& event);
    void dropFlipBack();
    int indexOf(const Card* card) const;
    std::shared_ptr<Card> cardAt(int index) const;

    CardMatchTurns turns_;
    std::vector<std::shared_ptr<Card>> cards_;
};
