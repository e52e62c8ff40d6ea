#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "games/Card.h"
#include "games/Gem.h"
#include "support/PlayThroughMore.h"

namespace {

using display::DisplayObject;
using testsupport::PlayThrough;

// Each mini-game costs more than a new player holds; the store's dataBits page sells none in
// this build, so the player's wallet is topped up as a purchase before the store is visited.
constexpr double TOP_UP = 30000;

class ArcadePlay : public ::testing::Test {
protected:
    PlayThrough play;

    // A living pet, the game bought (none for the games its kind comes with), the arcade open
    // on the game's tab.
    void openArcadeWith(const std::string& category, const std::string& item,
                        const std::string& tab) {
        ASSERT_TRUE(play.playNewGame("Pixel", 1));
        WalletController::updateDataBits(TOP_UP, true, false);
        if (!item.empty()) {
            ASSERT_TRUE(testsupport::buyInStore(play, "GamesPage", category, item));
        }
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.arcadeBTN"));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitTappable("setGameTypeBTNS." + tab));
        ASSERT_TRUE(play.tapOn("setGameTypeBTNS." + tab));
        play.frames();
    }

    // The tile by its game, the game's start box, START.
    void launch(const std::string& gameClass, const std::string& shotName) {
        ASSERT_TRUE(play.waitTappable("gamesHolder." + gameClass));
        play.shot(shotName + "1Arcade");
        ASSERT_TRUE(play.tapOn("gamesHolder." + gameClass));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitTappable("startBox.startBtn"));
        // The arcade's own parts make way for the game, and the bottom bar goes.
        EXPECT_FALSE(play.shown("gamesHolder"));
        EXPECT_FALSE(play.shown("arcadeBG"));
        EXPECT_FALSE(play.shown("gameScreen.holderBTNs.storeBTN"));
        EXPECT_TRUE(services().ads->bannerShown);
        play.shot(shotName + "2StartBox");
        ASSERT_TRUE(play.tapOn("startBox.startBtn"));
        play.frames();
    }

    headless::FakeServices& services() { return play.services(); }

    // The payout the game-over box's text gives after `lead`.
    double earnedShown(const std::string& lead = "Earning you ") {
        const std::string text = play.textOf("gameOver.gameOverText");
        std::smatch m;
        const std::regex earned(lead + "(?:<[^>]*>)*(-?[0-9.]+)");
        if (!std::regex_search(text, m, earned)) {
            ADD_FAILURE() << "no payout in the game-over text: " << text;
            return -1;
        }
        return std::stod(m[1]);
    }

    // QUIT from the game-over box: the arcade as it was, the bottom bar back with the new
    // balance; then CLOSE of the arcade: the top bar and the pet back.
    void quitToGameScreen(const std::string& gameClass, const std::string& shotName) {
        ASSERT_TRUE(play.waitTappable("gameOver.quitBtn"));
        ASSERT_TRUE(play.tapOn("gameOver.quitBtn"));
        // A new best plays its animation over the arcade until it takes itself away.
        ASSERT_TRUE(play.waitTappable("gamesHolder." + gameClass, 15 * 30));
        EXPECT_TRUE(play.shown("arcadeBG"));
        EXPECT_FALSE(services().ads->bannerShown);
        ASSERT_TRUE(play.waitTappable("gameScreen.holderBTNs.storeBTN"));
        EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"),
                  std::to_string(static_cast<long long>(WalletController::getDataBits())));
        play.shot(shotName + "9BackInArcade");
        auto arcade = play.root()->gameScreen->arcade;
        ASSERT_TRUE(arcade);
        ASSERT_TRUE(play.tapOnObject(headless::StageHarness::find(arcade, "closeBtn")));
        ASSERT_TRUE(play.settleOnGameScreen());
        EXPECT_TRUE(play.shown("gameScreen.holderMIV"));
        EXPECT_TRUE(play.shown("gameScreen.topIcons"));
        EXPECT_FALSE(play.find("gamesHolder"));
    }
};

// ---- Lights Off: read the lights as drawn, press the ones that put them all out ----

std::vector<std::shared_ptr<DisplayObject>> lightsOf(PlayThrough& play) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    auto grid = play.find("gridContainer");
    auto c = grid ? grid->asContainer() : nullptr;
    if (!c) return out;
    for (int i = 0; i < c->numChildren(); ++i) out.push_back(c->getChildAt(i));
    return out;
}

