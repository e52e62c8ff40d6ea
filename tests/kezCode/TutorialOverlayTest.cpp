/*
 * Opens the help overlay over a headless stage and drives it by taps at stage coordinates, as a
 * player would. The open() helper adds the overlay, hands it a screen key and a corner through
 * helpMe and runs ten frames; the tests then read the page, the corner of the button cluster and
 * the place of the card. Whether help is due rests on static state in KezMain, the helpStatus
 * switch and the dontShowAgain list, which SetUp resets through freshProcess. The last test also
 * sends that list through the save file and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KezMain.h"
#include "TutorialOverlay.h"
#include "controllers/SaveLoadController.h"
#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "support/Shots.h"

namespace {

// The keys that have help pages. EveryPageNamesWhatItExplains opens them all and needs a page clip
// for each, so a key without pages, such as "teachAdvanced", must stay out of this list.
const std::vector<std::string> SCREENS = {
    "gameScreen", "arcade",    "charger", "store",    "storePage", "productsPage", "purchasePage",
    "workshop",   "cosmetics", "mods",    "upgrades", "install",   "service"};

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

class TutorialOverlayTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the preference folder and the fake services are in
    // place when freshProcess is called. They go in reverse order, the stage first.
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;

    void SetUp() override { savetest::freshProcess(); }

    // The corner is the caller's wish; a screen with pages may put its own corner in its place.
    std::shared_ptr<TutorialOverlay> open(const std::string& key, const std::string& corner) {
        auto tute = h.stage().addChild(std::make_shared<TutorialOverlay>());
        tute->helpMe(key, corner);
        h.step(10);
        return tute;
    }
    // The frames of clusterPos are labelled with corner names, so the label of the current frame
    // tells where the buttons are.
    static std::string corner(const std::shared_ptr<TutorialOverlay>& t) {
        return t->getChildByNameAs<display::MovieClip>("clusterPos")->currentFrameLabel();
    }
    // Where CLOSE and DON'T SHOW THIS AGAIN stand on the screen now.
    static display::Point closeAt(const std::shared_ptr<TutorialOverlay>& t) {
        // Worked out anew at each call, because the buttons move with the page: take the point
        // after the last page turn, not before.
        return t->closeBtn->localToGlobal({45, 40});
    }
    static display::Point forgetAt(const std::shared_ptr<TutorialOverlay>& t) {
        return t->forgetBtn->localToGlobal({45, 40});
    }
};

// Two conditions are tested apart: the switch silences all screens, the list only those it names.
// Turning help off and on again must not bring back "arcade" and "store".
TEST_F(TutorialOverlayTest, HelpIsDueWhileOnAndNotDismissed) {
    for (const auto& s : SCREENS) EXPECT_TRUE(TutorialOverlay::checkForTute(s)) << s;
    KezMain::dontShowAgain = {"arcade", "store"};
    KezMain::helpStatus = "helpOff";
    for (const auto& s : SCREENS) EXPECT_FALSE(TutorialOverlay::checkForTute(s)) << s;
    KezMain::helpStatus = "helpOn";
    for (const auto& s : SCREENS)
        EXPECT_EQ(TutorialOverlay::checkForTute(s), s != "arcade" && s != "store") << s;
}

TEST_F(TutorialOverlayTest, PagesTurnByATapAndMoveTheCluster) {
    auto tute = open("gameScreen", "bottomRight");
    EXPECT_EQ(tute->whatScreen, "gameScreen");
    auto cluster = h.find("clusterPos.buttonCluster");
    ASSERT_TRUE(cluster);
    EXPECT_EQ(h.findAs<display::TextField>("buttonCluster.forgetBtnTF")->text(),
              "DON'T SHOW THIS AGAIN");
    EXPECT_EQ(h.findAs<display::TextField>("buttonCluster.closeBtnTF")->text(), "CLOSE");
    const auto corners = TutorialOverlay::pageCorners("gameScreen");
    ASSERT_EQ(corners.size(), 12u);
    // Twelve taps for twelve pages: the first eleven turn a page, the twelfth falls on the last
    // page and must neither turn it nor close the overlay.
    for (int page = 1; page <= 12; ++page) {
        EXPECT_EQ(tute->currentPage(), page);
        // The || binds before the ?:, so pages 1 to 6 and 12 expect bottomRight and pages 7 to 11
        // topRight.
        EXPECT_EQ(corner(tute), page <= 6 || page == 12 ? "bottomRight" : "topRight") << page;
        // The page clip has to stand still between taps, or the stepped frames would turn pages
        // without the player.
        EXPECT_EQ(tute->tuteInner()->isPlaying(), false);
        const auto card = *tute->cardOnStage();  // on the page, high or low
        h.tap(card.x + card.width / 2, card.y + card.height / 2);
    }
    EXPECT_EQ(tute->currentPage(), 12);  // the last page stays
    EXPECT_TRUE(tute->parent());

    // The cluster follows its corner on screen, clear of the bottom icon row, and CLOSE there
    // closes.
    const auto at = closeAt(tute);
    EXPECT_GT(at.x, 360);
    EXPECT_GT(at.y, 600);
    EXPECT_LE(cluster->stageBounds()->bottom(), 725);
    h.tap(at.x, at.y);
    EXPECT_FALSE(tute->parent());
    // CLOSE puts nothing on the list, so the same help is due again on the next visit; only the
    // other button dismisses it.
    EXPECT_TRUE(KezMain::dontShowAgain.empty());
}

TEST_F(TutorialOverlayTest, EachScreenStartsInItsPagesCorner) {
    // The corner given to helpMe, then the corners expected on opening and after one tap. A null
    // second means the tap leaves the cluster where it was. For "service" the page overrules the
    // caller: bottomLeft is asked for, bottomRight is shown.
    const struct {
        const char* key;
        const char* caller;
        const char* first;
        const char* second;
    } cases[] = {{"service", "bottomLeft", "bottomRight", nullptr},
                 {"productsPage", "bottomLeft", "bottomLeft", "topLeft"},
                 {"upgrades", "bottomRight", "bottomRight", "topLeft"},
                 {"storePage", "bottomLeft", "bottomLeft", nullptr},
                 {"mods", "topRight", "topRight", nullptr},
                 {"charger", "topLeft", "topLeft", "topLeft"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto tute = open(c.key, c.caller);
        ASSERT_TRUE(tute->tuteInner());
        EXPECT_EQ(tute->getChildByNameAs<display::MovieClip>("tuteWindow")->currentFrameLabel(),
                  c.key);
        EXPECT_EQ(corner(tute), c.first);
        h.tap(240, 400);
        EXPECT_EQ(corner(tute), c.second ? c.second : c.first);
        // Taken away before the next case, so that the next tap at the same point meets the new
        // overlay and not this one.
        tute->removeThis();
    }
}

TEST_F(TutorialOverlayTest, EveryPageNamesWhatItExplains) {
    for (const auto& s : SCREENS) {
        auto tute = open(s, "topLeft");
        ASSERT_TRUE(tute->tuteInner()) << s;
        // One list of subjects per frame of the page clip; a page added without its entry makes
        // the two counts differ.
        EXPECT_EQ(TutorialOverlay::pageSubjects(s).size(),
                  static_cast<size_t>(tute->tuteInner()->totalFrames()))
            << s;
        tute->removeThis();
    }
    EXPECT_TRUE(TutorialOverlay::pageSubjects("teachAdvanced").empty());
}

// The workshop's six page buttons, sliding in from below the screen after its help opens.
TEST_F(TutorialOverlayTest, TheCardFollowsWhatItExplainsAndLeavesItUndimmed) {
    // The overlay reports its subjects by path, so the names given here have to match the ones it
    // looks up: a misspelt name shows up as exists being false in the check below.
    auto workshop = std::make_shared<display::Sprite>();
    workshop->setName("workshop");
    auto home = std::make_shared<display::Sprite>();
    home->setName("homePage");
    workshop->addChild(home);
    const char* pages[] = {"DecoratePage", "ModifyPage",  "UpgradePage",
                           "InstallPage",  "ServicePage", "TeachPage"};
    for (int i = 0; i < 6; ++i) {
        auto b = std::make_shared<display::Shape>();
        b->setName(pages[i]);
        b->graphics().beginFill(0x33ACCD, 1);
        // Three columns 109 apart and two rows 100 apart: button 4 is in column 1 of row 1, at x
        // 198 and y 385.
        b->graphics().drawRect(89 + 109 * (i % 3), 285 + 100 * (i / 3), 90, 80);
        b->graphics().endFill();
        home->addChild(b);
    }
    home->setY(600);
    h.stage().addChild(workshop);
    auto tute = open("workshop", "topLeft");
    // Asks the overlay again at each call, since the areas move with the page. A subject may exist
    // and yet have no area, so the caller checks the count as well.
    const auto explained = [&] {
        std::vector<display::Rectangle> areas;
        for (const auto& s : tute->subjects()) {
            EXPECT_TRUE(s.exists) << s.path;
            if (s.area) areas.push_back(*s.area);
        }
        return areas;
    };
    // At 600 the buttons start at y 885, below the stage; at 0 they span y 285 to 465, at -200 y
    // 85 to 265. The card has to keep clear of them and of the button cluster in all three places.
    for (double y : {600.0, 0.0, -200.0}) {
        SCOPED_TRACE(y);
        home->setY(y);
        // One frame lets the overlay see the new position before its card is read.
        h.step();
        const auto card = tute->cardOnStage();
        ASSERT_TRUE(card);
        const auto cluster = h.find("clusterPos.buttonCluster")->stageBounds();
        EXPECT_FALSE(card->intersects(*cluster));
        EXPECT_GE(card->top(), 0);
        EXPECT_LE(card->bottom(), 800);
        const auto areas = explained();
        ASSERT_EQ(areas.size(), 6u);
        for (const auto& a : areas) EXPECT_FALSE(card->intersects(a));
    }
    // The buttons keep their own colour; what lies round them is dimmed.
    display::Renderer renderer;
    display::BitmapData shot;
    renderer.render(h.stage(), shot);
    const auto areas = explained();
    for (const auto& a : areas)
        EXPECT_EQ(shot.getPixel32(static_cast<int>(a.x + a.width / 2),
                                  static_cast<int>(a.y + a.height / 2)) &
                      0xFFFFFF,
                  0x33ACCDu);
    // The second picture is taken with the overlay hidden; a point far from the buttons must
    // differ between the two, which shows that the dimming is there at all.
    display::BitmapData bare;
    tute->setVisible(false);
    renderer.render(h.stage(), bare);
    EXPECT_NE(shot.getPixel32(20, 790), bare.getPixel32(20, 790));
}

TEST_F(TutorialOverlayTest, AKeyWithoutPagesShowsNoneAndStillCloses) {
    auto tute = open("teachAdvanced", "topRight");
    EXPECT_FALSE(tute->tuteInner());
    // With no page to name a corner, the caller's corner is used.
    EXPECT_EQ(corner(tute), "topRight");
    h.tap(240, 400);
    EXPECT_TRUE(tute->parent());
    const auto at = forgetAt(tute);
    h.tap(at.x, at.y);
    EXPECT_FALSE(tute->parent());
    EXPECT_EQ(KezMain::dontShowAgain, std::vector<std::string>{"teachAdvanced"});
}

TEST_F(TutorialOverlayTest, DontShowAgainDismissesOnlyThatScreenAndOutlivesRestarts) {
    // Fills the stage under the overlay, so a tap that gets through anywhere is counted.
    auto below = h.stage().addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    auto taps = std::make_shared<Counter>();
    below->addEventListener(display::MouseEvent::CLICK, taps, &Counter::hear);
    auto tute = open("arcade", "bottomLeft");
    // The first element fixes the type that the two braced pairs take on. The points lie near two
    // opposite corners and in the upper middle.
    for (auto [x, y] : {std::pair{5.0, 5.0}, {470.0, 790.0}, {240.0, 150.0}}) h.tap(x, y);
    EXPECT_EQ(taps->n, 0);
    testsupport::shotOfStage(h.stage(), "TutorialOverlay");
    const auto at = forgetAt(tute);
    EXPECT_LT(at.x, 240);
    h.tap(at.x, at.y);
    EXPECT_FALSE(tute->parent());
    EXPECT_EQ(KezMain::dontShowAgain, std::vector<std::string>{"arcade"});
    EXPECT_FALSE(TutorialOverlay::checkForTute("arcade"));
    for (const auto& s : SCREENS) EXPECT_EQ(TutorialOverlay::checkForTute(s), s != "arcade") << s;

    // Neither kind of reset may forget the dismissal: it belongs to the player, not to the pet
    // that was lost.
    EXPECT_TRUE(SaveLoadController().resetKezSO("died"));
    EXPECT_TRUE(SaveLoadController().resetKezSO("wipe"));
    // Clears the static list first, so that what loadSO brings back can only have come from
    // storage.
    savetest::freshProcess();
    EXPECT_TRUE(KezMain::dontShowAgain.empty());
    SaveLoadController().loadSO();
    EXPECT_EQ(KezMain::dontShowAgain, std::vector<std::string>{"arcade"});
}

}  // namespace
