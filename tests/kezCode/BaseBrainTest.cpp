// The mood model: the clamp of setStat and the state of mind.
#include <gtest/gtest.h>

#include "BaseBrain.h"

namespace {

class BaseBrainTest : public ::testing::Test {
protected:
    // The values are static and shared by all BaseBrain objects, so a new brain alone would not
    // undo what an earlier test set.
    void SetUp() override { BaseBrain::resetStats(); }
    BaseBrain brain;
};

TEST_F(BaseBrainTest, SetStatHoldsEachValueWithinOneAndAHundred) {
    // Both limits are inclusive: 99.5 + 0.5 stays 100 and 1.5 - 0.5 stays 1, while 50 - 60 = -10
    // is raised to 1.
    struct Case {
        const char* stat;
        double start, delta, after;
    } cases[] = {
        {"happiness", 100, 0, 100},
        {"anger", 50, -60, 1},
        {"anger", 50, 0.2, 50.2},
        {"fear", 99.5, 0.5, 100},
        {"comfort", 1.5, -0.5, 1},
        {"entertainment", 50, 0.01, 50.01},
        {"physicalImprovement", 77, 1.25, 1.25},  // set, not moved
        {"physicalImprovement", 77, 0, 1},
        {"physicalImprovement", 3, 2000, 100},
    };
    for (const auto& c : cases) {
        BaseBrain::resetStats();
        // Wrapping one side in std::string compares the text and not the addresses. The last
        // branch takes the remaining name, so a row for another stat needs its own branch.
        double* v = c.stat == std::string("happiness")       ? &BaseBrain::happiness
                    : c.stat == std::string("anger")         ? &BaseBrain::anger
                    : c.stat == std::string("fear")          ? &BaseBrain::fear
                    : c.stat == std::string("comfort")       ? &BaseBrain::comfort
                    : c.stat == std::string("entertainment") ? &BaseBrain::entertainment
                                                             : &BaseBrain::physicalImprovement;
        *v = c.start;
        brain.setStat(c.stat, c.delta);
        EXPECT_DOUBLE_EQ(*v, c.after) << c.stat << " " << c.start << " " << c.delta;
    }
    BaseBrain::resetStats();
    brain.setStat("anger", 0.2);
    EXPECT_EQ(BaseBrain::hunger, 50);  // only the named value moves
}

TEST_F(BaseBrainTest, EveryNameMovesItsOwnValueAndNoOther) {
    const char* names[] = {"happiness",     "anger",         "fear",
                           "hunger",        "comfort",       "energy",
                           "entertainment", "companionship", "mentalStimulation"};
    for (const char* name : names) {
        BaseBrain::resetStats();
        brain.setStat(name, 10);
        // Ten values of 50 plus 10 make 510, and 510 / 10 = 51. A name that raised two values
        // would give 52.
        EXPECT_EQ(brain.getStateOfMind(), 51) << name;
    }
    BaseBrain::resetStats();
    // An unknown name is ignored, so the mean stays at 50.
    brain.setStat("boredom", 40);
    EXPECT_EQ(brain.getStateOfMind(), 50);
}

TEST_F(BaseBrainTest, StateOfMindIsTheFloorOfTheMeanWithEveryValueAdded) {
    BaseBrain::anger = 100;
    BaseBrain::fear = 100;
    BaseBrain::hunger = 9.9;
    // The other seven values add 350 to the 209.9 set above. The result 55.99 is cut to 55, where
    // rounding would give 56.
    EXPECT_EQ(brain.getStateOfMind(), 55);  // 559.9 / 10, anger and fear counting upward
}

}  // namespace
