// Every screen of the game at 480 x 800 and on a 1080 x 1920 phone: texts fit their boxes,
// nothing opaque lies over a text or a button, every button answers a tap at its centre, labels
// stay on their plates with room round them, texts stand out from what lies behind them, and
// buttons are big enough for a fingertip without sharing taps.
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
#include "games/CardMatchRules.h"
#include "headless/LayoutCheck.h"
#include "headless/ScreenTour.h"
#include "headless/TextInk.h"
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
};

// Room round labels, contrast and fingertip targets not mended yet: "kind path" on any screen at
// either size, and the pixels (or the ratio short of the least) they are off by. The
// tour runs in parts, so a mended entry is not noticed here: the margin bounds each one.
const std::map<std::string, double> LOOK_NOT_MENDED = {
};

// Hit areas the game's rules fix below a fingertip, or overlapping a neighbour: the background
// menu's colour swatches, 20 px apart; the service bay's menu buttons (184 x 30), its screens'
// BACK TO SERVICE MENU (150 x 40) and the CPU panel's open and close buttons (64 x 51), all at
// the bay's scale; the app menus' BACK and CLOSE, whose rectangles share 2 px; the scroll bars,
// 31 or 32 px wide, and the stats menu's, which its place lays over BACK; the install page's
// INSTALL and UNINSTALL (80 x 37); the drive screen's three tabs (46 x 37) and its run
// buttons (135 x 35), at the bay's scale; the charger's strip area (440 x 144 at the strip's
// place), a drop zone for batteries that reaches up under the pet.
struct ByRule {
    const char* path;    // a part of the button's path
    const char* detail;  // how the fault begins
};
const ByRule SMALLER_BY_RULE[] = {
    {"colourPickerButtons.", "hit area "},  {"serviceBay.serviceBtns.", "hit area "},
    {"serviceBay.Service", "hit area "},    {"serviceBay.Overhaul", "hit area "},
    {"serviceBay.backBtn", "hit area "},    {"asset.openCoreAccess", "hit area "},
    {"asset.closeCoreAccess", "hit area "}, {".backBtn", "hit area overlaps "},
    {".scrollBar", "hit area "},           {".installBtn", "hit area "},
    {".uninstallBtn", "hit area "},         {"hddScreens.clean", "hit area "},
    {"hddScreens.defrag", "hit area "},     {"hddScreens.registry", "hit area "},
    {"hddScreens.?", "hit area "},
    {"invHitTester.stripArea", "hit area overlaps "},
};

// Labels the game's rules crowd, by screen and a part of the label's path: the stats menu's
// scroll bar stands at (370, 192), on the bottom of BACK's button (345, 119, 60 x 80), and its
// top arrow lies against the BACK label.
struct Crowded {
    const char* screen;  // the tour screen's name
    const char* label;   // a part of the label's path
};
const Crowded CROWDED_BY_RULE[] = {
    {"statsMenu", ".gameMenuBtnBackTF"},
};

bool crowdedByRule(const std::string& screen, const LayoutFault& f) {
    return f.kind == "room" &&
           std::any_of(std::begin(CROWDED_BY_RULE), std::end(CROWDED_BY_RULE),
                       [&](const Crowded& r) {
                           return screen == r.screen && f.path.find(r.label) != std::string::npos;
                       });
}

bool byRule(const LayoutFault& f) {
    return f.kind == "target" && std::any_of(std::begin(SMALLER_BY_RULE), std::end(SMALLER_BY_RULE),
                                             [&](const ByRule& r) {
                                                 return f.path.find(r.path) != std::string::npos &&
                                                        f.detail.rfind(r.detail, 0) == 0;
                                             });
}

std::string key(const std::string& screen, const LayoutFault& f) {
    return screen + " " + f.kind + " " + f.path;
}

// The tour in parts that run side by side: part n checks every PARTS-th screen from the n-th.
// The parts are numbers, so that a run of any other test does not build the tour.
constexpr int PARTS = 24;

class LayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutTest, EveryScreenAtBothSizes) {
    const auto& screens = headless::tourScreens();
    std::set<std::string> seen, mine;
    for (size_t i = static_cast<size_t>(GetParam()); i < screens.size(); i += PARTS) {
        const auto& screen = screens[i];
        for (const auto& [k, known] : KNOWN_TO_FAIL)
            if (k.rfind(screen.name + " ", 0) == 0) mine.insert(k);
        headless::TourRig rig;
        screen.open(rig);
        for (const Window& w : WINDOWS) {
            for (const auto& f : headless::checkLayout(rig.stage(), w.width, w.height)) {
                if (byRule(f) || crowdedByRule(screen.name, f)) continue;
                const std::string look = f.kind + " " + f.path;
                const auto notMended = LOOK_NOT_MENDED.find(look);
                if (notMended != LOOK_NOT_MENDED.end()) {
                    seen.insert(look);
                    if (f.pixels <= notMended->second + 0.5) continue;
                }
                const std::string k = key(screen.name, f);
                seen.insert(k);
                const auto known = KNOWN_TO_FAIL.find(k);
                if (known == KNOWN_TO_FAIL.end() || f.pixels > known->second.pixels + 1)
                    ADD_FAILURE() << screen.name << " at " << w.width << " x " << w.height << ": "
                                  << f.describe();
            }
        }
    }
    for (const auto& k : mine) EXPECT_TRUE(seen.count(k)) << "mended, take it off the list: " << k;
}