bool lit(const std::shared_ptr<DisplayObject>& light) {
    auto c = light->asContainer();
    auto on = c ? c->getChildByName("onAnim") : nullptr;
    return on && PlayThrough::isShown(*on);
}

// The presses that put every light out: the first row tried every way, each later row pressed
// under the lights left on above it.
std::vector<int> solveLights(const std::vector<bool>& on, int n) {
    for (int first = 0; first < (1 << n); ++first) {
        std::vector<bool> s = on;
        std::vector<int> presses;
        auto press = [&](int r, int c) {
            presses.push_back(r * n + c);
            const int d[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (auto& x : d) {
                const int rr = r + x[0], cc = c + x[1];
                if (rr >= 0 && rr < n && cc >= 0 && cc < n) s[rr * n + cc] = !s[rr * n + cc];
            }
        };
        for (int c = 0; c < n; ++c)
            if (first & (1 << c)) press(0, c);
        for (int r = 1; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (s[(r - 1) * n + c]) press(r, c);
        bool allOut = true;
        for (bool b : s) allOut = allOut && !b;
        if (allOut) return presses;
    }
    return {};
}

// Reads the board as drawn and presses it out; a scramble that left every light off first
// gets one press, since a win needs a light put out.
void pressAllLightsOut(PlayThrough& play, size_t count) {
    auto lights = lightsOf(play);
    ASSERT_EQ(lights.size(), count);
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    std::vector<bool> on;
    for (auto& l : lights) on.push_back(lit(l));
    if (std::count(on.begin(), on.end(), true) == 0) {
        ASSERT_TRUE(play.tapOnObject(lights[0]));
        play.frames();
        on.clear();
        for (auto& l : lights) on.push_back(lit(l));
    }
    const auto presses = solveLights(on, n);
    ASSERT_FALSE(presses.empty()) << "no presses put these lights out";
    for (int i : presses) {
        ASSERT_TRUE(play.tapOnObject(lights[static_cast<size_t>(i)])) << "light " << i;
        play.frames();
    }
}

TEST_F(ArcadePlay, LightsOffSolvedPaysItsScoreIntoTheWallet) {
    openArcadeWith("GAMES_PUZZLE", "Game004", "PUZZLE");
    launch("MiniLightsOffGame", "lightsOff");
    // The difficulty menu: EASY, then its START.
    ASSERT_TRUE(play.waitTappable("easy"));
    ASSERT_TRUE(play.tapOn("easy"));
    play.shot("lightsOff3Difficulty");
    ASSERT_TRUE(play.tapOnAt("miniGameHolder", 142 + 98, 438 + 26));
    ASSERT_TRUE(play.waitFor("gridContainer"));
    play.playFor(2000);
    play.shot("lightsOff4Scrambled");
    const double before = WalletController::getDataBits();
    const double best = PlayerInfo::getHiScore(4);
    ASSERT_NO_FATAL_FAILURE(pressAllLightsOut(play, 16));
    ASSERT_TRUE(play.waitFor("gameOver"));
    play.playFor(3000);
    play.shot("lightsOff5GameOver");
    EXPECT_TRUE(play.showsText("Congratulations", "gameOver"));
    const double earned = earnedShown();
    EXPECT_GE(earned, 10);
    const double bonus = PlayerInfo::getHiScore(4) > best ? 150 : 0;
    EXPECT_EQ(bonus, 150) << "the first win is a new best";
    EXPECT_EQ(WalletController::getDataBits(), before + earned + bonus);

    // REPLAY? opens the difficulty menu on the difficulty played; START deals a new board of it.
    ASSERT_TRUE(play.waitTappable("gameOver.replayBtn"));
    ASSERT_TRUE(play.tapOn("gameOver.replayBtn"));
    ASSERT_TRUE(play.waitTappable("easy"));
    EXPECT_FALSE(play.shown("gameOver"));
    EXPECT_EQ(play.textOf("gameScoreField"), "16");
    EXPECT_TRUE(services().ads->bannerShown);
    ASSERT_TRUE(play.tapOnAt("miniGameHolder", 142 + 98, 438 + 26));
    ASSERT_TRUE(play.waitFor("gridContainer"));
    const double again = WalletController::getDataBits();
    ASSERT_NO_FATAL_FAILURE(pressAllLightsOut(play, 16));
    ASSERT_TRUE(play.waitFor("gameOver"));
    const double second = earnedShown();
    EXPECT_GE(second, 10);
    EXPECT_GE(WalletController::getDataBits(), again + second);
    quitToGameScreen("MiniLightsOffGame", "lightsOff");
}

TEST_F(ArcadePlay, BackFromTheStartBoxAndCloseDuringPlayPayNothing) {
    openArcadeWith("GAMES_PUZZLE", "Game004", "PUZZLE");
    const double before = WalletController::getDataBits();
    ASSERT_TRUE(play.tapOn("gamesHolder.MiniLightsOffGame"));
    ASSERT_TRUE(play.waitTappable("startBox.backBtn"));
    ASSERT_TRUE(play.tapOn("startBox.backBtn"));
    ASSERT_TRUE(play.waitTappable("gamesHolder.MiniLightsOffGame"));
    EXPECT_FALSE(play.find("startBox"));
    EXPECT_FALSE(services().ads->bannerShown);
    ASSERT_TRUE(play.waitTappable("gameScreen.holderBTNs.storeBTN"));

    launch("MiniLightsOffGame", "lightsOffClosed");
    ASSERT_TRUE(play.tapOnAt("miniGameHolder", 142 + 98, 438 + 26));
    ASSERT_TRUE(play.waitFor("gridContainer"));
    auto lights = lightsOf(play);
    ASSERT_FALSE(lights.empty());
    ASSERT_TRUE(play.tapOnObject(lights[0]));
    play.playFor(1000);
    ASSERT_TRUE(play.tapOn("closeBtn"));
    ASSERT_TRUE(play.waitTappable("gamesHolder.MiniLightsOffGame"));
    EXPECT_FALSE(play.find("gridContainer"));
    EXPECT_EQ(WalletController::getDataBits(), before);
    EXPECT_EQ(PlayerInfo::getHiScore(4), 0);
    // Nothing of the game runs on.
    play.playFor(2000);
    EXPECT_EQ(WalletController::getDataBits(), before);
    EXPECT_TRUE(play.messages().empty());
}

// ---- Card matching: turn cards up, remember what was seen, pair them ----

// Taps the card once it is still and whole where it lies.
::testing::AssertionResult tapCard(PlayThrough& play, const std::shared_ptr<Card>& card) {
    auto r = play.waitUntil(
        [&] {
            auto b = card->stageBounds();
            return card->flipSteps() == 0 && b && b->width > 0 &&
                   play.lands(b->x + b->width / 2, b->y + b->height / 2, *card);
        },
        "a card taking taps", 60);
    if (!r) return r;
    return play.tapOnObject(card);
}

// The face a card shows once it has turned up; -1 when it left the board first.
int faceShown(PlayThrough& play, const std::shared_ptr<Card>& card) {
    play.waitUntil([&] { return !card->onStage() || card->flipSteps() == 0; }, "the turn", 30);
    if (!card->onStage()) return -1;
    return card->currentFrame() - 2;
}

TEST_F(ArcadePlay, CardMatchingClearedPaysItsScoreIntoTheWallet) {
    openArcadeWith("GAMES_MEMORY", "", "MEMORY");
    launch("MiniMemoryCardGame", "cardMatch");

    // The 36 on the board (the last-match panel shows two more).
    std::vector<std::shared_ptr<Card>> cards;
    ASSERT_TRUE(play.waitUntil(
        [&] {
            cards.clear();
            std::vector<std::shared_ptr<DisplayObject>> all;
            display::collectTree(play.find("miniGameHolder"), all);
            for (auto& o : all)
                if (auto c = std::dynamic_pointer_cast<Card>(o);
                    c && o->name().rfind("card", 0) == 0)
                    cards.push_back(c);
            return cards.size() == 36;
        },
        "the deal"));
    play.shot("cardMatch3Deal");

    const double before = WalletController::getDataBits();

    std::vector<int> seen(cards.size(), -1);
    auto onBoard = [&](size_t i) { return cards[i]->onStage(); };
    auto partnerOf = [&](size_t i) -> int {
        for (size_t j = 0; j < cards.size(); ++j)
            if (j != i && onBoard(j) && seen[j] >= 0 && seen[j] == seen[i])
                return static_cast<int>(j);
        return -1;
    };
    auto nextUnseen = [&](int after) -> int {
        for (size_t j = static_cast<size_t>(after + 1); j < cards.size(); ++j)
            if (onBoard(j) && seen[j] < 0) return static_cast<int>(j);
        return -1;
    };
    int turns = 0, misses = 0;
    for (; turns < 100; ++turns) {
        // A pair already known goes first.
        int a = -1, b = -1;
        for (size_t i = 0; i < cards.size() && a < 0; ++i)
            if (onBoard(i) && seen[i] >= 0 && partnerOf(i) >= 0)
                a = static_cast<int>(i), b = partnerOf(i);
        if (a >= 0) {
            ASSERT_TRUE(tapCard(play, cards[a]));
            ASSERT_TRUE(tapCard(play, cards[b]));
            play.frames();
            EXPECT_FALSE(onBoard(a) || onBoard(b)) << "a known pair did not leave the board";
            continue;
        }
        a = nextUnseen(-1);
        if (a < 0) break;
        ASSERT_TRUE(tapCard(play, cards[a]));
        seen[a] = faceShown(play, cards[a]);
        ASSERT_GE(seen[a], 0);
        b = partnerOf(a);
        if (b < 0) b = nextUnseen(a);
        ASSERT_GE(b, 0);
        ASSERT_TRUE(tapCard(play, cards[b]));
        const int face = faceShown(play, cards[b]);
        if (face >= 0) seen[b] = face, ++misses;
    }
    ASSERT_TRUE(play.waitFor("gameOver"));
    play.playFor(3000);
    play.shot("cardMatch5GameOver");
    EXPECT_TRUE(play.showsText("CONGRATULATIONS", "gameOver"));
    // Every pair found within the first minute: 18 matches, the misses, times ten.
    const double score = 18 * 100 - 20 * misses;
    EXPECT_EQ(play.textOf("gameScoreField"), std::to_string(static_cast<int>(score)));
    const double earned = earnedShown("grand total of: ");
    EXPECT_EQ(earned, std::floor(score * 10 / 20));
    EXPECT_EQ(WalletController::getDataBits(), before + earned + 150);
    EXPECT_EQ(PlayerInfo::getHiScore(0), score * 10);
    quitToGameScreen("MiniMemoryCardGame", "cardMatch");
    // The arcade opens again on its first tab, whatever was shown last.
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.arcadeBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable("setGameTypeBTNS.MEMORY"));
    EXPECT_EQ(play.textOf("arcadeBG.subHeaderTF"), "PUZZLE GAMES - PAGE 1");
    EXPECT_FALSE(play.find("gamesHolder.MiniMemoryCardGame"));
}

// ---- Repeater: watch the board light up, tap the same ----

const std::vector<std::string> PADS = {"red", "blue", "green", "yellow"};

// Watches the board until `count` lights have come up and the board takes taps again.
std::vector<std::string> watchPlayback(PlayThrough& play, size_t count) {
    std::vector<std::string> seen;
    std::vector<int> last(PADS.size(), 1);
    for (int i = 0; i < 30 * 20 && seen.size() < count; ++i) {
        play.frames();
        for (size_t p = 0; p < PADS.size(); ++p) {
            auto pad = play.findAs<display::MovieClip>("gameBoard." + PADS[p]);
            const int f = pad ? pad->currentFrame() : 1;
            // A light-up starts from rest or over the one before.
            if (f > 1 && (last[p] == 1 || f < last[p])) seen.push_back(PADS[p]);
            last[p] = f;
        }
    }
    // The board listens from one playback step after the last light.
    play.playFor(700);
    return seen;
}

TEST_F(ArcadePlay, RepeaterRoundRepeatedThenMissedPaysItsScoreIntoTheWallet) {
    openArcadeWith("GAMES_MEMORY", "Game003", "MEMORY");
    launch("MiniRepeaterGame", "repeater");
    ASSERT_TRUE(play.waitTappable("grow"));
    play.shot("repeater3Mode");
    ASSERT_TRUE(play.tapOn("grow"));
    ASSERT_TRUE(play.waitTappable("finaStartButton"));
    play.shot("repeater4Difficulty");
    ASSERT_TRUE(play.tapOn("finaStartButton"));
    ASSERT_TRUE(play.waitFor("gameBoard"));
    EXPECT_EQ(play.textOf("bigText"), "READY?");
    play.shot("repeater5Ready");
    // A tap on the board during the countdown does nothing.
    ASSERT_TRUE(play.tapOn("gameBoard.green"));
    play.frames();
    EXPECT_FALSE(play.shown("gameOver"));

    // Round 1: one light, repeated.
    auto round1 = watchPlayback(play, 1);
    ASSERT_EQ(round1.size(), 1u);
    const double before = WalletController::getDataBits();
    ASSERT_TRUE(play.tapOn("gameBoard." + round1[0]));
    play.frames();
    EXPECT_TRUE(play.showsText("WELL DONE!!!"));
    EXPECT_EQ(play.textOf("gameScoreField"), "100");
    play.playFor(1500);
    play.shot("repeater6WellDone");
    // The next-round cover over the board starts round 2.
    ASSERT_TRUE(play.tapOnAt("miniGameHolder", 240, 316));
    auto round2 = watchPlayback(play, 2);
    ASSERT_EQ(round2.size(), 2u);
    EXPECT_EQ(round2[0], round1[0]) << "grow mode keeps the round before";
    // A wrong first colour ends the game.
    const std::string wrong = round2[0] == "red" ? "blue" : "red";
    ASSERT_TRUE(play.tapOn("gameBoard." + wrong));
    ASSERT_TRUE(play.waitFor("gameOver"));
    play.playFor(3000);
    play.shot("repeater7GameOver");
    // 100 points on "normal": a tenth more, 110, one dataBit, and the first best in its slot.
    EXPECT_TRUE(play.showsText("GAME OVER...", "gameOver"));
    EXPECT_EQ(earnedShown(), 1);
    EXPECT_EQ(PlayerInfo::getHiScore(2), 110);
    EXPECT_EQ(WalletController::getDataBits(), before + 1 + 150);
    quitToGameScreen("MiniRepeaterGame", "repeater");
}

// CLOSE while the Repeater counts down, and while it plays its lights back: nothing of the game
// runs on, and the arcade takes taps again.
TEST_F(ArcadePlay, RepeaterClosedDuringCountdownOrPlaybackLeavesNothingRunning) {
    openArcadeWith("GAMES_MEMORY", "Game003", "MEMORY");
    const double before = WalletController::getDataBits();
    for (double wait : {1000.0, 5200.0}) {
        SCOPED_TRACE(wait);
        launch("MiniRepeaterGame", "repeaterClosed");
        ASSERT_TRUE(play.waitTappable("grow"));
        ASSERT_TRUE(play.tapOn("grow"));
        ASSERT_TRUE(play.waitTappable("finaStartButton"));
        ASSERT_TRUE(play.tapOn("finaStartButton"));
        ASSERT_TRUE(play.waitFor("gameBoard"));
        play.playFor(wait);
        ASSERT_TRUE(play.tapOn("closeBtn"));
        ASSERT_TRUE(play.waitTappable("gamesHolder.MiniRepeaterGame"));
        EXPECT_FALSE(play.find("gameBoard"));
        play.playFor(10000);
        EXPECT_FALSE(play.find("gameBoard"));
        EXPECT_TRUE(play.messages().empty());
        EXPECT_EQ(WalletController::getDataBits(), before);
        EXPECT_FALSE(services().ads->bannerShown);
    }
}

// ---- Gem Drop: find a swap on the board as drawn, make it, let the clock run out ----

struct DrawnBoard {
    std::shared_ptr<Gem> at[8][8] = {};
    int kind(int c, int r) const {
        return c >= 0 && c < 8 && r >= 0 && r < 8 && at[c][r] ? at[c][r]->currentFrame() : 0;
    }
    bool runThrough(int c, int r) const {
        const int k = kind(c, r);
        if (!k) return false;
        int h = 1, v = 1;
        for (int i = c - 1; kind(i, r) == k; --i) ++h;
        for (int i = c + 1; kind(i, r) == k; ++i) ++h;
        for (int i = r - 1; kind(c, i) == k; --i) ++v;
        for (int i = r + 1; kind(c, i) == k; ++i) ++v;
        return h >= 3 || v >= 3;
    }
};

// The gems at rest on their cells, read from where they are drawn and the frame they show.
bool readBoard(PlayThrough& play, DrawnBoard& board) {
    auto sprite = play.find("gameSprite");
    auto c = sprite ? sprite->asContainer() : nullptr;
    if (!c) return false;
    int count = 0;
    for (int i = 0; i < c->numChildren(); ++i) {
        auto gem = std::dynamic_pointer_cast<Gem>(c->getChildAt(i));
        if (!gem) continue;
        const double col = (gem->x() - 22) / 55, row = (gem->y() - 110) / 55;
        if (col != std::floor(col) || row != std::floor(row) || col < 0 || col > 7 || row < 0 ||
            row > 7)
            return false;
        board.at[static_cast<int>(col)][static_cast<int>(row)] = gem;
        ++count;
    }
    return count == 64;
}

// The first swap of two neighbours that lines up three, as the player would spot it.
std::pair<std::shared_ptr<Gem>, std::shared_ptr<Gem>> findSwap(const DrawnBoard& board) {
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (c + dc > 7 || r + dr > 7) continue;
                DrawnBoard t = board;
                std::swap(t.at[c][r], t.at[c + dc][r + dr]);
                // Kinds are read from the gems, so the swap is seen by where they now stand.
                if (t.runThrough(c, r) || t.runThrough(c + dc, r + dr))
                    return {board.at[c][r], board.at[c + dc][r + dr]};
            }
    return {};
}

