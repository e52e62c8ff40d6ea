/*
 * Keeps ten mood values in static storage, so every BaseBrain object reads and changes the same
 * numbers, while the grouped vectors and the last state of mind belong to each object. setStat
 * finds a value by name and clamps it as it writes. getStateOfMind copies the current values into
 * the groups and then takes their mean. The groups are snapshots, so a later setStat does not show
 * in them until getStateOfMind or getSynthMind runs again.
 */
#include "BaseBrain.h"

#include <cmath>

kez::Number BaseBrain::happiness = BaseBrain::BASE_LINE;
kez::Number BaseBrain::anger = BaseBrain::BASE_LINE;
kez::Number BaseBrain::fear = BaseBrain::BASE_LINE;
kez::Number BaseBrain::hunger = BaseBrain::BASE_LINE;
kez::Number BaseBrain::comfort = BaseBrain::BASE_LINE;
kez::Number BaseBrain::energy = BaseBrain::BASE_LINE;
kez::Number BaseBrain::entertainment = BaseBrain::BASE_LINE;
kez::Number BaseBrain::companionship = BaseBrain::BASE_LINE;
kez::Number BaseBrain::physicalImprovement = BaseBrain::BASE_LINE;
kez::Number BaseBrain::mentalStimulation = BaseBrain::BASE_LINE;

void BaseBrain::resetStats() {
    for (kez::Number* v : {&happiness, &anger, &fear, &hunger, &comfort, &energy, &entertainment,
                           &companionship, &physicalImprovement, &mentalStimulation})
        *v = BASE_LINE;
}

namespace {

// Matches the exact, case-sensitive name; null tells setStat that there is nothing to change.
kez::Number* statByName(std::string_view stat) {
    if (stat == "happiness") return &BaseBrain::happiness;
    if (stat == "anger") return &BaseBrain::anger;
    if (stat == "fear") return &BaseBrain::fear;
    if (stat == "hunger") return &BaseBrain::hunger;
    if (stat == "comfort") return &BaseBrain::comfort;
    if (stat == "energy") return &BaseBrain::energy;
    if (stat == "entertainment") return &BaseBrain::entertainment;
    if (stat == "companionship") return &BaseBrain::companionship;
    if (stat == "physicalImprovement") return &BaseBrain::physicalImprovement;
    if (stat == "mentalStimulation") return &BaseBrain::mentalStimulation;
    return nullptr;
}

}  // namespace

void BaseBrain::setStat(std::string_view stat, kez::Number delta) {
    kez::Number* v = statByName(stat);
    if (!v) return;
    // Physical improvement follows the fitted parts, so it is set from the score each time.
    const kez::Number from = (v == &physicalImprovement) ? 0 : *v;
    // From 95, a delta of 10 gives 105 and stores 100; from 50, a delta of -60 gives -10 and
    // stores 1.
    const kez::Number to = from + delta;
    if (to >= MAX_STATE)
        *v = MAX_STATE;
    else if (to <= MIN_STATE)
        *v = MIN_STATE;
    else
        *v = to;
}

void BaseBrain::rebuildGroups() {
    // The three inner groups are filled first because baseMind takes copies of them.
    emotion = {happiness, anger, fear};
    need = {hunger, comfort, energy};
    desire = {entertainment, companionship, physicalImprovement, mentalStimulation};
    baseMind = {emotion, need, desire};
}

kez::Number BaseBrain::getStateOfMind() {
    rebuildGroups();
    // Every value counts with a plus sign, anger and fear included.
    const kez::Number sum = happiness + anger + fear + hunger + comfort + energy + entertainment +
                            companionship + physicalImprovement + mentalStimulation;
    // A sum of 509 gives 50.9, which is stored as 50.
    stateOfMind = std::floor(sum / 10);
    return stateOfMind;
}

std::vector<std::vector<std::vector<kez::Number>>> BaseBrain::getSynthMind() {
    // Called for its side effect of refilling baseMind; the returned mean is not used here.
    getStateOfMind();
    return {baseMind, {}, {}};
}
