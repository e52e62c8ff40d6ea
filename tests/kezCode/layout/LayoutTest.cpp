// Every screen of the game at 480 x 800 and on a 1080 x 1920 phone: texts fit their boxes,
// nothing opaque lies over a text or a button, every button answers a tap at its centre, labels
// stay on their plates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "display/Renderer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/LayoutCheck.h"
#include "headless/ScreenTour.h"
#include "reuse/HighScore.h"
#include "reuse/StdInvisBtn.h"

namespace {

using headless::LayoutFault;

struct Window {
    int width, height;
};
const Window WINDOWS[] = {{480, 800}, {1080, 1920}};

struct Known {
    double pixels;    // by how much it is off today
    const char* why;  // whose fault it is, in a line
};
// Faults not mended yet, at either size, by "screen kind path".
const std::string GAME = "stage.gameScreen.holderIGM.?.";
const std::map<std::string, Known> KNOWN_TO_FAIL = {
    {"loadingOverlay covered stage.gameScreen.topIcons.wallet",
     {16.6, "the loading overlay's backdrop blocks the screen on purpose, yet is no known layer"}},
    {"coinBonus tap stage.gameScreen.holderBTNs.walletBTN",
     {28.3, "the coin animation's sparkle takes taps over the wallet while it plays"}},
    {"dailyBonus tap stage.gameScreen.holderBTNs.walletBTN",
     {28.3, "the coin animation's sparkle takes taps over the wallet while it plays"}},
    {"grid_GAMES_MEMORY covered " + GAME +
         "holderStorePage.?.storeItemPage.storeItems.Game001.name_TF",
     {7.6, "an owned game's badge lies over its name on the tile"}},
    {"grid_GAMES_CHALLENGE covered " + GAME +
         "holderStorePage.?.storeItemPage.storeItems.Game002.name_TF",
     {7.6, "an owned game's badge lies over its name on the tile"}},
    {"repeaterBoard plate " + GAME + "miniGameHolder.?.bigText",
     {2.0, "READY? is wider than the board's glass"}},
    {"gemDropGameOver covered " + GAME + "miniGameHolder.?.gameSprite.?",
     {55.0, "the gems keep taking taps under the game-over box and the panel"}},
    {"gemDropGameOver tap " + GAME + "miniGameHolder.?.gameSprite.?",
     {55.0, "the gems keep taking taps under the game-over box and the panel"}},
};

std::string key(const std::string& screen, const LayoutFault& f) {
    return screen + " " + f.kind + " " + f.path;
}

// The tour in parts of a few screens each, so that they run side by side.
struct TourPart {
    std::string name;  // the area and the part's number
    std::vector<const headless::TourScreen*> screens;
};
constexpr size_t SCREENS_PER_PART = 12;
void PrintTo(const TourPart& part, std::ostream* os) {
    *os << part.name;
}

std::vector<TourPart> tourParts() {
    std::vector<TourPart> parts;
    for (const auto& area : headless::tourAreas()) {
        std::vector<const headless::TourScreen*> in;
        for (const auto& s : headless::tourScreens())
            if (s.area == area) in.push_back(&s);
        for (size_t i = 0; i < in.size(); i += SCREENS_PER_PART)
            parts.push_back(
                {area + "_" + std::to_string(i / SCREENS_PER_PART + 1),
                 {in.begin() + static_cast<long>(i),
                  in.begin() + static_cast<long>(std::min(in.size(), i + SCREENS_PER_PART))}});
    }
    return parts;
}

class LayoutTest : public ::testing::TestWithParam<TourPart> {};

TEST_P(LayoutTest, EveryScreenAtBothSizes) {
    std::set<std::string> seen, mine;
    for (const auto* screen : GetParam().screens) {
        for (const auto& [k, known] : KNOWN_TO_FAIL)
            if (k.rfind(screen->name + " ", 0) == 0) mine.insert(k);
        headless::TourRig rig;
        screen->open(rig);
        for (const Window& w : WINDOWS) {
            for (const auto& f : headless::checkLayout(rig.stage(), w.width, w.height)) {
                const std::string k = key(screen->name, f);
                seen.insert(k);
                const auto known = KNOWN_TO_FAIL.find(k);
                if (known == KNOWN_TO_FAIL.end() || f.pixels > known->second.pixels + 1)
                    ADD_FAILURE() << screen->name << " at " << w.width << " x " << w.height << ": "
                                  << f.describe();
            }
        }
    }
    for (const auto& k : mine) EXPECT_TRUE(seen.count(k)) << "mended, take it off the list: " << k;
}

INSTANTIATE_TEST_SUITE_P(Tour, LayoutTest, ::testing::ValuesIn(tourParts()),
                         [](const auto& info) { return info.param.name; });

// Every screen of the tour is checked once and named once: a shot or a known fault names one
// screen, and a screen of an area outside the list would be left out of the parts.
TEST(LayoutTourTest, EveryScreenHasANameOfItsOwnInAKnownArea) {
    const auto& areas = headless::tourAreas();
    std::set<std::string> names;
    for (const auto& s : headless::tourScreens()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        EXPECT_NE(std::find(areas.begin(), areas.end(), s.area), areas.end()) << s.name;
    }
}

// The check itself, on a small stage: each kind of fault is found and named.
class LayoutCheckTest : public ::testing::Test {
protected:
    std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>();

