/*
 * Holds the player-wide records as static data, one copy for the whole program. Names and
 * achievements grow by appending, while scores are read and written by slot through one shared
 * bounds check.
 */
#include "PlayerInfo.h"

#include "KezMain.h"

namespace {

// Copies the five named scores into slots 0 to 4 and leaves the rest at 0. They are copies: a
// later change to a named score does not reach the table.
std::vector<kez::Number> startingScores() {
    std::vector<kez::Number> scores(PlayerInfo::SCORE_SLOTS, 0);
    scores[0] = PlayerInfo::topScore_mg001_memoryCard;
    scores[1] = PlayerInfo::topScore_mg002_gemDrop;
    scores[2] = PlayerInfo::topScore_mg003_repeater_GROW;
    scores[3] = PlayerInfo::topScore_mg003_repeater_RANDOM;
    scores[4] = PlayerInfo::topScore_mg004_lightsOff;
    return scores;
}

// The sign is tested before the cast, because -1 cast to size_t would become a huge index. With
// 121 slots, 120 passes and 121 fails.
bool inTable(kez::Int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < PlayerInfo::topScores.size();
}

}  // namespace

std::vector<std::string> PlayerInfo::playerAchievements = {"detective", "linguist", "oldAge"};
std::vector<std::string> PlayerInfo::mivNames;
kez::Number PlayerInfo::topScore_mg001_memoryCard = 0;
kez::Number PlayerInfo::topScore_mg002_gemDrop = 0;
kez::Number PlayerInfo::topScore_mg003_repeater_GROW = 0;
kez::Number PlayerInfo::topScore_mg003_repeater_RANDOM = 0;
kez::Number PlayerInfo::topScore_mg004_lightsOff = 0;
std::vector<kez::Number> PlayerInfo::topScores = startingScores();

void PlayerInfo::updateMIVNameList(const std::string& name) {
    if (!KezMain::newGame) return;
    mivNames.push_back(name);
}

void PlayerInfo::addAchie(const std::string& id) {
    playerAchievements.push_back(id);
}

// Overwrites without comparing, so a lower score also replaces the stored one.
void PlayerInfo::setHiScore(kez::Int slot, kez::Number score) {
    if (inTable(slot)) topScores[static_cast<size_t>(slot)] = score;
}

kez::Number PlayerInfo::getHiScore(kez::Int slot) {
    return inTable(slot) ? topScores[static_cast<size_t>(slot)] : 0;
}

void PlayerInfo::resetForTests() {
    playerAchievements = {"detective", "linguist", "oldAge"};
    mivNames.clear();
    topScore_mg001_memoryCard = 0;
    topScore_mg002_gemDrop = 0;
    topScore_mg003_repeater_GROW = 0;
    topScore_mg003_repeater_RANDOM = 0;
    topScore_mg004_lightsOff = 0;
    // Rebuilt last, since it copies the named scores zeroed above.
    topScores = startingScores();
}
