#pragma once
// The rules of the Repeater that need no display: modes, difficulties, the round's sequence,
// the judgement of a tap, the end score and the game-over text.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "KezTypes.h"

class RepeaterRules {
public:
    // A uniform fraction in [0, 1); tests hand in their own.
    using RandomFraction = std::function<double()>;
    static RandomFraction defaultRandom();

    static constexpr const char* RANDOM = "random";
    static constexpr const char* GROW = "grow";
    static constexpr std::array<const char*, 2> modes = {RANDOM, GROW};
    static constexpr std::array<const char*, 4> difficulties = {"easy", "normal", "hard",
                                                                "extreme"};
    static constexpr std::array<int, 4> tickDelays = {600, 300, 200, 100};
    static constexpr const char* DEFAULT_DIFFICULTY = "normal";
    // The colours, each also the name of its button on the board.
    static constexpr std::array<const char*, 4> gameBoardArray = {"red", "blue", "green", "yellow"};
    static constexpr int READY_SET_GO = 1200;
    static constexpr int BASE_MATCH_SCORE = 100;

    // The position of a difficulty in the list; -1 when it is none of them.
    static int difficultyIndex(const std::string& difficulty);
    // Its playback interval; an unknown name plays at the default's.
    static int tickDelayFor(const std::string& difficulty);
    // The mode's best-score slot: 3 random, 2 grow.
    static int hiScoreSlot(const std::string& mode);

    // One colour (0 to 3) added to the end of the sequence.
    static void addToArray(std::vector<int>& sequence, const RandomFraction& random);
    // The sequence of a round: random mode draws `round` colours afresh, grow mode adds one to
    // the kept sequence.
    static void makeRoundSequence(std::vector<int>& sequence, const std::string& mode, int round,
                                  const RandomFraction& random);

    enum class Judgement { Right, Last, Wrong };
    // A tap on the board part of that name, with `position` taps of the sequence already right.
    static Judgement judge(const std::vector<int>& sequence, int position,
                           const std::string& tappedName);

    struct EndScore {
        kez::Number total = 0;            // the score, doubled in random mode
        kez::Number difficultyBonus = 0;  // the total x the difficulty's index / 10
        kez::Number score = 0;            // total plus bonus
    };
    static EndScore endScore(kez::Number score, const std::string& mode,
                             const std::string& difficulty);

    // The game-over markup; scoreText is the score field's text as last shown.
    static std::string gameOverText(const std::string& scoreText, const std::string& mode,
                                    const EndScore& end, kez::Number dataBitsEarned);
};