    std::shared_ptr<display::TextField> text(const std::string& name, const std::string& value,
                                             double x, double y, double w, double h) {
        auto tf = std::make_shared<display::TextField>();
        tf->setName(name);
        tf->setFieldSize(w, h);
        tf->setText(value);
        tf->setX(x);
        tf->setY(y);
        stage->addChild(tf);
        return tf;
    }
    std::shared_ptr<display::Shape> plate(const std::string& name, double x, double y, double w,
                                          double h) {
        auto s = std::make_shared<display::Shape>();
        s->setName(name);
        s->graphics().beginFill(0x263447, 1);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        stage->addChild(s);
        return s;
    }
    std::vector<LayoutFault> faults(int w = 480, int h = 800) {
        return headless::checkLayout(*stage, w, h);
    }
    static bool has(const std::vector<LayoutFault>& all, const std::string& kind,
                    const std::string& path, double minPx = 0) {
        return std::any_of(all.begin(), all.end(), [&](const LayoutFault& f) {
            return f.kind == kind && f.path == path && f.pixels >= minPx;
        });
    }
};

TEST_F(LayoutCheckTest, ATidyLabelOnItsPlateHasNoFault) {
    plate("plate", 100, 100, 200, 40);
    text("label", "HOME", 110, 105, 180, 30);
    auto b = std::make_shared<StdInvisBtn>(100, 100, 200, 40);
    b->setName("homeBtn");
    stage->addChild(b);
    for (const Window& w : WINDOWS) EXPECT_TRUE(faults(w.width, w.height).empty());
}

TEST_F(LayoutCheckTest, TextCutOffOrBeyondItsBoxIsFoundByHowMuch) {
    text("tooNarrow", "INDUSTRIAL ULTRA BATTERY", 10, 10, 60, 30);
    auto tall = text("tooShort", "one\ntwo\nthree", 10, 100, 200, 30);
    tall->setMultiline(true);
    const auto all = faults();
    EXPECT_TRUE(has(all, "text", "stage.tooNarrow", 100));
    EXPECT_TRUE(has(all, "text", "stage.tooShort"));
    // The same text with a box made for it is fine.
    tall->setFieldHeight(70);
    stage->getChildByNameAs<display::TextField>("tooNarrow")->setFieldWidth(300);
    EXPECT_TRUE(faults().empty());
}

// A tile that hears its own taps, drawn by itself.
struct Tile : display::Sprite {
    void tapped(display::MouseEvent&) {}
};

TEST_F(LayoutCheckTest, ButtonsAndTextsUnderSomethingOpaqueAreCoveredUnlessOnPurpose) {
    auto b = std::make_shared<Tile>();
    b->setName("backBtn");
    b->graphics().beginFill(0x33ACCD, 1);
    b->graphics().drawRect(100, 100, 80, 60);
    b->graphics().endFill();
    b->addEventListener(display::MouseEvent::CLICK, b.get(), &Tile::tapped);
    stage->addChild(b);
    text("price", "250", 300, 100, 80, 30);
    auto over = plate("badge", 90, 90, 100, 40);
    plate("sticker", 290, 95, 60, 40);
    auto all = faults();
    EXPECT_TRUE(has(all, "covered", "stage.backBtn"));
    EXPECT_TRUE(has(all, "covered", "stage.price"));
    over->setName("card");  // a pop-up's card covers what lies beneath on purpose
    all = faults();
    EXPECT_FALSE(has(all, "covered", "stage.backBtn"));
}

TEST_F(LayoutCheckTest, AButtonWhoseCentreAnotherTapTargetTakesIsNamed) {
    auto b = std::make_shared<StdInvisBtn>(100, 100, 80, 60);
    b->setName("nextBtn");
    stage->addChild(b);
    auto thief = std::make_shared<StdInvisBtn>(120, 110, 40, 40);
    thief->setName("strip");
    stage->addChild(thief);
    const auto all = faults(1080, 1920);
    ASSERT_TRUE(has(all, "tap", "stage.nextBtn", 40));
}

TEST_F(LayoutCheckTest, ALabelWiderThanItsPlateSpills) {
    plate("tile", 100, 100, 60, 40);
    text("caption", "RECHARGEABLE", 90, 108, 200, 24);
    const auto all = faults();
    EXPECT_TRUE(has(all, "plate", "stage.caption", 10));
}

}  // namespace

