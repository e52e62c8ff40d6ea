/*
 * Moves between no card up, one up and a missed pair up, with each tap's outcome telling the
 * caller what to show.
 */
#include "games/CardMatchTurns.h"

CardMatchTurns::Outcome CardMatchTurns::tap(int card, int face) {
    if (first_ != NONE && second_ != NONE) {
        pairFirst_ = first_;
        pairSecond_ = second_;
        // The tapped card may belong to the missed pair; it is then both in the reported pair and
        // the new first card.
        first_ = card;
        firstFace_ = face;
        second_ = NONE;
        return Outcome::ReturnAndFirstUp;
    }
    if (first_ == NONE) {
        first_ = card;
        firstFace_ = face;
        return Outcome::FirstUp;
    }
    if (card == first_) {
        clear();
        return Outcome::SneakPeek;
    }
    // A miss leaves both cards recorded until returnCards or the next tap.
    second_ = card;
    if (face == firstFace_) {
        // The pair leaves at once; the board is free for the next pair.
        pairFirst_ = first_;
        pairSecond_ = second_;
        clear();
        return Outcome::Match;
    }
    return Outcome::Miss;
}
