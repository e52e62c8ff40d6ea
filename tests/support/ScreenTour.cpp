/*
 * Brings the game into one screen after another by driving it as a player would, leaving each on a
 * stage a caller can inspect. A TourRig resets the game's static records and gives them a fixed
 * starting state; a TourScreen then pairs an area and a name with a function that shows, taps and
 * steps such a rig until the screen stands. The openers build on one another, as the store and
 * workshop pages start from the game screen. Because the records are static, constructing another
 * rig also changes them for a rig that is still in use.
 */
#include "support/ScreenTour.h"

#include "BaseBrain.h"
#include "EndCard.h"
#include "GameScreen.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "PlayerInfo.h"
#include "RateBox.h"
#include "StartCard.h"
#include "TutorialOverlay.h"
#include "IGM/Store.h"
#include "IGM/workshop/Workshop.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "display/Fonts.h"
#include "platform/Assets.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"

namespace testsupport {

using display::DisplayObject;

// The resets run before the assignments, so what an earlier rig left in the statics cannot
// override the values set here.
TourRig::TourRig() {
    display::registerFonts(platform::assetPath("fonts"));
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    PlayerInfo::resetForTests();
    SFXController::resetForTests();
    KezMain::helpStatus = "helpOff";
    auto built = ArrayController().setupStartingArrays();
    KezMain::headNubCountPerType = built.headNubCountPerType;
    KezMain::bodyNubCountPerType = built.bodyNubCountPerType;
    KezMain::workshopInventory = built.workshopInventory;
    KezMain::consumableInventory = built.consumableInventory;
    KezMain::eyeColour = KezMain::eyeColours[0];
    KezMain::nubTypes = {3, 2, 1};
    KezMain::newGame = false;
    KezMain::gameHasBegun = true;
    KezMain::yourKezName = "Sprocket";
    // The amount is held twice, by the wallet controller and by KezMain, so a new starting amount
    // has to go into both lines.
    WalletController::setStartingDataBits(1500);
    KezMain::currentDataBits = 1500;
}

TourRig::~TourRig() {
    // The screens go before the fakes and the clock they use.
    while (stage().numChildren() > 0) stage().removeChildAt(stage().numChildren() - 1);
    // The rig holds its own reference, so taking the game screen off the stage does not release it
    // until this line.
    game.reset();
}

// Built on the first call and handed out again afterwards without further steps. The first call
// lets the length of the fade-in and two more frames pass, so openers tap a screen that has
// finished appearing.
std::shared_ptr<GameScreen> TourRig::gameScreen() {
    if (game) return game;
    game = std::make_shared<GameScreen>();
    game->setName("gameScreen");
    stage().addChild(game);
    game->updateWalletIcon();
    h_.step(StdFaderIn::LAST_FRAME + 2);
    return game;
}

// Taps the centre of the stage bounds: a box at (100, 200) of 40 x 20 is tapped at (120, 210).
// True means only that a tap was sent, not that anything answered it; a null object or one without
// bounds gives false.
bool TourRig::tap(const std::shared_ptr<DisplayObject>& obj) {
    if (!obj) return false;
    const auto b = obj->stageBounds();
    if (!b) return false;
    h_.tap(b->x + b->width / 2, b->y + b->height / 2);
    return true;
}

bool TourRig::tap(const std::string& path) { return tap(h_.find(path)); }

namespace {
// Depth first, a button before its own children. A hidden object drops out with everything under
// it, so the numbering that button() uses depends on what is visible at that moment.
void buttonsIn(const std::shared_ptr<DisplayObject>& o,
               std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o || !o->visible()) return;
    if (std::dynamic_pointer_cast<StdInvisBtn>(o)) out.push_back(o);
    if (auto* c = o->asContainer())
        for (const auto& ch : c->children()) buttonsIn(ch, out);
}
}  // namespace

// n counts from 0 in the order of buttonsIn. Out of range gives null, which tap() turns into
// false, so an opener asking for a missing button stays where it was.
std::shared_ptr<DisplayObject> TourRig::button(const std::shared_ptr<DisplayObject>& in,
                                               int n) const {
    std::vector<std::shared_ptr<DisplayObject>> all;
    buttonsIn(in, all);
    return n >= 0 && n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
}

