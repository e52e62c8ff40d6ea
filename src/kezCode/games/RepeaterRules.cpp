/*
 * Holds the game's rules as functions that keep no state: the caller passes in the sequence,
 * position, mode and random source. Colours are the numbers 0 to 3, which index gameBoardArray to
 * give pad names. A difficulty's place in its list selects both the playback delay and the bonus
 * share, so reordering that list changes both.
 */
#include "games/RepeaterRules.h"

#include <cmath>

#include "AllGameText.h"
#include "reuse/GameRandom.h"
#include "reuse/TextJoins.h"

namespace {

std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}

std::string figure(const std::string& value) {
    return "<font size=\"24\" color=\"#00FF33\">" + value + "</font>";
}

std::string figure(kez::Number value) {
    return figure(TextJoins::numberText(value));
}

}  // namespace

RepeaterRules::RandomFraction RepeaterRules::defaultRandom() {
    return GameRandom::fraction;
}

// Gives -1 for an unknown name, which callers must check before using the result as an index.
int RepeaterRules::difficultyIndex(const std::string& difficulty) {
    for (std::size_t i = 0; i < difficulties.size(); ++i)
        if (difficulty == difficulties[i]) return static_cast<int>(i);
    return -1;
}

int RepeaterRules::tickDelayFor(const std::string& difficulty) {
    const int i = difficultyIndex(difficulty);
    // An unknown difficulty gets the default's delay. The default itself must be in the list, or
    // the index would be out of range.
    return tickDelays[static_cast<std::size_t>(i < 0 ? difficultyIndex(DEFAULT_DIFFICULTY) : i)];
}

int RepeaterRules::hiScoreSlot(const std::string& mode) {
    return mode == RANDOM ? 3 : 2;
}

void RepeaterRules::addToArray(std::vector<int>& sequence, const RandomFraction& random) {
    double f = random ? random() : 0.0;
    // Written as a negation so that NaN is caught along with negative values; both become 0.
    if (!(f >= 0.0)) f = 0.0;
    int colour = static_cast<int>(std::floor(f * 4));
    // A fraction of 0.5 gives colour 2 and 0.99 gives 3; a source that returns 1.0 would give 4,
    // so it is held at 3.
    if (colour > 3) colour = 3;
    sequence.push_back(colour);
}

// Random mode rebuilds the list to the length of the round; any other mode ignores round and
// appends one colour.
void RepeaterRules::makeRoundSequence(std::vector<int>& sequence, const std::string& mode,
                                      int round, const RandomFraction& random) {
    if (mode == RANDOM) {
        sequence.clear();
        for (int i = 0; i < round; ++i) addToArray(sequence, random);
    } else {
        addToArray(sequence, random);
    }
}

// For the sequence 2, 0, a tap on pad 2's name at position 0 is Right, and one on pad 0's name at
// position 1 is Last. An empty sequence or a position outside it is Wrong.
RepeaterRules::Judgement RepeaterRules::judge(const std::vector<int>& sequence, int position,
                                              const std::string& tappedName) {
    if (position < 0 || position >= static_cast<int>(sequence.size())) return Judgement::Wrong;
    const int colour = sequence[static_cast<std::size_t>(position)];
    if (colour < 0 || colour > 3 || tappedName != gameBoardArray[static_cast<std::size_t>(colour)])
        return Judgement::Wrong;
    return position + 1 == static_cast<int>(sequence.size()) ? Judgement::Last : Judgement::Right;
}

RepeaterRules::EndScore RepeaterRules::endScore(kez::Number score, const std::string& mode,
                                                const std::string& difficulty) {
    EndScore end;
    end.total = mode == RANDOM ? score * 2 : score;
    const int index = difficultyIndex(difficulty);
    // Each step up the difficulty list adds a tenth of the total, after any doubling. A score of
    // 1000 in random mode at index 2 gives a total of 2000, a bonus of 400 and an end score of
    // 2400.
    end.difficultyBonus = end.total * (index < 0 ? 0 : index) / 10;
    end.score = end.total + end.difficultyBonus;
    return end;
}

std::string RepeaterRules::gameOverText(const std::string& scoreText, const std::string& mode,
                                        const EndScore& end, kez::Number dataBitsEarned) {
    return figure(text("mgRepeater_congrats")) + text("mgRepeater_Incorrect") + figure(scoreText) +
           text("mgRepeater_points") + "Random Bonus X " + figure(mode == RANDOM ? 2 : 0) +
           ".<br/>Difficulty Bonus + " + figure(end.difficultyBonus) + ".<br/>" +
           text("mgRepeater_earningYou1") + figure(end.score) + text("mgRepeater_points") +
           text("mgRepeater_earningYou2") + figure(dataBitsEarned) + " dataBits!";
}