TEST_F(ArcadePlay, GemDropSwapThenTimeOutPaysItsScoreIntoTheWallet) {
    openArcadeWith("GAMES_CHALLENGE", "", "CHALLENGE");
    launch("MiniMatch3Game", "gemDrop");
    DrawnBoard board;
    ASSERT_TRUE(play.waitUntil([&] { return readBoard(play, board); }, "the board at rest"));
    play.shot("gemDrop3Board");
    EXPECT_EQ(play.textOf("timerTextField"), "60");

    auto [a, b] = findSwap(board);
    ASSERT_TRUE(a && b) << "the board offers no move";
    ASSERT_TRUE(play.tapOnObject(a));
    EXPECT_TRUE(a->selected());
    ASSERT_TRUE(play.tapOnObject(b));
    ASSERT_TRUE(play.waitUntil([&] { return play.textOf("scoreBoardTextField") != "0"; },
                               "the run scoring"));
    play.playFor(2000);
    play.shot("gemDrop4Scored");
    const double score = std::stod(play.textOf("scoreBoardTextField"));
    EXPECT_GE(score, 300);
    const double before = WalletController::getDataBits();

    // The clock runs out: a minute, more if the falls earned time.
    ASSERT_TRUE(play.waitUntil(
        [&] {
            play.skipTime(1000, 250);
            return play.shown("gameOver");
        },
        "the clock running out", 200));
    play.playFor(3000);
    play.shot("gemDrop5GameOver");
    const double finalScore = std::stod(play.textOf("scoreBoardTextField"));
    EXPECT_GE(finalScore, score);
    const double paid = std::floor(finalScore / 20);
    EXPECT_EQ(PlayerInfo::getHiScore(1), finalScore) << "the best is the score, not its pay";
    EXPECT_TRUE(play.showsText("GAME OVER!", "gameOver"));
    EXPECT_EQ(WalletController::getDataBits(), before + paid + 150);
    quitToGameScreen("MiniMatch3Game", "gemDrop");
}

// CLOSE while gems fall: nothing is paid, the clock stops, the arcade takes taps again.
TEST_F(ArcadePlay, GemDropClosedWhileGemsFallPaysNothing) {
    openArcadeWith("GAMES_CHALLENGE", "", "CHALLENGE");
    launch("MiniMatch3Game", "gemDropClosed");
    DrawnBoard board;
    ASSERT_TRUE(play.waitUntil([&] { return readBoard(play, board); }, "the board at rest"));
    const double before = WalletController::getDataBits();
    auto [a, b] = findSwap(board);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(play.tapOnObject(a));
    ASSERT_TRUE(play.tapOnObject(b));
    play.frames(12);
    ASSERT_TRUE(play.tapOn("closeBtn"));
    ASSERT_TRUE(play.waitTappable("gamesHolder.MiniMatch3Game"));
    play.skipTime(70 * 1000.0, 250);
    EXPECT_EQ(WalletController::getDataBits(), before);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 0);
    EXPECT_TRUE(play.messages().empty());
    EXPECT_FALSE(services().ads->bannerShown);
}

}  // namespace
