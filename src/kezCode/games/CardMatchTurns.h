#pragma once
// Whose turn a tap on a card is: the pair being played and what each tap does to it. Cards are
// told apart by a number; the faces decide a match.

class CardMatchTurns {
public:
    static constexpr int NONE = -1;

    enum class Outcome {
        FirstUp,           // the card turns up as the first of a pair
        SneakPeek,         // the only face-up card was tapped again: it turns down, -10
        Match,             // the second card matches: the pair leaves the board, +100
        Miss,              // the second card does not match: -20, the flip-back waits
        ReturnAndFirstUp,  // a missed pair was still up: it turns down, the card starts anew
    };

    Outcome tap(int card, int face);
    // The missed pair turns down (the flip-back delay ended).
    void returnCards() { clear(); }
    void clear() { first_ = second_ = NONE; }

    int firstCard() const { return first_; }
    int secondCard() const { return second_; }
    // The pair that the last Match took off the board or ReturnAndFirstUp turned down.
    int pairFirst() const { return pairFirst_; }
    int pairSecond() const { return pairSecond_; }

private:
    int first_ = NONE;
    int second_ = NONE;
    int firstFace_ = 0;
    int pairFirst_ = NONE;
    int pairSecond_ = NONE;
};