INSTANTIATE_TEST_SUITE_P(Tour, LayoutTest, ::testing::Range(0, PARTS));

// Every screen of the tour is known to the list of faults by its name alone: a known fault
// names one screen.
TEST(LayoutTourTest, EveryScreenHasANameOfItsOwn) {
    std::set<std::string> names;
    for (const auto& s : headless::tourScreens())
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
    for (const auto& [k, known] : KNOWN_TO_FAIL)
        EXPECT_TRUE(names.count(k.substr(0, k.find(' ')))) << "no such screen: " << k;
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
        auto f = tf->defaultTextFormat();
        f.color = 0xF4F8FB;  // text on dark
        tf->setDefaultTextFormat(f);
        tf->setText(value);
        tf->setX(x);
        tf->setY(y);
        stage->addChild(tf);
        return tf;
    }
    std::shared_ptr<display::Shape> plate(const std::string& name, double x, double y, double w,
                                          double h, uint32_t colour = 0x263447) {
        auto s = std::make_shared<display::Shape>();
        s->setName(name);
        s->graphics().beginFill(colour, 1);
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

// The loading ring dims the whole screen and holds every tap while something is written: what
// lies beneath is covered on purpose, and only under the overlay's own name.
TEST_F(LayoutCheckTest, TheLoadingOverlaysBackdropCoversTheScreenOnPurpose) {
    text("wallet", "1500", 100, 100, 80, 30);
    auto overlay = std::make_shared<display::Sprite>();
    auto dim = std::make_shared<display::Shape>();
    dim->graphics().beginFill(0x000000, 0.8);
    dim->graphics().drawRect(0, 0, 480, 800);
    dim->graphics().endFill();
    overlay->addChild(dim);
    stage->addChild(overlay);
    overlay->setName("somethingElse");
    EXPECT_TRUE(has(faults(), "covered", "stage.wallet"));
    overlay->setName("loadingOverlay");
    for (const Window& w : WINDOWS)
        EXPECT_FALSE(has(faults(w.width, w.height), "covered", "stage.wallet"));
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

// A button's label keeps 3 px of its plate clear round its ink, from the plate's edge and from
// the plate's icon alike.
TEST_F(LayoutCheckTest, ALabelJammedAgainstItsPlatesEdgeOrIconHasNoRoom) {
    plate("plate", 100, 100, 120, 40);
    auto label = text("label", "MEDIUM", 0, 0, 200, 30);
    label->setAutoSize(display::TextFieldAutoSize::Left);
    auto b = std::make_shared<StdInvisBtn>(100, 100, 120, 40);
    b->setName("btn");
    stage->addChild(b);
    auto icon = plate("icon", 0, 0, 8, 8, 0xF4F8FB);
    const auto ink = [&] { return *label->stageBounds(); };
    icon->setX(-100);
    label->setX(112);
    label->setY(100 + (40 - ink().height) / 2);
    for (const Window& w : WINDOWS)
        EXPECT_FALSE(has(faults(w.width, w.height), "room", "stage.label"));
    // Up against the left edge of its plate.
    label->setX(98);
    for (const Window& w : WINDOWS)
        EXPECT_TRUE(has(faults(w.width, w.height), "room", "stage.label", 1));
    // Clear of the edge, but its icon right beside the word.
    label->setX(112);
    icon->setX(112 + ink().width - 4);
    icon->setY(116);
    const auto all = faults();
    EXPECT_TRUE(has(all, "room", "stage.label", 1));
}

// Contrast measured from the pixels: a colour the game gives a text may be unreadable on one
// plate and fine on another; below 14 px the text needs more.
TEST_F(LayoutCheckTest, TextThatDoesNotStandOutFromWhatLiesBehindItIsFound) {
    struct Case {
        uint32_t ink, behind;
        double size;
        bool readable;
    };
    const Case cases[] = {
        {0x660066, 0x263447, 22, false},  // purple on slate, about 1 : 1
        {0x660066, 0xF4F8FB, 22, true},   // the same purple on a light plate
        {0xFF0000, 0x263447, 22, true},   // pure red on slate is above 3 : 1 when large
        {0x9FB3C8, 0x5C87A8, 18, false},  // secondary text on the lab wall
        {0xFF5A5F, 0x263447, 12, false},  // warning red, small, needs 4.5 : 1
        {0xFF5A5F, 0x263447, 18, true},   // ... and reads at 18 px
    };
    for (const Case& c : cases) {
        stage->removeChildren();
        plate("plate", 50, 50, 380, 80, c.behind);
        auto tf = text("caption", "TIME 0:42  x3", 60, 60, 360, 60);
        auto f = tf->defaultTextFormat();
        f.color = c.ink;
        f.size = c.size;
        f.bold = true;
        tf->setDefaultTextFormat(f);
        tf->setText("TIME 0:42  x3");
        for (const Window& w : WINDOWS)
            EXPECT_EQ(!has(faults(w.width, w.height), "contrast", "stage.caption"), c.readable)
                << std::hex << c.ink << " on " << c.behind << " at " << std::dec << c.size
                << " px, window " << w.width;
    }
}

// A fingertip needs 40 x 40 px, and neighbouring buttons must not share taps; buttons that
// only touch are fine, and so is a button under a blocker, which no tap reaches.
TEST_F(LayoutCheckTest, ButtonsTooSmallForAFingerOrOverlappingAreFound) {
    auto add = [&](const std::string& name, double x, double y, double w, double h) {
        auto b = std::make_shared<StdInvisBtn>(x, y, w, h);
        b->setName(name);
        stage->addChild(b);
        return b;
    };
    add("wide", 10, 10, 132, 22);
    add("left", 10, 100, 60, 60);
    add("right", 70, 100, 60, 60);  // touches "left"
    add("under", 200, 100, 60, 60);
    add("over", 240, 120, 60, 60);  // overlaps "under" by 20 x 40
    add("hidden", 10, 300, 20, 20);
    // A drawn arrow that hears its own taps is a button as much as a hit rectangle is.
    auto arrow = std::make_shared<Tile>();
    arrow->setName("arrow");
    arrow->graphics().beginFill(0x33ACCD, 1);
    arrow->graphics().drawRect(400, 10, 40, 30);
    arrow->graphics().endFill();
    arrow->addEventListener(display::MouseEvent::CLICK, arrow.get(), &Tile::tapped);
    stage->addChild(arrow);
    auto blocker = add("blocker", 0, 280, 100, 100);
    auto all = faults();
    EXPECT_TRUE(has(all, "target", "stage.wide", 18));
    EXPECT_FALSE(has(all, "target", "stage.left"));
    EXPECT_FALSE(has(all, "target", "stage.right"));
    EXPECT_TRUE(has(all, "target", "stage.over", 20));
    EXPECT_FALSE(has(all, "target", "stage.hidden"));
    EXPECT_FALSE(has(all, "target", "stage.blocker"));
    EXPECT_TRUE(has(all, "target", "stage.arrow", 10));
    blocker->setVisible(false);
    EXPECT_TRUE(has(faults(), "target", "stage.hidden", 20));
}

}  // namespace

namespace {

// Card matching's game-over time and multiplier keep their dark purple, and read on plates of
// their own: the glyphs' purple cores measured against what lies behind the text, without the
// text's light rim.
TEST(CardMatchLayoutTest, TheDarkFiguresOfTheGameOverTextStandOutFromTheirPlates) {
    const auto& screens = headless::tourScreens();
    const auto over = std::find_if(screens.begin(), screens.end(),
                                   [](const auto& s) { return s.name == "memoryCardGameOver"; });
    ASSERT_NE(over, screens.end());
    headless::TourRig rig;
    over->open(rig);
    auto tf = std::dynamic_pointer_cast<display::TextField>(rig.h().find("gameOverText"));
    auto clock = std::dynamic_pointer_cast<display::TextField>(rig.h().find("gameTimeField"));
    ASSERT_TRUE(tf);
    const auto spans = CardMatchRules::darkFigures(tf->text(), clock ? clock->text() : "0:01", 10);
    ASSERT_EQ(spans.size(), 2u) << tf->text();
    constexpr double SCALE = 2.25;
    display::Renderer renderer;
    display::BitmapData with, without;
    renderer.render(rig.stage(), with, SCALE);
    tf->setVisible(false);
    renderer.render(rig.stage(), without, SCALE);
    tf->setVisible(true);
    for (const auto& span : spans) {
        std::vector<double> ratios;
        for (const auto& box : tf->textBoxes(span.begin, span.end)) {
            const auto a = tf->localToGlobal({box.x, box.y});
            const auto b = tf->localToGlobal({box.x + box.width, box.y + box.height});
            for (int y = static_cast<int>(a.y * SCALE); y < static_cast<int>(b.y * SCALE); ++y)
                for (int x = static_cast<int>(a.x * SCALE); x < static_cast<int>(b.x * SCALE); ++x) {
                    const uint32_t ink = with.getPixel32(x, y) & 0xFFFFFF;
                    if (headless::TextShots::difference(ink, 0x660066) > 40) continue;
                    ratios.push_back(headless::TextShots::contrast(
                        ink, without.getPixel32(x, y) & 0xFFFFFF));
                }
        }
        ASSERT_GT(ratios.size(), 20u) << "no purple ink at byte " << span.begin;
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        EXPECT_GE(ratios[ratios.size() / 2], 4.5)
            << tf->text().substr(span.begin, span.end - span.begin);
    }
}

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
