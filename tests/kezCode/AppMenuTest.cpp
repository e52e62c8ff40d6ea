/*
 * Drives the app menus on a headless stage: a menu is put in the holder, tapped at stage
 * coordinates, and judged by what is left in the holder, which events reached the screen above it
 * and which links the fake services recorded. Several tests run one body over a table of menu
 * makers. They keep two ways of closing apart: the CLOSE control sends toggleMenuIcons, while
 * closeThis(nullptr) takes the menu away without it. Two further tests look at the artwork, for
 * the pieces found by name and for labels that outgrow their boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KezMain.h"
#include "appMenus/BackgroundMenu.h"
#include "appMenus/FacebookMenu.h"
#include "appMenus/GalleryMenu.h"
#include "appMenus/GameMenu.h"
#include "appMenus/ResourcesMenu.h"
#include "appMenus/RestartMenu.h"
#include "appMenus/SettingsMenu.h"
#include "appMenus/StatsMenu.h"
#include "appMenus/TutorialsMenu.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "overlays/WalletOverlay.h"
#include "reuse/GameSymbols.h"
#include "support/Shots.h"

namespace {

using MenuMaker = std::function<std::shared_ptr<AppMenu>()>;

// Pairs a menu's name, used for the failure trace and the picture the label test writes, with a
// function that builds it. A maker is kept rather than a menu because closing empties a menu, so
// each round needs a new one.
struct Named {
    const char* name;
    MenuMaker make;
};

const std::vector<Named>& subMenus() {
    static const std::vector<Named> v = {
        {"RestartMenu", [] { return std::make_shared<RestartMenu>(); }},
        {"ResourcesMenu", [] { return std::make_shared<ResourcesMenu>(); }},
        {"FacebookMenu", [] { return std::make_shared<FacebookMenu>(); }},
        {"StatsMenu", [] { return std::make_shared<StatsMenu>(); }},
        {"TutorialsMenu", [] { return std::make_shared<TutorialsMenu>(); }}};
    return v;
}

// Puts GameMenu and SettingsMenu, which the BACK test leaves out, in front of the five sub-menus.
// It returns a copy, so the label test can add rows of its own without changing the shared table.
std::vector<Named> everyMenu() {
    std::vector<Named> v = {{"GameMenu", [] { return std::make_shared<GameMenu>(); }},
                            {"SettingsMenu", [] { return std::make_shared<SettingsMenu>(); }}};
    for (const auto& s : subMenus()) v.push_back(s);
    return v;
}

// Stands in for the game screen: the top-menu holder, and an ear for the menus' events.
struct Screen : display::Sprite {
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    // Event types in order of arrival, duplicates kept, so that comparing the list shows both a
    // wrong event and one sent twice.
    std::vector<std::string> heard;
    void hear(display::Event& e) { heard.push_back(e.type()); }
};

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

class AppMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        screen = h.stage().addChild(std::make_shared<Screen>());
        screen->addChild(screen->holderTopMenus);
        // The screen listens on itself, above the holder; a menu's event counts as heard only if
        // it gets all the way up here.
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
    }
    // Puts the menu in the holder and steps the stage once before any tap. The same pointer comes
    // back, which lets a test go on asking about the menu after it has left the holder.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> menu) {
        screen->holderTopMenus->addChild(menu);
        h.step();
        return menu;
    }
    // Gives the holder's child when there is exactly one, and null for none or for several. A test
    // that swaps menus thereby learns both that the new one came and that the old one went.
    std::shared_ptr<display::DisplayObject> only() {
        auto& holder = *screen->holderTopMenus;
        return holder.numChildren() == 1 ? holder.getChildAt(0) : nullptr;
    }

    // Declared before the harness so that it is built first and destroyed after it: the stage
    // never outlives the fake services.
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
};

TEST_F(AppMenuTest, CloseSendsOneToggleAndTheMenuGoes) {
    for (const auto& m : everyMenu()) {
        SCOPED_TRACE(m.name);
        screen->heard.clear();
        auto menu = open(m.make());
        EXPECT_EQ(menu->getChildByNameAs<display::TextField>("gameMenuBtnCloseTF")->text(),
                  "CLOSE");
        h.tap(433, 160);
        EXPECT_EQ(screen->heard, std::vector<std::string>{"toggleMenuIcons"});
        EXPECT_EQ(screen->holderTopMenus->numChildren(), 0);
        EXPECT_FALSE(menu->parent());
        // A second press on where CLOSE was, and a late close by the screen, change nothing.
        h.tap(433, 160);
        menu->closeThis(nullptr);
        EXPECT_EQ(screen->heard.size(), 1u);
    }
}

// closeThis(nullptr) is the way out when the screen, not the player, takes a menu down. The menu
// must leave the holder and drop its children, yet send no toggleMenuIcons.
TEST_F(AppMenuTest, TheScreensCleanUpIsQuiet) {
    for (const auto& m : everyMenu()) {
        SCOPED_TRACE(m.name);
        auto menu = open(m.make());
        menu->closeThis(nullptr);
        EXPECT_TRUE(screen->heard.empty());
        EXPECT_EQ(screen->holderTopMenus->numChildren(), 0);
        EXPECT_EQ(menu->numChildren(), 0);
    }
}

TEST_F(AppMenuTest, BackGivesAFreshGameMenuAndTheIconsStayHidden) {
    for (const auto& m : subMenus()) {
        SCOPED_TRACE(m.name);
        auto sub = open(m.make());
        EXPECT_EQ(sub->getChildByNameAs<display::TextField>("gameMenuBtnBackTF")->text(), "BACK");
        h.tap(375, 160);
        EXPECT_FALSE(sub->parent());
        auto menu = std::dynamic_pointer_cast<GameMenu>(only());
        ASSERT_TRUE(menu);
        // Going back is not closing: an event here would tell the screen to toggle its icons while
        // a menu is still open.
        EXPECT_TRUE(screen->heard.empty());
        // The new GameMenu must have a working CLOSE. The tap also empties the holder, without
        // which only() would give null in the next round.
        h.tap(433, 160);
        EXPECT_EQ(screen->heard, std::vector<std::string>{"toggleMenuIcons"});
        screen->heard.clear();
    }
}

TEST_F(AppMenuTest, EachGameMenuButtonPutsItsSubMenuInItsPlace) {
    using Check = std::function<bool(const std::shared_ptr<display::DisplayObject>&)>;
    // Makes a type test out of a pointer that is never dereferenced; only its type matters. The
    // table can then hold checks for different menu classes in one column.
    auto is = [](auto* typeTag) -> Check {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        return [](const auto& o) { return std::dynamic_pointer_cast<T>(o) != nullptr; };
    };
    const std::vector<std::pair<int, Check>> rows = {{2, is(static_cast<FacebookMenu*>(nullptr))},
                                                     {3, is(static_cast<RestartMenu*>(nullptr))},
                                                     {4, is(static_cast<ResourcesMenu*>(nullptr))},
                                                     {5, is(static_cast<StatsMenu*>(nullptr))},
                                                     {6, is(static_cast<TutorialsMenu*>(nullptr))}};
    for (const auto& [row, check] : rows) {
        SCOPED_TRACE(row);
        auto menu = open(std::make_shared<GameMenu>());
        EXPECT_EQ(menu->buttonInstances.size(), 7u);
        // Rows are 50 apart from y 230: row 2 is tapped at (330, 370), row 6 at (330, 570). A tap
        // this near the corner fails if a button's hit area is too small or its row has shifted.
        h.tap(150 + 180, 230 + 50 * row + 40);  // the bottom right corner of the button
        EXPECT_FALSE(menu->parent());
        ASSERT_TRUE(only());
        EXPECT_TRUE(check(only()));
        EXPECT_TRUE(screen->heard.empty());
        std::dynamic_pointer_cast<AppMenu>(only())->closeThis(nullptr);
    }
}

TEST_F(AppMenuTest, GalleryAndBackgroundOpenTheirMenus) {
    auto menu = open(std::make_shared<GameMenu>());
    EXPECT_EQ(menu->getChildByNameAs<display::TextField>("gameMenuBtnGalleryTF")->text(),
              "GALLERY");
    h.tap(240, 250);
    EXPECT_TRUE(std::dynamic_pointer_cast<GalleryMenu>(only()));
    // GameMenu keeps a pointer to the menu it opened, and that must be the very object now in the
    // holder, not a second one.
    EXPECT_EQ(menu->galleryMenu, only());
    std::dynamic_pointer_cast<AppMenu>(only())->closeThis(nullptr);
    menu = open(std::make_shared<GameMenu>());
    h.tap(240, 300);
    EXPECT_TRUE(std::dynamic_pointer_cast<BackgroundMenu>(only()));
    EXPECT_EQ(menu->backgroundMenu, only());
    EXPECT_TRUE(screen->heard.empty());
}

TEST_F(AppMenuTest, NothingUnderAMenuHearsATap) {
    // An invisible button over the full 480 by 800 stage, at index 0 and so beneath the screen. A
    // click that slips through a menu would land on it.
    auto below = h.stage().addChildAt(std::make_shared<StdInvisBtn>(0, 0, 480, 800), 0);
    auto c = std::make_shared<Counter>();
    below->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    for (const auto& m : everyMenu()) {
        SCOPED_TRACE(m.name);
        auto menu = open(m.make());
        for (auto [x, y] : {std::pair{5.0, 5.0},
                            {240.0, 90.0},
                            {20.0, 500.0},
                            {475.0, 795.0},
                            {240.0, 230.0 + 43 + 3}})  // the last one between two buttons
            h.tap(x, y);
        EXPECT_EQ(c->n, 0);
        EXPECT_EQ(only(), menu);
        menu->closeThis(nullptr);
    }
}

TEST_F(AppMenuTest, ResourceButtonsOpenTheirOwnAddressAndGapsNothing) {
    KezMain::linkHint = "https://kez.example/hints";
    KezMain::linkYt = "https://video.example/kez";
    KezMain::linkFb = "https://social.example/miv";
    KezMain::linkTwit = "https://micro.example/kez";
    KezMain::linkKez = "https://kez.example/";
    KezMain::linkMore = "https://kez.example/games";
    KezMain::linkStore = "https://kez.example/shop";
    const std::vector<std::string> want = {KezMain::linkHint, KezMain::linkYt,  KezMain::linkFb,
                                           KezMain::linkTwit, KezMain::linkKez, KezMain::linkMore,
                                           KezMain::linkStore};
    auto menu = open(std::make_shared<ResourcesMenu>());
    EXPECT_EQ(menu->getChildByNameAs<display::TextField>("resourceMenuBtnStoreTF")->text(),
              "STORE - COMING SOON");
    // Rows are 55 apart: row 0 is tapped at y 231, just inside its top, and at 279, after the 44
    // high button and before row 1 at 285. The whole list is compared afterwards, so one link
    // opened from a gap fails the test.
    for (int row = 0; row < 7; ++row) {
        h.tap(146, 230 + 55 * row + 1);
        h.tap(240, 230 + 55 * row + 44 + 5);  // in the gap below it
    }
    EXPECT_EQ(fakes.links->opened, want);

    // The social menu's like opens the same page as FIND US ON FACEBOOK; the others nothing.
    h.tap(375, 160);
    std::dynamic_pointer_cast<GameMenu>(only())->closeThis(nullptr);
    fakes.links->opened.clear();
    auto social = open(std::make_shared<FacebookMenu>());
    EXPECT_EQ(social->getChildByNameAs<display::TextField>("fbLoginTF")->text(), "LOGIN!");
    h.tap(240, 290);
    h.tap(240, 340);
    h.tap(240, 390);
    EXPECT_EQ(fakes.links->opened, std::vector<std::string>{KezMain::linkFb});
}

TEST_F(AppMenuTest, EmptyLinkSettingsAreNeverHandedOn) {
    // The build's defaults: no address at all.
    auto menu = open(std::make_shared<ResourcesMenu>());
    // With no address set, these taps must not reach the link service at all; even an empty string
    // handed on would add an entry to the opened list.
    for (int row = 0; row < 7; ++row) h.tap(240, 230 + 55 * row + 20);
    open(std::make_shared<FacebookMenu>());
    // The menu opened last lies on top, so this tap goes to the social menu although the resources
    // menu is still open beneath it.
    h.tap(240, 340);
    EXPECT_TRUE(fakes.links->opened.empty());
    EXPECT_EQ(screen->holderTopMenus->numChildren(), 2);  // both menus still whole
}

TEST_F(AppMenuTest, StatsAndTutorialsShowTheirTexts) {
    auto stats = open(std::make_shared<StatsMenu>());
    EXPECT_EQ(stats->getChildByNameAs<display::TextField>("statsHeaderTF")->text(),
              "GAMEPLAY STATS");
    EXPECT_EQ(stats->getChildByNameAs<display::TextField>("statsTextTF")->text(), "Coming Soon");
    ASSERT_TRUE(stats->scrollBar);
    EXPECT_EQ(stats->scrollBar->scrollTarget(),
              stats->getChildByNameAs<display::TextField>("statsTextTF"));
    EXPECT_EQ(stats->scrollBar->x(), 370);
    EXPECT_EQ(stats->scrollBar->y(), 192);
    EXPECT_EQ(stats->scrollBar->barHeight(), 543);
    EXPECT_EQ(stats->scrollBar->barWidth(), 31);
    EXPECT_EQ(stats->scrollBar->arrowHeight(), 21);
    auto tutes = open(std::make_shared<TutorialsMenu>());
    EXPECT_EQ(tutes->getChildByNameAs<display::TextField>("tutesHeaderTF")->text(), "TUTORIALS");
}

// The pieces each menu's code finds by name are in its artwork.
TEST_F(AppMenuTest, EveryMenuHasThePiecesItsCodeUses) {
    const std::vector<std::string> frame = {"blockerHolder", "gameMenuBtnCloseTF"};
    const std::vector<std::string> sub = {"blockerHolder", "gameMenuBtnCloseTF",
                                          "gameMenuBtnBackTF"};
    auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // Rows are keyed by library symbol, which need not match a class: fbLoginTF, read from
    // FacebookMenu above, is listed under SocialMenu. A name that drops out of the artwork is
    // reported here by symbol and piece, not as a failed lookup in a menu.
    const std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {"GameMenu",
         with(frame, {"buttons", "gameMenuBtnGalleryTF", "gameMenuBtnBackgroundTF",
                      "gameMenuBtnFacebookTF", "gameMenuBtnRestartTF", "gameMenuBtnResourcesTF",
                      "gameMenuBtnStatsTF", "gameMenuBtnTutorialsTF"})},
        {"SettingsMenu", with(frame, {"qualButtons",
                                      "audButtons",
                                      "volButtons",
                                      "trackButtons",
                                      "helpButtons",
                                      "colourPickerButtons",
                                      "toggles",
                                      "volGraphic",
                                      "selectedColour",
                                      "BGMName",
                                      "settingsMenuGraphicsTF",
                                      "selectGFXQTF",
                                      "smLowTF",
                                      "smMediumTF",
                                      "smHighTF",
                                      "smBestTF",
                                      "settingsMenuAudioTF",
                                      "sMSFXTF",
                                      "sMMusicTF",
                                      "sMSFXOnTF",
                                      "sMMusicOnTF",
                                      "smHelpOnTF",
                                      "sMSFXOffTF",
                                      "sMMusicOffTF",
                                      "smHelpOffTF",
                                      "sMMusicVolumeTF",
                                      "sMSelectBGMTF",
                                      "settingsMenuGUITF",
                                      "smHelpTF",
                                      "smThemeTF"})},
        {"RestartMenu", with(sub, {"restartHeaderTF", "deleteWarning", "confirmDelete"})},
        {"RestartWarningPanel", {"deleteWarningTF", "deleteTF"}},
        {"RestartConfirmPanel", {"confirmDeleteTF", "confirmDeleteBTNTF", "canceDeleteBTNTF"}},
        {"ResourcesMenu",
         with(sub, {"buttons", "resourceMenuBtnHintsTF", "resourceMenuBtnYouTubeTF",
                    "resourceMenuBtnFacebookTF", "resourceMenuBtnTwitterTF", "resourceMenuBtnKezTF",
                    "resourceMenuBtnMoreGamesTF", "resourceMenuBtnStoreTF"})},
        {"SocialMenu", with(sub, {"fbLoginTF", "fbLikeTF", "fbShareTF"})},
        {"StatsMenu", with(sub, {"statsHeaderTF", "statsTextTF"})},
        {"TutorialsMenu", with(sub, {"tutesHeaderTF"})},
        {"WalletOverlay",
         {"bitsBalance", "bitsEarned", "bitsPurchased", "bitsSpend", "bitsTotal", "walletdeetsTF",
          "getMoreBtnTF", "closeBtnTF"}}};
    auto& lib = GameSymbols::library();
    for (const auto& [symbol, names] : rows) {
        auto clip = lib.createPlain(symbol);
        ASSERT_TRUE(clip) << symbol;
        for (const auto& n : names) EXPECT_TRUE(clip->getChildByName(n)) << symbol << "." << n;
    }
    auto volume = lib.createPlain("SettingsVolumeBar");
    EXPECT_EQ(volume->totalFrames(), 10);
    auto colours = lib.createPlain("SettingsSelectedColour");
    // Jumps to each label and reads it back, so a colour without a frame of its own fails.
    for (const char* c : {"green", "turquoise", "blue", "purple", "red", "orange", "yellow"}) {
        colours->gotoAndStop(c);
        EXPECT_EQ(colours->currentFrameLabel(), c);
    }
}

// Every label of every menu holds its text within its box, and the menus draw. With
// MIV_MENU_SHOTS set to a folder, each menu is written there as a PNG to look at.
TEST_F(AppMenuTest, EveryLabelFitsItsBox) {
    std::vector<Named> all = everyMenu();
    all.push_back({"RestartMenuQuestion", [] {
                       auto m = std::make_shared<RestartMenu>();
                       m->configurePositions(2);
                       return m;
                   }});
    // A maker has to return an AppMenu, so the wallet goes in with an empty one; the loop takes
    // that as the sign to build the overlay itself.
    all.push_back({"WalletOverlay", nullptr});
    KezMain::stageQuality = "MEDIUM";
    KezMain::helpStatus = "helpOff";
    for (const auto& m : all) {
        SCOPED_TRACE(m.name);
        std::shared_ptr<display::MovieClip> menu;
        if (m.make)
            menu = m.make();
        else
            menu = std::make_shared<WalletOverlay>(1500, 250, 12.5);
        open(menu);
        int labels = 0;
        // A named std::function, because the lambda has to call itself. Text fields are counted
        // and measured, other containers are searched deeper, and anything else is passed over.
        std::function<void(const display::DisplayObjectContainer&)> walk =
            [&](const display::DisplayObjectContainer& c) {
                for (int i = 0; i < c.numChildren(); ++i) {
                    auto child = c.getChildAt(i);
                    if (auto tf = std::dynamic_pointer_cast<display::TextField>(child)) {
                        ++labels;
                        EXPECT_LE(tf->textWidth(), tf->width() + 0.5) << tf->name();
                        EXPECT_LE(tf->textHeight(), tf->height() + 0.5) << tf->name();
                    } else if (auto* cc = child->asContainer()) {
                        walk(*cc);
                    }
                }
            };
        walk(*menu);
        // Without this, a menu whose labels were not found would pass with nothing measured.
        EXPECT_GT(labels, 0);
        const auto out = testsupport::renderStage(h.stage());
        EXPECT_EQ(out.width(), 480);
        testsupport::writeShot(out, m.name, "MIV_MENU_SHOTS");
        // Closing empties the holder for the next round; otherwise the next picture would have two
        // menus in it. The wallet fails the cast and is closed through its own type.
        if (auto app = std::dynamic_pointer_cast<AppMenu>(menu))
            app->closeThis(nullptr);
        else
            std::dynamic_pointer_cast<WalletOverlay>(menu)->closeThis(nullptr);
    }
}

}  // namespace
