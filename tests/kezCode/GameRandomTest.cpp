#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSeams.h"
#include "funStuff/toys/BobayBish.h"
#include "games/CardMatchRules.h"
#include "games/RepeaterRules.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "reuse/GameRandom.h"

namespace {

// Every draw of the game comes off the one generator: after a seed, each default source gives
// the generator's own next numbers.
TEST(GameRandom, TheGamesDrawSourcesShareTheOneSeededGenerator) {
    GameRandom::seed(11);
    std::vector<double> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(GameRandom::fraction());

    const struct {
        const char* name;
        std::function<double()> source;
    } sources[] = {{"pet mood", GameSeams::petUniform},
                   {"fish", GameSeams::toyRandom},
                   {"repeater", RepeaterRules::defaultRandom()},
                   {"card deal", CardMatchRules::defaultRandom()}};
    for (const auto& s : sources) {
        GameRandom::seed(11);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.source(), expected[i]) << s.name << " draw " << i;
    }
    for (int i = 0; i < 1000; ++i) {
        const double u = GameRandom::fraction();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

}  // namespace