namespace {

// A gem falling in from above the board shows only once it is inside the board's frame.
TEST(GemDropLayoutTest, AFallingGemIsHiddenUntilItIsOnTheBoard) {
    const auto& screens = headless::tourScreens();
    const auto play = std::find_if(screens.begin(), screens.end(),
                                   [](const auto& s) { return s.name == "gemDropPlay"; });
    ASSERT_NE(play, screens.end());
    headless::TourRig rig;
    play->open(rig);
    auto sprite =
        std::dynamic_pointer_cast<display::DisplayObjectContainer>(rig.h().find("gameSprite"));
    ASSERT_TRUE(sprite && sprite->numChildren() > 0);
    auto gem = sprite->getChildAt(0);
    const auto top = sprite->localToGlobal({0, 0});
    display::Renderer renderer;
    display::BitmapData before, after;
    gem->setVisible(false);
    renderer.render(rig.stage(), before);
    gem->setVisible(true);
    // Half above the board's top edge (the frame's outline at y 100 to 103), half on it.
    gem->setY(100 - top.y - 26);
    renderer.render(rig.stage(), after);
    const int x = static_cast<int>(gem->stageBounds()->x + gem->stageBounds()->width / 2);
    for (int y = 80; y < 103; ++y)
        EXPECT_EQ(after.getPixel32(x, y), before.getPixel32(x, y)) << "y " << y;
    int shown = 0;
    for (int y = 103; y < 126; ++y) shown += after.getPixel32(x, y) != before.getPixel32(x, y);
    EXPECT_GT(shown, 5);
}

}  // namespace

namespace {

// A new best score celebrates where it leaves the game's result and its REPLAY? and QUIT
// readable and in reach while it shows.
TEST(HighScoreLayoutTest, TheBannerLeavesTheResultAndItsButtonsInSight) {
    const auto& screens = headless::tourScreens();
    for (const char* name : {"lightsOffGameOver", "memoryCardGameOver"}) {
        SCOPED_TRACE(name);
        const auto end = std::find_if(screens.begin(), screens.end(),
                                      [&](const auto& s) { return s.name == name; });
        ASSERT_NE(end, screens.end());
        headless::TourRig rig;
        end->open(rig);
        if (!rig.h().find("banner")) {
            // A game whose tour run scores no best: the banner as the game lays it over the
            // arcade.
            auto arcade = rig.game ? rig.game->arcade : nullptr;
            ASSERT_TRUE(arcade && arcade->parent());
            arcade->parent()->addChild(std::make_shared<HighScore>(12345));
            rig.h().step(20);
        }
        std::vector<display::Rectangle> over;
        for (const char* part : {"banner", "score"})
            if (auto o = rig.h().find(part); o && o->stageBounds())
                over.push_back(*o->stageBounds());
        ASSERT_EQ(over.size(), 2u);
        for (const char* part :
             {"gameOver.gameOverText", "gameOver.replayBtn", "gameOver.quitBtn"}) {
            auto o = rig.h().find(part);
            ASSERT_TRUE(o && o->stageBounds()) << part;
            for (const auto& b : over)
                EXPECT_FALSE(o->stageBounds()->intersects(b))
                    << part << " lies under the high score";
        }
    }
}

}  // namespace
