#pragma once
// The records that belong to the player rather than to one pet: achievements, the pets' names
// and the best score of each mini-game. Saved with the global state under "stored_Player_".
#include <string>
#include <vector>

#include "KezTypes.h"

class PlayerInfo {
public:
    static constexpr kez::Int SCORE_SLOTS = 121;

    static std::vector<std::string> playerAchievements;
    static std::vector<std::string> mivNames;
    static kez::Number topScore_mg001_memoryCard;
    static kez::Number topScore_mg002_gemDrop;
    static kez::Number topScore_mg003_repeater_GROW;
    static kez::Number topScore_mg003_repeater_RANDOM;
    static kez::Number topScore_mg004_lightsOff;
    static std::vector<kez::Number> topScores;

    // Appends the name of a pet that has just been created. The pet display builds the living
    // pet at every launch, but only the build of a new pet (KezMain::newGame still set) names a
    // new pet: a continuing game must not list its pet once per launch.
    static void updateMIVNameList(const std::string& name);
    static void addAchie(const std::string& id);
    // A slot outside the table is ignored (set) or reads 0 (get).
    static void setHiScore(kez::Int slot, kez::Number score);
    static kez::Number getHiScore(kez::Int slot);

    // Every field back to its value at process start.
    static void resetForTests();
};