namespace {

using Open = std::function<void(TourRig&)>;

// The help pages of a screen opened over it: page n (1-based) of its key.
Open helpPage(const std::string& key, int page, Open under) {
    // Captures copies, since the returned function runs long after the arguments are gone. `under`
    // goes first so that the overlay is shown after it. Page 3 takes two taps, because the overlay
    // starts on page 1.
    return [=](TourRig& r) {
        if (under) under(r);
        auto tute = std::make_shared<TutorialOverlay>();
        tute->setName("tutorialOverlay");
        r.show(tute);
        tute->helpMe(key, "bottomRight");
        r.h().step(10);
        for (int i = 1; i < page; ++i) {
            r.tap(tute->tuteInner());
            r.h().step(10);
        }
    };
}

// The new-game pages up to the incubator of the first kind.
void newGamePages(TourRig& r, int page) {
    // Set before MenuScreens is constructed, as the rig's constructor left it false. Each page is
    // reached by playing through the ones before it, and the taps are fixed stage points, so a
    // moved control on an early page affects all later ones.
    KezMain::newGame = true;
    auto screen = r.show(std::make_shared<MenuScreens>(false));
    screen->setName("menuScreen");
    r.h().step(StdFaderIn::LAST_FRAME + 1);
    if (page == 1) return;
    r.h().tap(240, 400);
    r.h().step(3);
    if (page == 2) return;
    r.h().tap(395, 760);
    r.h().step(3);
    if (page == 3) return;
    r.h().tap(110, 590);
    r.h().step(StdFaderOut::LAST_FRAME + 2);
    r.h().step(StdFaderIn::LAST_FRAME + 1);
    if (page == 4) return;
    // Heart, tear strip, latch, lid, bottom: the congratulation.
    r.h().tap(310, 235);
    r.h().tap(190, 390);
    r.h().step(MenuScreens::STRIP_DONE_FRAME);
    r.h().drag(116, 612, 116, 812);
    r.h().drag(240, 300, 240, 250);
    r.h().drag(240, 620, 240, 650);
    // Stops ten frames short of the done frame, so the rig is left before the congratulation
    // reaches its end.
    r.h().step(MenuScreens::CONGRATS_DONE_FRAME - 10);
}

void storeOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->storeBTN);
    r.h().step(5);
}

void workshopOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->workshopBTN);
    r.h().step(5);
}

// Only collects the openers; no screen is made until one is called with a rig.
std::vector<TourScreen> build() {
    std::vector<TourScreen> s;
    auto add = [&](const char* area, std::string name, Open open) {
        s.push_back({area, std::move(name), std::move(open)});
    };
    add("shell", "intro", [](TourRig& r) {
        r.show(std::make_shared<IntroAnimations>())->setName("intro");
        r.h().step(IntroAnimations::LAST_FRAME - 30);
    });
    for (int p = 1; p <= 5; ++p)
        add("shell", "newGamePage" + std::to_string(p), [p](TourRig& r) { newGamePages(r, p); });
    add("shell", "startCard", [](TourRig& r) {
        r.show(std::make_shared<StartCard>(0, 1))->setName("startCard");
        r.h().step(20);
    });
    add("shell", "gameScreen", [](TourRig& r) { r.gameScreen(); });
    // The count comes from the overlay's own page list, so a page added there joins the tour by
    // itself.
    for (size_t p = 1; p <= TutorialOverlay::pageCorners("gameScreen").size(); ++p)
        add("shell", "gameScreenHelp" + std::to_string(p),
            helpPage("gameScreen", static_cast<int>(p), [](TourRig& r) { r.gameScreen(); }));
    add("shell", "messageBox", [](TourRig& r) {
        r.gameScreen();
        auto box = std::make_shared<MessageBox>("Your MIV has been running for a while.");
        box->setName("messageBox");
        r.show(box);
        r.h().step(20);
    });
    add("shell", "endCard", [](TourRig& r) {
        r.show(std::make_shared<EndCard>())->setName("endCard");
        r.h().step(40);
    });
    add("shell", "rateBox", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<RateBox>(250))->setName("rateBox");
        r.h().step(20);
    });

    add("store", "storeHome", storeOpen);
    // The name counts from 1 and the button from 0: storePage1 taps button 0. `i` is captured by
    // value because the loop is over when the opener runs.
    for (int i = 0; i < 12; ++i)
        add("store", "storePage" + std::to_string(i + 1), [i](TourRig& r) {
            storeOpen(r);
            r.tap(r.button(r.game->store, i));
            r.h().step(5);
        });

    add("workshop", "workshopHome", workshopOpen);
    for (int i = 0; i < 6; ++i)
        add("workshop", "workshopPage" + std::to_string(i + 1), [i](TourRig& r) {
            workshopOpen(r);
            r.tap(r.button(r.game->workshop, i));
            r.h().step(5);
        });
    return s;
}

}  // namespace

// Built on the first call and unchanged after it, so references into the list stay valid.
const std::vector<TourScreen>& tourScreens() {
    static const std::vector<TourScreen> screens = build();
    return screens;
}

const std::vector<std::string>& tourAreas() {
    static const std::vector<std::string> areas = {"shell",   "store",  "workshop", "serviceBay",
                                                   "charger", "arcade", "appMenus"};
    return areas;
}

}  // namespace testsupport
