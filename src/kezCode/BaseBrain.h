#pragma once
// The pet's mood model: ten mood values shared by the whole process and the state of mind that
// sums them up.
#include <string_view>
#include <vector>

#include "KezTypes.h"

class BaseBrain {
public:
    // The ten mood values; each starts at 50 and setStat keeps it within 1 to 100.
    static kez::Number happiness;
    static kez::Number anger;
    static kez::Number fear;
    static kez::Number hunger;
    static kez::Number comfort;
    static kez::Number energy;
    static kez::Number entertainment;
    static kez::Number companionship;
    static kez::Number physicalImprovement;
    static kez::Number mentalStimulation;

    static constexpr kez::Number BASE_LINE = 50;
    static constexpr kez::Number MIN_STATE = 1;
    static constexpr kez::Number MAX_STATE = 100;

    // Puts the ten mood values back to their start values.
    static void resetStats();

    BaseBrain() = default;

    kez::Number maxMind = 100;
    std::vector<kez::Number> emotion;  // happiness, anger, fear
    std::vector<kez::Number> need;     // hunger, comfort, energy
    std::vector<kez::Number> desire;   // entertainment, companionship, physicalImprovement,
                                       // mentalStimulation
    std::vector<std::vector<kez::Number>> baseMind;  // emotion, need, desire

    // Changes one mood value by delta and holds it within 1 to 100. Physical improvement is set
    // to delta rather than moved by it. An unknown name changes nothing.
    void setStat(std::string_view stat, kez::Number delta);

    // The floor of the mean of the ten values: a whole number, 0 to 100 in play.
    kez::Number getStateOfMind();

    // Rebuilds the groups and the state of mind; the last two entries are kept empty.
    std::vector<std::vector<std::vector<kez::Number>>> getSynthMind();

private:
    void rebuildGroups();
    kez::Number stateOfMind = 0;
};
