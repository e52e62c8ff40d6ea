#include <gtest/gtest.h>

#include "KezMain.h"
#include "PlayerInfo.h"

namespace {

class PlayerInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        PlayerInfo::resetForTests();
    }
};

TEST_F(PlayerInfoTest, StartsWithThreeAchievementsNoNamesAndEmptyScoreTable) {
    EXPECT_EQ(PlayerInfo::playerAchievements,
              (std::vector<std::string>{"detective", "linguist", "oldAge"}));
    EXPECT_TRUE(PlayerInfo::mivNames.empty());
    ASSERT_EQ(PlayerInfo::topScores.size(), 121u);
    for (double s : PlayerInfo::topScores) EXPECT_EQ(s, 0);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 0);
}

TEST_F(PlayerInfoTest, ScoresBySlotAndSlotsOutsideTheTableAreHarmless) {
    PlayerInfo::setHiScore(1, 420);
    PlayerInfo::setHiScore(4, 7.5);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 420);
    EXPECT_EQ(PlayerInfo::getHiScore(4), 7.5);
    PlayerInfo::setHiScore(1, 10);  // no comparison here: the game compares first
    EXPECT_EQ(PlayerInfo::getHiScore(1), 10);
    PlayerInfo::setHiScore(-1, 5);
    PlayerInfo::setHiScore(121, 5);
    EXPECT_EQ(PlayerInfo::getHiScore(-1), 0);
    EXPECT_EQ(PlayerInfo::getHiScore(121), 0);
    EXPECT_EQ(PlayerInfo::topScores.size(), 121u);
}

TEST_F(PlayerInfoTest, NamesOnlyANewPetNotAContinuingOne) {
    KezMain::newGame = true;  // the first build of a new pet
    PlayerInfo::updateMIVNameList("Bolt");
    KezMain::newGame = false;  // every later launch builds the same pet again
    PlayerInfo::updateMIVNameList("Bolt");
    PlayerInfo::updateMIVNameList("Bolt");
    EXPECT_EQ(PlayerInfo::mivNames, (std::vector<std::string>{"Bolt"}));
    KezMain::newGame = true;
    PlayerInfo::updateMIVNameList("Sprocket");
    EXPECT_EQ(PlayerInfo::mivNames, (std::vector<std::string>{"Bolt", "Sprocket"}));
    PlayerInfo::addAchie("explorer");
    EXPECT_EQ(PlayerInfo::playerAchievements.back(), "explorer");
}

}  // namespace
