#pragma once
// The rules of the card matching game that need no display: the deal, the time multiplier, the
// end score and the game-over text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KezTypes.h"

class CardMatchRules {
public:
    // A uniform fraction in [0, 1); tests hand in their own.
    using RandomFraction = std::function<double()>;
    static RandomFraction defaultRandom();

    static constexpr int FACES = 18;
    static constexpr int CARD_COUNT = 36;
    static constexpr int MULTIPLIER_DROP_PER_MINUTE = 2;

    // The faces of the 36 cards in deal order (column by column from the left, each from the
    // top): each card takes a face drawn from what is left of the deck 0, 0, 1, 1, ... 17, 17.
    static std::vector<int> dealFaces(const RandomFraction& random);

    struct EndScore {
        kez::Number score = 0;  // never below 0
        int multiplier = 1;     // the multiplier applied (1 when the time ran it out)
    };
    // The base multiplier loses 2 for every whole minute; below 1 the score is not multiplied.
    static EndScore endScore(kez::Number score, std::int64_t elapsedMs, int baseMultiplier);

    // The dataBits earned per point of multiplier: a whole number or a half, shown as such.
    static std::string worthText(kez::Number dataBitsEarned, int multiplier);

    // Where the time and the multiplier, the two dark figures, stand in the game-over text as
    // shown (its plain text): byte ranges [begin, end), those found.
    struct Span {
        std::size_t begin, end;
    };
    static std::vector<Span> darkFigures(const std::string& shown, const std::string& clockText,
                                         int multiplier);

    // The game-over markup from the clock and score texts as last shown.
    static std::string gameOverText(const std::string& clockText, const std::string& scoreText,
                                    kez::Number dataBitsEarned, int multiplier);
};
