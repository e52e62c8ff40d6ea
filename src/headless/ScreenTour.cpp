/*
 * Sets up a fixed pet and game state, then records a catalogue of named routes, each of which
 * drives the game to one screen. A route is a function over a TourRig: it changes the static game
 * state, opens the shared game screen, and then taps, drags and steps frames until the wanted page
 * is on show. Small helpers open the store, workshop, charger, arcade and menus, and longer routes
 * are built on them. State that a screen reads while opening has to be set before it opens, so
 * most routes begin with their inventory or pet changes. The catalogue is built once, on first
 * use, and is looked up by name or grouped by area.
 */
#include "headless/ScreenTour.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <tuple>

#include "BGs/BackgroundBuilder.h"
#include "BaseBrain.h"
#include "EndCard.h"
#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "IGM/Store.h"
#include "IGM/storePages/StorePage.h"
#include "IGM/workshop/ServicePage.h"
#include "IGM/workshop/Workshop.h"
#include "IntroAnimations.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "RateBox.h"
#include "StartCard.h"
#include "TutorialOverlay.h"
#include "appMenus/GalleryMenu.h"
#include "appMenus/GameMenu.h"
#include "controllers/ArrayController.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "display/Fonts.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "games/MiniGameMaster.h"
#include "games/MiniRepeaterGame.h"
#include "games/RepeaterRules.h"
#include "models/StoreModel.h"
#include "platform/Assets.h"
#include "platform/JpegEncoder.h"
#include "platform/PngEncoder.h"
#include "platform/PrivateStorage.h"
#include "platform/Services.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/HighScore.h"
#include "reuse/LoadingOverlay.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"
#include "reuse/TextJoins.h"
#include "storeItems/BatteryItem.h"
#include "storeItems/StoreItem.h"

namespace headless {

using display::DisplayObject;

// The game keeps its state in statics, so whatever an earlier rig left behind is cleared here
// before the known values are written. The resets come first because they would otherwise wipe
// those values. Help is off at the start; a route that wants help pages turns it on itself.
TourRig::TourRig() {
    display::registerFonts(platform::assetPath("fonts"));
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    PlayerInfo::resetForTests();
    SFXController::resetForTests();
    KezMain::helpStatus = "helpOff";
    // The four inventories are replaced as a whole by freshly made starting arrays. Routes later
    // push items into workshopInventory by fixed indices, so the nested lists must exist before
    // any route runs.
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
    KezMain::stageQuality = h_.stage().quality();  // as a new game records it
    // The wallet and KezMain each hold a balance, and both get the same 1500. The purchaseRefused
    // route likewise sets both to 0; a change to one alone would leave the two apart.
    WalletController::setStartingDataBits(1500);
    KezMain::currentDataBits = 1500;
}

// Children are removed from the highest index down, which leaves the remaining indices unchanged.
// The rig's own reference to the game screen is dropped after the stage has let go of its one.
TourRig::~TourRig() {
    // The screens go before the fakes and the clock they use.
    while (stage().numChildren() > 0) stage().removeChildAt(stage().numChildren() - 1);
    game.reset();
}

// The game screen is made on the first call and kept; later calls return it at once and step no
// frames. Life stage, inventory, name and background therefore have to be set before the first
// call. The steps run past the end of the fade-in, so that what follows works on a screen fully
// shown.
std::shared_ptr<GameScreen> TourRig::gameScreen() {
    if (game) return game;
    game = std::make_shared<GameScreen>();
    game->setName("gameScreen");
    stage().addChild(game);
    game->updateWalletIcon();
    h_.step(StdFaderIn::LAST_FRAME + 2);
    return game;
}

// Taps the middle of the object's bounds on the stage: bounds at x 100 with width 40 are tapped at
// x 120. A null object or one without bounds gives false and no tap. True means that a tap was
// sent to that point, not that the object reacted to it.
bool TourRig::tap(const std::shared_ptr<DisplayObject>& obj) {
    if (!obj) return false;
    const auto b = obj->stageBounds();
    if (!b) return false;
    h_.tap(b->x + b->width / 2, b->y + b->height / 2);
    return true;
}

// The path is looked up at the moment of the tap, so an object made by an earlier step is found
// once enough frames have run.
bool TourRig::tap(const std::string& path) {
    return tap(h_.find(path));
}

namespace {
// Walks the tree depth first and lists a button before anything inside it, with siblings in child
// order. An invisible object ends its branch, so buttons under a hidden page are left out and do
// not shift the numbering of those on show.
void buttonsIn(const std::shared_ptr<DisplayObject>& o,
               std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o || !o->visible()) return;
    if (std::dynamic_pointer_cast<StdInvisBtn>(o)) out.push_back(o);
    if (auto* c = o->asContainer())
        for (const auto& ch : c->children()) buttonsIn(ch, out);
}
}  // namespace

// n counts from 0 in the order buttonsIn finds the buttons. A negative or too large n gives null,
// which tap() turns into false.
std::shared_ptr<DisplayObject> TourRig::button(const std::shared_ptr<DisplayObject>& in,
                                               int n) const {
    std::vector<std::shared_ptr<DisplayObject>> all;
    buttonsIn(in, all);
    return n >= 0 && n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
}

namespace {

using Open = std::function<void(TourRig&)>;

// The new-game pages up to the incubator of the first kind.
void newGamePages(TourRig& r, int page) {
    // Each page is reached by playing through all those before it, and the function returns as
    // soon as the asked one is on show. Page 3, for instance, has had the taps at (240, 400) and
    // (395, 760) but not the one at (110, 590). newGame is set before MenuScreens is made.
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
    // This tap leads through a full fade-out and then a full fade-in, so both lengths are stepped
    // before page 4 counts as reached.
    r.h().tap(110, 590);
    r.h().step(StdFaderOut::LAST_FRAME + 2);
    r.h().step(StdFaderIn::LAST_FRAME + 1);
    if (page == 4) return;
    // Heart and tear strip: the latch's turn; then the lid's, the bottom's and the
    // congratulation.
    r.h().tap(310, 235);
    // The strip's animation has to run to its done frame before the drags of the later pages are
    // tried.
    r.h().tap(190, 390);
    r.h().step(MenuScreens::STRIP_DONE_FRAME);
    if (page == 5) return;
    // The drags open the container in turn: 200 down for page 6, 50 up for page 7, then 30 down
    // for page 8. Each needs the one before it to have taken effect, hence the five frames in
    // between.
    r.h().drag(116, 612, 116, 812);
    r.h().step(5);
    if (page == 6) return;
    r.h().drag(240, 300, 240, 250);
    r.h().step(5);
    if (page == 7) return;
    r.h().drag(240, 620, 240, 650);
    // Page 8 has no return of its own. It steps ten frames fewer than CONGRATS_DONE_FRAME, so the
    // congratulation is met before that mark.
    r.h().step(MenuScreens::CONGRATS_DONE_FRAME - 10);
}

// Polls the platform services ahead of each step, so that an answer the poll delivers is there for
// the frame that follows. The picture picker and gallery routes use it in place of a plain step.
void frames(TourRig& r, int n) {
    for (int i = 0; i < n; ++i) {
        platform::pollServices();
        r.h().step();
    }
}

// Owns n of an item, as buying it leaves the inventories.
void own(const std::string& reference, int n = 1) {
    // storeItem holds the item while it is being added and is cleared afterwards, so that no
    // chosen item is left over for the screen opened next. A reference from which no item can be
    // made adds nothing.
    auto item = ItemsForCompiler::createItem(reference);
    if (!item) return;
    KezMain::storeItem = item;
    InventoryController::addItemToInventory(item->inventoryType(), reference, n);
    KezMain::storeItem.reset();
}

// The n-th item a store category sells (empty when it sells fewer).
std::string sold(const std::string& category, size_t n = 0) {
    // n counts from 0, so for a category with three items n = 2 gives the last and n = 3 an empty
    // string. The result is returned by value because the model it is read from ends with this
    // call.
    const StoreModel model;
    const auto& items = model.requestStoreItems(category);
    return n < items.size() ? items[n] : std::string();
}

// The pet grown to a later stage of its life, before the game screen is opened.
void grownTo(const std::string& stage) {
    // The stage is held in both KezMain and Kezmind, and the two must agree. Calling this once the
    // game screen exists comes too late for a pet that has already been made.
    KezMain::lifeStage = stage;
    Kezmind::myLifeStage = stage;
    KezMain::hasGrown = true;
}

// A press at the centre of an object, dragged by (dx, dy) and held there.
void dragHeld(TourRig& r, const std::shared_ptr<DisplayObject>& obj, double dx, double dy) {
    // The movement is split into four equal steps, as a finger would make it: a dy of -150 moves
    // to -37.5, -75, -112.5 and -150. There is no release, so the pointer is still down when the
    // function returns. An object that is null or has no bounds is left alone.
    const auto b = obj ? obj->stageBounds() : std::nullopt;
    if (!b) return;
    const double x = b->x + b->width / 2, y = b->y + b->height / 2;
    r.h().press(x, y);
    for (int i = 1; i <= 4; ++i) r.h().move(x + dx * i / 4, y + dy * i / 4);
}

// The same, released at the end.
void dragBy(TourRig& r, const std::shared_ptr<DisplayObject>& obj, double dx, double dy) {
    // An object without bounds gets no drag, and the caller is not told.
    const auto b = obj ? obj->stageBounds() : std::nullopt;
    if (!b) return;
    const double x = b->x + b->width / 2, y = b->y + b->height / 2;
    r.h().drag(x, y, x + dx, y + dy);
}

// The charger opened once the pet sits for its charge, with batteries of each kind owned;
// `drawer`: its monitor tapped and the drawer slid open.
// `withPet` runs once the pet lives, before the charger opens.
std::shared_ptr<DisplayObject> chargerOpen(TourRig& r, bool drawer,
                                           const std::function<void()>& withPet = {}) {
    // Two of the first item of each battery kind are added before the game screen is made. The
    // order after that matters too: withPet changes the state of a living pet, and the charger
    // must read that state when it opens.
    for (const char* kind : {"BATTERY_CELLS", "BATTERY_PACKS", "BATTERY_ADVANCED"})
        own(sold(kind), 2);
    auto g = r.gameScreen();
    if (withPet) withPet();
    r.tap(g->chargerBTN);
    // The monitor can be found before it answers clicks, so the wait is for its click listener and
    // not just for the object. It lasts at most 200 frames and then goes on regardless, which
    // keeps a route from hanging.
    for (int i = 0; i < 200; ++i) {
        auto m = r.h().find("chargerAnimation.chargeMonitor");
        if (m && m->hasEventListener(display::MouseEvent::CLICK)) break;
        r.h().step();
    }
    // 45 frames let the drawer slide all the way before anything in it is looked up or dragged.
    if (drawer) {
        r.tap("chargerAnimation.chargeMonitor");
        r.h().step(45);
    }
    return r.h().find("charger");
}

// Help on for the screen opened next: it lays its own help pages over itself.
void helpOn() {
    // Call this right before the tap that opens the wanted screen. Screens opened earlier in the
    // route then come up with help still off and lay no pages of their own.
    KezMain::helpStatus = "helpOn";
}

// Turns the help pages on show to page n.
void turnHelp(TourRig& r, int page) {
    // The first page is already up, so page n takes n - 1 taps: page 3 runs the loop for i = 1 and
    // 2.
    for (int i = 1; i < page; ++i) {
        // The overlay is searched for anew before each tap, since a tap may take it away. If there
        // are several, the last child of the stage wins, which is the one drawn on top. With none
        // left, the turning ends early.
        std::shared_ptr<TutorialOverlay> tute;
        for (const auto& c : r.stage().children())
            if (auto t = std::dynamic_pointer_cast<TutorialOverlay>(c)) tute = t;
        if (!tute) return;
        r.tap(tute->tuteInner());
        r.h().step(10);
    }
}

// Goes through the game screen's own store button, so the store is opened the way a player opens
// it. The five frames give it time to appear before its pages are looked up. The result is null if
// the game screen holds no Store.
std::shared_ptr<Store> storeOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->storeBTN);
    r.h().step(5);
    return std::dynamic_pointer_cast<Store>(g->store);
}

// Returns the holder of the page, not the store, so callers give paths that start from the page,
// such as a category name.
std::shared_ptr<DisplayObject> storePage(TourRig& r, const std::string& page) {
    auto store = storeOpen(r);
    r.tap(r.at(store, "homePage." + page));
    r.h().step(5);
    return store->holderStorePage();
}

// A category's grid of tiles.
std::shared_ptr<DisplayObject> storeGrid(TourRig& r, const std::string& page,
                                         const std::string& category) {
    // The holder found for the page also serves for the grid: gridSecondPage looks up btnNext
    // under it after this returns.
    auto holder = storePage(r, page);
    r.tap(r.at(holder, category));
    r.h().step(5);
    return holder;
}

// The purchase page of the first tile of a grid.
void purchase(TourRig& r, const std::string& page, const std::string& category) {
    // The first tile is hit by position: the sums give x = 90 and y = 293. The other tiles are not
    // looked at, so which item is bought depends on the category's order, the same order
    // sold(category, 0) reads.
    storeGrid(r, page, category);
    r.h().tap(20 - 22 + 42 + 50, 20 - 12 + 230 + 55);
    r.h().step(10);
}

// PURCHASE and CONFIRM on the purchase page, and the store's answer.
void confirmPurchase(TourRig& r) {
    // Two taps in sequence: the confirm button is looked up after ten frames, once the first tap
    // has had time to bring it up. The last ten frames bring the store's answer.
    r.tap("purchasePage.purchaseItem");
    r.h().step(10);
    r.tap("purchasePage.confirmBtn");
    r.h().step(10);
}

// The workshop counterpart of storeOpen: null if the game screen holds no Workshop.
std::shared_ptr<Workshop> workshopOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->workshopBTN);
    r.h().step(5);
    return std::dynamic_pointer_cast<Workshop>(g->workshop);
}

// Unlike storePage this returns the whole workshop, so paths used on the result begin at the
// workshop and include names such as upgradeWindow or choosyButtons.
std::shared_ptr<Workshop> workshopPage(TourRig& r, const std::string& page) {
    auto w = workshopOpen(r);
    r.tap(r.at(w, "homePage." + page));
    r.h().step(5);
    return w;
}

// A bay screen of the service page, opened as its button's click opens it.
void bayScreen(TourRig& r, const std::string& button) {
    // The button is looked for under serviceBayHolder first and directly under the workshop
    // second. If neither path finds it, the route ends on the service page.
    auto w = workshopPage(r, "ServicePage");
    auto b = r.at(w, "serviceBayHolder.?.serviceBtns." + button);
    if (!b) b = r.at(w, "serviceBtns." + button);
    if (!b) return;
    // The click is dispatched to the button itself instead of tapping its centre, so neither its
    // bounds nor anything lying over it matters.
    display::MouseEvent click(display::MouseEvent::CLICK, true, 1, 1, 0, 0);
    b->dispatchEvent(click);
    // 30 frames let the bay screen settle before a route drags or taps parts of it.
    r.h().step(30);
}

// What a player owns must be in the inventory before this call, because the arcade is opened here.
std::shared_ptr<Arcade> arcadeOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->arcadeBTN);
    r.h().step(5);
    return g->arcade;
}

// The arcade open on a tab.
std::shared_ptr<Arcade> arcadeTab(TourRig& r, const std::string& tab) {
    // tab is the name of a button inside setGameTypeBTNS, for example MEMORY or SKILL.
    auto a = arcadeOpen(r);
    r.tap(r.at(a, "setGameTypeBTNS." + tab));
    r.h().step(2);
    return a;
}

// One mini-game from the arcade, `steps` taps in: 1 its start box, 2 START; then the game's
// own choices (the Repeater's mode and its difficulty's START; elsewhere a tap on the board or
// on the difficulty box's START).
void miniGame(TourRig& r, const std::string& game, const std::string& gameClass, int steps) {
    // The game is made owned before the arcade opens, so that its tile is among those offered.
    KezMain::workshopInventory[3][1][0]->push_back(game);
    auto a = arcadeOpen(r);
    // Goes through up to five tabs until the game's tile exists. The test comes before the tap, so
    // a tile already on the opening tab costs none. The tabs lie 56 apart: x is 77, 133, 189, 245
    // and 301, at y 169.
    for (int tab = 0; tab < 5 && !a->gamesHolder()->getChildByName(gameClass); ++tab) {
        r.h().tap(19 + 32 + 56 * tab + 26, 19 + 150);
        r.h().step(2);
    }
    r.tap(a->gamesHolder()->getChildByName(gameClass));
    r.h().step(10);
    // One step ends on the start box, two steps after START. The loop below therefore counts from
    // 3, and with steps = 2 it does not run.
    if (steps == 1) return;
    r.tap(r.at(a->miniGameHolder(), "startBtn"));
    r.h().step(10);
    const bool repeater = gameClass == "MiniRepeaterGame";
    for (int step = 3; step <= steps; ++step) {
        // The Repeater asks two questions, so step 3 chooses the mode "grow" and step 4 presses
        // the difficulty's start button. Both are found by name, as they are different objects on
        // different pages.
        if (repeater) {
            r.tap(r.at(a->miniGameHolder(), step == 3 ? "grow" : "finaStartButton"));
            r.h().step(10);
        } else {
            // The sums give the point (240, 464), which serves both as a spot on a board and as
            // the place of the start button. The longer wait of 45 frames covers the animation
            // that follows.
            r.h().tap(142 + 98, 438 + 26);
            r.h().step(45);
        }
    }
}

// Shared first leg of the routes to the submenus, the gallery and the background pages. Files
// those pages show must be stored before the game menu's buttons are tapped.
std::shared_ptr<GameMenu> gameMenuOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->gameMenuBTN);
    r.h().step(5);
    return g->gameMenu;
}

// Files are numbered from 1 through captureFileName, the naming the storage itself provides. n = 0
// writes nothing, which is how the empty gallery is made.
void snapshots(int n) {
    platform::PrivateStorage storage;
    for (int i = 1; i <= n; ++i) {
        // Multiplying by i gives each picture its own colour: 0xff203040 for 1, 0xff406080 for 2.
        // At i = 8 the product is 0x1018200 and runs into the alpha byte, but the OR with
        // 0xff000000 keeps it opaque, giving 0xff018200.
        display::BitmapData pic(459, 400, 0xff000000u | (0x203040u * i));
        storage.writeFile("screenCaptures", platform::PrivateStorage::captureFileName(i),
                          platform::encodeJpeg(pic, 80));
    }
}

// Frames until the gallery's pictures, decoded off the frame loop, are all shown.
void galleryPicturesShown(TourRig& r) {
    // The limit is real time, not frames, because the decoding does not advance with the stepped
    // frames. After 20 seconds the wait gives up and the route goes on with whatever is shown.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Looks through the children of the top menu holder for a gallery that still waits. With no
    // game screen, no holder or no gallery the answer is false, so the wait ends at once.
    auto pending = [&] {
        auto holder = r.game ? r.game->holderTopMenus() : nullptr;
        for (int i = 0; holder && i < holder->numChildren(); ++i)
            if (auto g = std::dynamic_pointer_cast<GalleryMenu>(holder->getChildAt(i)))
                if (g->picturesPending()) return true;
        return false;
    };
    while (pending() && std::chrono::steady_clock::now() < until) {
        // The short sleep yields time to the decoding, and the step lets the gallery take in what
        // has finished.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.h().step();
    }
    // One more frame, so that the picture that ended the wait is also drawn.
    r.h().step();
}

// Pages 1, 3 and 4 lie along one path and page 2 branches off: it taps at y 262 where the others
// tap at y 312, then returns.
void backgroundMenu(TourRig& r, int page) {
    auto gm = gameMenuOpen(r);
    r.tap(gm->background);
    r.h().step(5);
    if (page == 1) return;
    if (page == 2) {
        r.h().tap(240, 262);
        r.h().step(5);
        return;
    }
    r.h().tap(240, 312);
    r.h().step(5);
    if (page == 3) return;
    const auto file = r.prefsPath() / "picked.png";
    // A picture larger than the screen, striped so that its crop shows.
    display::BitmapData picture(640, 960, 0xff3cd67a);
    // One row in every 40 is repainted, so the 960 rows carry 24 lines, each one pixel high.
    for (int y = 0; y < 960; y += 40)
        for (int x = 0; x < 640; ++x) picture.setPixel32(x, y, 0xff1b5e8c);
    const auto bytes = platform::encodePng(picture);
    // The stream is a temporary and closes at the end of this statement. The file is therefore
    // complete on disk before its path is handed to the picker.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    r.fakes().imagePicker->choose(file);
    r.tap("subPage3.step1");
    frames(r, 3);
}

// Collects the routes without running them. Lambdas capture by value because they are called long
// after the loops and locals here are gone. The help page counts, background records and store
// categories, however, are read while building, so those lookups cannot count on a TourRig being
// alive.
std::vector<TourScreen> build() {
    std::vector<TourScreen> s;
    // The order of the add calls is the order of the list. Names should be unique, as tourScreen()
    // returns the first match.
    auto add = [&](const char* area, std::string name, Open open) {
        s.push_back({area, std::move(name), std::move(open)});
    };
    // Every page of a screen's help, over that screen.
    auto help = [&](const char* area, const std::string& key, Open under) {
        // One entry is made per page, named by key and number: a key with three pages gives Help1
        // to Help3. A key without corners still gets its Help1, because the count is raised to at
        // least 1.
        const int pages = static_cast<int>(TutorialOverlay::pageCorners(key).size());
        for (int p = 1; p <= std::max(1, pages); ++p)
            add(area, key + "Help" + std::to_string(p), [=](TourRig& r) {
                // Each entry replays the whole route from the start and then turns to its own
                // page, so no entry depends on another having run.
                under(r);
                r.h().step(40);
                turnHelp(r, p);
            });
    };
    add("shell", "intro", [](TourRig& r) {
        r.show(std::make_shared<IntroAnimations>())->setName("intro");
        r.h().step(IntroAnimations::LAST_FRAME - 30);
    });
    const char* newGame[] = {"newGamePage1", "newGamePage2", "newGamePage3",  "newGamePage4",
                             "newGameLatch", "newGameLid",   "newGameBottom", "newGameOpened"};
    // The name at index p - 1 belongs to page p, so this table must keep the order in which
    // newGamePages returns. newGameLatch, for example, is page 5, reached after the strip has come
    // off.
    for (int p = 1; p <= 8; ++p)
        add("shell", newGame[p - 1], [p](TourRig& r) { newGamePages(r, p); });
    add("shell", "startCard", [](TourRig& r) {
        // A kind whose card carries a description and its included games.
        r.show(std::make_shared<StartCard>(4, 1))->setName("startCard");
        r.h().step(20);
    });
    add("shell", "startCardEmojiName", [](TourRig& r) {
        auto card = r.show(std::make_shared<StartCard>(0, 1));
        r.h().step(20);
        // The text goes in through the name field, as typed input would, after the card has had 20
        // frames to appear.
        card->nameField->insertText("Bo \xF0\x9F\xA4\x96\xF0\x9F\x98\x80\xE2\x98\x85");
        r.h().step();
    });
    // Every screen that shows the pet's name, with the longest names a player can type.
    const std::pair<const char*, const char*> longNames[] = {
        {"Wide", "WWWWWWWWWWWWWWWW"},
        {"Emoji",
         "\xF0\x9F\xA4\x96\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xE2\xAD\x90"
         "\xF0\x9F\x94\x8B\xF0\x9F\x92\xBE\xF0\x9F\x8E\xAE\xF0\x9F\x8C\x88"
         "\xF0\x9F\xA4\x96\xF0\x9F\x98\x80\xF0\x9F\x9A\x80\xE2\xAD\x90"
         "\xF0\x9F\x94\x8B\xF0\x9F\x92\xBE\xF0\x9F\x8E\xAE\xF0\x9F\x8C\x88"},
        {"Narrow", "iiiiiiiiiiiiiiii"}};
    // Three names on four screens make twelve entries: start card, end card, upgrade page and
    // camera.
    for (const auto& [kind, name] : longNames) {
        // An owned copy is taken because the names of a structured binding cannot be captured
        // directly in C++17.
        const std::string n = name;
        add("shell", std::string("startCardName") + kind, [n](TourRig& r) {
            auto card = r.show(std::make_shared<StartCard>(0, 1));
            r.h().step(20);
            card->nameField->insertText(n);
            r.h().step();
        });
        add("shell", std::string("endCardName") + kind, [n](TourRig& r) {
            // The end card route supplies the name through PlayerInfo::mivNames and has no game
            // screen under it. The workshop and camera routes below set yourKezName instead,
            // before the game screen is made.
            PlayerInfo::mivNames.push_back(n);
            r.show(std::make_shared<EndCard>());
            r.h().step(40);
        });
        add("workshop", std::string("upgradePageName") + kind, [n](TourRig& r) {
            KezMain::yourKezName = n;
            KezMain::chassisNumber = 91000000;  // the longest a new pet draws
            workshopPage(r, "UpgradePage");
        });
        add("appMenus", std::string("cameraName") + kind, [n](TourRig& r) {
            KezMain::yourKezName = n;
            r.tap(r.gameScreen()->cameraBTN);
            r.h().step(10);
        });
    }
    add("shell", "gameScreen", [](TourRig& r) { r.gameScreen(); });
    // The one help route that builds its overlay by hand: here the overlay is shown and told which
    // pages to display, where the others rely on helpOn() and the opened screen.
    help("shell", "gameScreen", [](TourRig& r) {
        r.gameScreen();
        auto tute = std::make_shared<TutorialOverlay>();
        r.show(tute);
        tute->helpMe("gameScreen", "bottomRight");
        r.h().step(10);
    });
    add("shell", "stasisPod", [](TourRig& r) {
        // Put into the inventory before the game screen is made, so that its stasis button can be
        // there when asked for.
        KezMain::workshopInventory[2][0][9]->push_back("Stasis001");
        auto g = r.gameScreen();
        if (auto b = g->stasisBtn()) {
            // The tap goes to the point (30, 30) inside the button, turned into stage coordinates,
            // and not to the centre of its bounds.
            const auto p = b->localToGlobal({30, 30});
            r.h().tap(p.x, p.y);
        }
        r.h().step(60);
    });
    add("shell", "highScore", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<HighScore>(12345));
        r.h().step(20);
    });
    add("shell", "messageBox", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<MessageBox>("Your MIV has been running for a while."));
        r.h().step(20);
    });
    add("shell", "endCard", [](TourRig& r) {
        r.show(std::make_shared<EndCard>());
        r.h().step(40);
    });
    add("shell", "rateBox", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<RateBox>(250));
        r.h().step(20);
    });

    // The pet at each later stage of its life.
    for (const char* stage : {"young", "adult", "mature"})
        add("shell", std::string("pet_") + stage, [stage = std::string(stage)](TourRig& r) {
            grownTo(stage);
            r.gameScreen();
            r.h().step(30);
        });
    // Each way to die, half-way through its animation; then its end card.
    for (const char* cause : {"noCharge", "overheat", "popped", "dataCorruption", "oldAge"}) {
        add("shell", std::string("death_") + cause, [cause = std::string(cause)](TourRig& r) {
            // Death by old age is a growth step of the mature pet, so the pet must be grown before
            // the screen makes it. The other causes work on the starting pet.
            if (cause == "oldAge") grownTo("mature");
            auto g = r.gameScreen();
            if (!g->miv || !g->miv->Kez) return;
            // The cause is recorded first, then the charge is emptied and the timers are stopped.
            // The pet's own loop then picks the death up by itself, which is why the route has to
            // wait.
            Kezmind::deathAnimation = cause;
            g->miv->Kez->externallySetCharge(0);
            g->miv->Kez->externallySetChargeStatus(false);
            g->miv->Kez->stopMIVTimers();
            // The death starts once the pet's idle loop comes round to its choice.
            for (int i = 0; i < 900; ++i) {
                // The clip is fetched again on each pass, since the pet may swap it for another
                // while it runs. A label position of 0 or less counts as not found, so the wait
                // goes on until a clip with the label has reached it, for 900 frames at most.
                auto clip = g->miv->mivElements();
                // Old age is the mature pet's last growth.
                const int at =
                    clip ? clip->frameOfLabel(cause == "oldAge" ? "growUpToDeath" : cause) : 0;
                if (at > 0 && clip->currentFrame() >= at) break;
                r.h().step();
            }
            // Frames counted from the moment the label was reached.
            r.h().step(cause == "oldAge" ? 440 : 15);  // old age: its final mask
        });
        add("shell", std::string("endCard_") + cause, [cause = std::string(cause)](TourRig& r) {
            // The end card reads the cause from the static, so no death has to be played for it.
            Kezmind::deathAnimation = cause;
            r.show(std::make_shared<EndCard>());
            r.h().step(40);
        });
    }
    // The pods: the sphere of a young pet and the cube of an adult, closing and shut.
    const std::pair<const char*, const char*> pods[] = {{"Sphere", "young"}, {"Cube", "adult"}};
    // Two pods at two moments give four entries, such as stasisPodSphereClosing after 20 frames
    // and stasisPodCubeShut after 300. Inside the loop, frames is this number and hides the
    // function of the same name.
    for (const auto& [pod, stage] : pods)
        for (const auto& [when, frames] : {std::pair{"Closing", 20}, std::pair{"Shut", 300}})
            add("shell", std::string("stasisPod") + pod + when,
                [stage = std::string(stage), frames = frames](TourRig& r) {
                    // Life stage and both capsules come before the game screen, which offers the
                    // button according to them.
                    grownTo(stage);
                    own("Stasis001");
                    own("Stasis002");
                    auto g = r.gameScreen();
                    r.tap(g->stasisBtn());
                    r.h().step(frames);
                });
    // The capsule's button while the pet plays on its own.
    add("shell", "stasisWaitUntilStationary", [](TourRig& r) {
        own("Stasis001");
        auto g = r.gameScreen();
        // Set after the screen exists and right before the tap, so that the button meets a pet
        // that is busy.
        KezMain::standAloneAnimation = true;
        r.tap(g->stasisBtn());
        r.h().step(20);
    });
    add("shell", "toyInPlay", [](TourRig& r) {
        own("ToyBobayBish");
        r.tap(r.gameScreen()->toyBoxBTN);
        r.h().step(10);
        r.tap("inventory.ToyBobayBish");
        r.h().step(45);
    });
    // Every background but the first as it comes; each that has them with its foreground and
    // animations on.
    for (int n = 1; n <= 8; ++n) {
        // The prefix Background has ten letters, so substr(10) leaves the number: Background003
        // becomes the entry background003.
        const std::string bg = "Background00" + std::to_string(n);
        const auto record = BackgroundBuilder::createRecord(bg);
        const bool extras = record && (record->bgAnim != BackgroundRecord::NONE ||
                                       record->overlay != BackgroundRecord::NONE);
        for (bool depth : {false, true}) {
            // The plain form of background 1 is skipped, and the DepthAnimated form is made just
            // for records with an animation or an overlay. A background without either thus yields
            // one entry, and number 1 without either yields none.
            if ((n == 1 && !depth) || (depth && !extras)) continue;
            add("shell", "background" + bg.substr(10) + (depth ? "DepthAnimated" : ""),
                [bg, depth](TourRig& r) {
                    // The four statics are written before the game screen is made, as it builds
                    // its background while opening.
                    KezMain::currentBackground = bg;
                    KezMain::backgroundType = "inGame";
                    KezMain::backgroundAnimation = depth;
                    KezMain::backgroundDepth = depth;
                    r.gameScreen();
                    r.h().step(40);
                });
        }
    }
    add("shell", "loadingOverlay", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<LoadingOverlay>(-14, -19));
        r.h().step(10);
    });
    add("shell", "coinBonus", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<DataBitCoinBonus>())->gotoAndPlay(2);
        r.h().step(12);
    });
    add("shell", "dailyBonus", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<MessageBox>(
            TextJoins::dailyBonusMessage(KezMain::BONUS_DATABITS_FOR_DAILY_LOGIN)));
        r.show(std::make_shared<DataBitCoinBonus>())->gotoAndPlay(2);
        r.h().step(12);
    });
    add("shell", "highScoreNumber", [](TourRig& r) {
        r.gameScreen();
        r.show(std::make_shared<HighScore>(1234567));
        // Goes ten frames beyond SCORE_FRAME, so that the seven-digit number is up when the route
        // ends.
        r.h().step(HighScore::SCORE_FRAME + 10);
    });

    add("store", "storeHome", [](TourRig& r) { storeOpen(r); });
    for (const auto& page : Store::homePageBtnNames)
        add("store", page, [page](TourRig& r) { storePage(r, page); });
    // The grid of every category of every page, and the second page of the longest.
    std::pair<std::string, std::string> longest;
    // Filled during the loop below. The comparison is strict, so among categories of equal size
    // the first one met is kept.
    size_t most = 0;
    for (const auto& page : Store::homePageBtnNames) {
        // The page clip is created here for its list of category buttons and then dropped. A name
        // that gives no StorePage adds no grid entries.
        auto clip = std::dynamic_pointer_cast<StorePage>(
            ItemsForCompiler::createClip(ItemsForCompiler::STORE_PAGES + page));
        if (!clip) continue;
        for (const auto& category : clip->values().buttons) {
            add("store", "grid_" + category,
                [page, category](TourRig& r) { storeGrid(r, page, category); });
            if (const size_t n = StoreModel().requestStoreItems(category).size(); n > most) {
                most = n;
                longest = {page, category};
            }
        }
    }
    // longest is captured by value once the loop has finished; captured any earlier it would not
    // yet hold the result.
    add("store", "gridSecondPage", [longest](TourRig& r) {
        auto holder = storeGrid(r, longest.first, longest.second);
        r.tap(r.at(holder, "btnNext"));
        r.h().step(5);
    });
    // Bought single items greyed on their grid.
    add("store", "gridOwnedGreyed", [](TourRig& r) {
        // Items 0 and 2 are owned and item 1 is not, so the grid shows an owned tile on either
        // side of one still for sale.
        own(sold("DECALS", 0));
        own(sold("DECALS", 2));
        storeGrid(r, "CosmeticsPage", "DECALS");
    });
    add("store", "purchaseBattery",
        [](TourRig& r) { purchase(r, "ConsumablesPage", "BATTERY_PACKS"); });
    add("store", "purchaseCore", [](TourRig& r) { purchase(r, "UpgradesPage", "CORES"); });
    add("store", "purchaseDecal", [](TourRig& r) { purchase(r, "CosmeticsPage", "DECALS"); });
    // PURCHASE: how many of a consumable, or the confirmation of a single item.
    add("store", "purchaseBatteryHowMany", [](TourRig& r) {
        purchase(r, "ConsumablesPage", "BATTERY_PACKS");
        // The sums give the point (375, 659).
        r.h().tap(20 + 287 + 68, 20 + 595 + 44);
        r.h().step(10);
    });
    add("store", "purchaseDecalConfirm", [](TourRig& r) {
        purchase(r, "CosmeticsPage", "DECALS");
        r.h().tap(20 + 287 + 68, 20 + 595 + 44);
        r.h().step(10);
    });
    // What the store answers to CONFIRM: bought, not enough dataBits, owned already.
    add("store", "purchaseDone", [](TourRig& r) {
        purchase(r, "CosmeticsPage", "DECALS");
        confirmPurchase(r);
    });
    add("store", "purchaseRefused", [](TourRig& r) {
        // Both balances are emptied before the store opens, which replaces the 1500 the rig starts
        // with.
        WalletController::setStartingDataBits(0);
        KezMain::currentDataBits = 0;
        purchase(r, "UpgradesPage", "CORES");
        confirmPurchase(r);
    });
    add("store", "purchaseOwnedAlready", [](TourRig& r) {
        // The decal made owned is the first the category sells, the same one the first tile opens.
        // Another index would lead to an ordinary purchase.
        own(sold("DECALS", 0));
        purchase(r, "CosmeticsPage", "DECALS");
        confirmPurchase(r);
    });
    help("store", "store", [](TourRig& r) {
        r.gameScreen();
        helpOn();
        storeOpen(r);
    });
    help("store", "storePage", [](TourRig& r) {
        // The store opens with help still off. Help is switched on just before the tap on the
        // page, so the pages on show are those of the store page and not of the store.
        auto store = storeOpen(r);
        helpOn();
        r.tap(r.at(store, "homePage.ConsumablesPage"));
        r.h().step(10);
    });
    help("store", "productsPage", [](TourRig& r) {
        auto holder = storePage(r, "ConsumablesPage");
        helpOn();
        r.tap(r.at(holder, "BATTERY_PACKS"));
        r.h().step(10);
    });
    help("store", "purchasePage", [](TourRig& r) {
        // The route stops at the grid and taps the first tile itself, at the point purchase()
        // uses, because help has to be turned on between the two.
        storeGrid(r, "ConsumablesPage", "BATTERY_PACKS");
        helpOn();
        r.h().tap(20 - 22 + 42 + 50, 20 - 12 + 230 + 55);
        r.h().step(10);
    });

    add("workshop", "workshopHome", [](TourRig& r) { workshopOpen(r); });
    // Capturing the bare pointer is enough here: string literals last as long as the program.
    for (const char* page :
         {"DecoratePage", "ModifyPage", "UpgradePage", "InstallPage", "ServicePage", "TeachPage"})
        add("workshop", page, [page](TourRig& r) { workshopPage(r, page); });
    // The pages with things owned: a slot chosen, a drive fitted, programs to install, cosmetics
    // and modifications worn.
    add("workshop", "upgradePageSlotChosen", [](TourRig& r) {
        auto w = workshopPage(r, "UpgradePage");
        r.tap(r.at(w, "upgradeWindow.buttons.Hdd"));
        r.h().step(10);
    });
    add("workshop", "upgradePageDriveFitted", [](TourRig& r) {
        // The drive must be owned before the workshop opens, so that nextItem has something to
        // move to.
        own("Hdd001");
        auto w = workshopPage(r, "UpgradePage");
        r.tap(r.at(w, "upgradeWindow.buttons.Hdd"));
        r.h().step(10);
        r.tap(r.at(w, "cycleThroughComponents.nextItem"));
        r.h().step(10);
    });
    add("workshop", "installPageOwned", [](TourRig& r) {
        own("Hdd001");
        // Set directly, so the drive counts as fitted without a visit to the upgrade page.
        Kezmind::currentHdd = "Hdd001";
        for (size_t i = 0; i < 3; ++i) own(sold("BASIC_PROGRAMS", i));
        workshopPage(r, "InstallPage");
        r.h().step(10);
    });
    add("workshop", "decoratePageWorn", [](TourRig& r) {
        for (const char* c : {"DECALS", "BODY_COLOURS", "WING_COLOURS", "HEAD_COLOURS",
                              "HALO_COLOURS", "EYE_COLOURS"})
            own(sold(c));
        auto w = workshopPage(r, "DecoratePage");
        // One press forward on each chooser moves from nothing worn to the owned item. Wing and
        // halo colours are owned as well but are not put on in this route.
        for (const char* b : {"bodyDFwd", "eyeCFwd", "bodyCFwd", "headCFwd"}) {
            r.tap(r.at(w, std::string("choosyButtons.") + b));
            r.h().step(3);
        }
        r.h().step(10);
    });
    add("workshop", "modifyPageWorn", [](TourRig& r) {
        // The pet is made adult before anything opens, so that the modify page works on a grown
        // body.
        grownTo("adult");
        for (const char* c :
             {"BODY_MODS", "HEAD_MODS", "WING_MODS", "EYE_MODS", "HALO_MODS", "LEG_MODS"})
            own(sold(c));
        auto w = workshopPage(r, "ModifyPage");
        for (const char* b : {"headMFwd", "bodyMFwd"}) {
            r.tap(r.at(w, std::string("choosyButtons.") + b));
            r.h().step(3);
        }
        r.h().step(10);
    });
    help("workshop", "workshop", [](TourRig& r) {
        r.gameScreen();
        helpOn();
        workshopOpen(r);
    });
    const std::pair<const char*, const char*> workshopHelp[] = {{"cosmetics", "DecoratePage"},
                                                                {"mods", "ModifyPage"},
                                                                {"upgrades", "UpgradePage"},
                                                                {"install", "InstallPage"},
                                                                {"service", "ServicePage"}};
    for (const auto& [key, page] : workshopHelp)
        help("workshop", key, [page = std::string(page)](TourRig& r) {
            auto w = workshopOpen(r);
            helpOn();
            r.tap(r.at(w, "homePage." + page));
            r.h().step(10);
        });

    // The word is both the button's name on the service page and the ending of the entry's name:
    // Fan gives bayFan.
    for (const char* bay : {"Fan", "HDD", "CPU", "Board", "Drawer"})
        add("serviceBay", std::string("bay") + bay, [bay](TourRig& r) { bayScreen(r, bay); });

    // The bays at work: the drive's monitor, the fan's cover slid open and the refusal to leave
    // with it open, the processor's panel swung open.
    add("serviceBay", "bayHDDMonitor", [](TourRig& r) {
        own("Hdd001");
        Kezmind::currentHdd = "Hdd001";
        // The pet's state is set before the bay opens, since the monitor is drawn from it.
        Kezmind::tempFiles = 60;
        bayScreen(r, "HDD");
    });
    // Both entries share the route up to the open cover. The second goes on to tap homeBtn and
    // ends on the refusal.
    for (bool leave : {false, true})
        add("serviceBay", leave ? "bayFanCantLeaveYet" : "bayFanCoverOpen", [leave](TourRig& r) {
            Kezmind::dustBuildup = 50;
            own("Repairkit001", 2);
            bayScreen(r, "Fan");
            // The cover is dragged 160 to the right with no vertical movement, then given 40
            // frames to come to rest.
            dragBy(r, r.h().find("serviceBay.asset.cover"), 160, 0);
            r.h().step(40);
            if (!leave) return;
            r.tap("homeBtn");
            r.h().step(10);
        });
    add("serviceBay", "bayCPUPanelOpen", [](TourRig& r) {
        Kezmind::thermalPasteQuality = 40;
        own("Repairkit002");
        bayScreen(r, "CPU");
        r.tap("serviceBay.asset.openCoreAccess");
        r.h().step(20);
    });

    // The plain entry takes the charger 30 frames after its button, without the wait for the
    // monitor that chargerOpen() does.
    add("charger", "charger", [](TourRig& r) {
        r.tap(r.gameScreen()->chargerBTN);
        r.h().step(30);
    });
    add("charger", "chargerWithBatteries", [](TourRig& r) { chargerOpen(r, false); });
    add("charger", "chargerDrawerOpen", [](TourRig& r) { chargerOpen(r, true); });
    add("charger", "chargerBatteryDragged", [](TourRig& r) {
        chargerOpen(r, true);
        // The battery stays in the air: the pointer is not released, and two frames are enough to
        // draw it at its new place.
        dragHeld(r, r.h().find("dragItemB"), 0, -150);
        r.h().step(2);
    });
    // A rechargeable battery in the drawer: the button, and what the charger says about it;
    // `taps` on the button before its cable is in (early) or once it shows.
    struct Recharge {
        const char* name;
        int charges;
        // firstTime goes to KezMain::firstTimeRecharge. fits decides whether the pet carries the
        // caddy the battery asks for or "none". early skips the wait for the button, so the tap
        // comes before the cable is in.
        bool firstTime, fits, early;
        int taps;
    };
    // Each row is one reply of the charger. The expired case starts with one charge and taps
    // twice, so the second tap finds none left; the case with no more charges starts at 0 and
    // needs no tap.
    for (const Recharge& c : {Recharge{"chargerRechargeButton", 3, false, true, false, 0},
                              Recharge{"chargerRecharged", 3, false, true, false, 1},
                              Recharge{"chargerRechargeWarning", 3, true, true, false, 0},
                              Recharge{"chargerRechargeWaitForCable", 3, false, true, true, 1},
                              Recharge{"chargerRechargeExpired", 1, false, true, false, 2},
                              Recharge{"chargerRechargeNoMoreCharges", 0, false, true, false, 0},
                              Recharge{"chargerRechargeRedundant", 3, false, false, false, 0}})
        add("charger", c.name, [c](TourRig& r) {
            // This function runs between the making of the pet and the opening of the charger.
            // Earlier, the new pet could overwrite these values; later, the charger would already
            // have read them.
            chargerOpen(r, false, [c] {
                const std::string battery = sold("BATTERY_RECHARGEABLE");
                auto item =
                    std::dynamic_pointer_cast<BatteryItem>(ItemsForCompiler::createItem(battery));
                Kezmind::usingRechargableBattery = true;
                Kezmind::currentRechargeableBAttery = battery;
                Kezmind::chargesLeft = c.charges;
                if (item) Kezmind::currentBatteryCaddy = c.fits ? item->getRequiredCaddy() : "none";
                KezMain::firstTimeRecharge = c.firstTime;
                Kezmind::readyToRecharge = false;
            });
            // The pet shows the button once its cable is in.
            for (int i = 0; i < 300 && !c.early; ++i) {
                // Waits for the button to be visible, not just present, for at most 300 frames.
                auto b = r.h().find("charger.rechargeButton");
                if (b && b->visible()) break;
                r.h().step();
            }
            r.h().step(5);
            for (int i = 0; i < c.taps; ++i) {
                r.tap("rechargeButtonActual");
                r.h().step(10);
            }
        });
    help("charger", "charger", [](TourRig& r) {
        auto g = r.gameScreen();
        helpOn();
        r.tap(g->chargerBTN);
        r.h().step(30);
    });

    add("arcade", "arcade", [](TourRig& r) {
        // All four games are added before the arcade opens, so their tiles are there from the
        // start.
        for (const char* g : {"Game001", "Game002", "Game003", "Game004"})
            KezMain::workshopInventory[3][1][0]->push_back(g);
        arcadeOpen(r);
    });
    help("arcade", "arcade", [](TourRig& r) {
        r.gameScreen();
        helpOn();
        arcadeOpen(r);
    });
    // Each game's screens in the order a player meets them, named for what they show.
    struct GameRoute {
        // ref is the inventory reference, cls the name of the game's tile and name the start of
        // the entry's name. The position in steps, counted from 1, is the number of taps handed to
        // miniGame().
        const char* ref;
        const char* cls;
        const char* name;
        std::vector<const char*> steps;
    };
    // The step names must follow the order of the taps. For the Repeater, Mode is step 2, seen
    // after START, and Difficulty is step 3, seen after "grow" was chosen.
    const GameRoute games[] = {
        {"Game001", "MiniMemoryCardGame", "memoryCard", {"Start", "Board", "Play"}},
        {"Game002", "MiniMatch3Game", "gemDrop", {"Start", "Board", "Play"}},
        {"Game003", "MiniRepeaterGame", "repeater", {"Start", "Mode", "Difficulty", "Board"}},
        {"Game004", "MiniLightsOffGame", "lightsOff", {"Start", "Difficulty", "Play"}}};
    for (const auto& g : games)
        for (size_t st = 0; st < g.steps.size(); ++st)
            add("arcade", std::string(g.name) + g.steps[st],
                [ref = std::string(g.ref), cls = std::string(g.cls),
                 n = static_cast<int>(st) + 1](TourRig& r) { miniGame(r, ref, cls, n); });
    // The end of each game, with its new best score over it for a while: card matching once
    // every pair is matched and taken off the board, Lights Off solved, Gem Drop out of time,
    // the Repeater's first light missed.
    for (const auto& g : games)
        add("arcade", std::string(g.name) + "GameOver",
            [ref = std::string(g.ref), cls = std::string(g.cls),
             n = static_cast<int>(g.steps.size())](TourRig& r) {
                // Plays up to the last step, so each game is on its board before it is brought to
                // an end.
                miniGame(r, ref, cls, n);
                auto holder = r.game->arcade->miniGameHolder();
                auto first = holder && holder->numChildren() ? holder->getChildAt(0) : nullptr;
                if (cls == "MiniMatch3Game") {
                    // Time is moved on by 62 seconds, so the game ends by its own timer and
                    // nothing has to be played.
                    r.h().advanceMs(62 * 1000);
                    return;
                }
                if (auto repeater = std::dynamic_pointer_cast<MiniRepeaterGame>(first)) {
                    // The sequence must hold its first light before a wrong pad can be chosen. If
                    // it is still empty after the wait, the route ends without a tap.
                    for (int i = 0; i < 300 && repeater->simonArray.empty(); ++i) r.h().step();
                    r.h().step(60);  // the lights played back
                    if (repeater->simonArray.empty()) return;
                    const auto& pads = RepeaterRules::gameBoardArray;
                    // The pad after the right one is always wrong as long as there are at least
                    // two. The remainder wraps the last pad round to the first: with four pads, 3
                    // leads to 0.
                    const int missed =
                        (repeater->simonArray[0] + 1) % static_cast<int>(pads.size());
                    r.tap(r.at(repeater,
                               std::string("gameBoard.") + pads[static_cast<size_t>(missed)]));
                    r.h().step(90);
                    return;
                }
                auto game = std::dynamic_pointer_cast<MiniGameMaster>(first);
                if (!game) return;
                // rfind from position 0 matches names that begin with "card". Counting down
                // matters, because a removal shifts the children above it.
                for (int i = game->numChildren() - 1; i >= 0; --i)
                    if (game->getChildAt(i)->name().rfind("card", 0) == 0) game->removeChildAt(i);
                // The end is called directly once the cards are gone, so no winning play is
                // needed.
                game->itsGameOverMan();
                r.h().step(30);
            });
    // The game-over box once the best score has taken itself away.
    add("arcade", "lightsOffGameOverSettled", [](TourRig& r) {
        miniGame(r, "Game004", "MiniLightsOffGame", 3);
        auto holder = r.game->arcade->miniGameHolder();
        if (auto game = holder && holder->numChildren()
                            ? std::dynamic_pointer_cast<MiniGameMaster>(holder->getChildAt(0))
                            : nullptr)
            game->itsGameOverMan();
        // 450 frames, against 30 in the entry above, so the best score has left and the box
        // remains alone.
        r.h().step(15 * 30);
    });
    // The other tabs, with every game owned.
    for (const char* tab : {"MEMORY", "CHALLENGE", "SKILL", "ACTION"})
        add("arcade", std::string("arcadeTab") + tab, [tab = std::string(tab)](TourRig& r) {
            for (const char* g : {"Game001", "Game002", "Game003", "Game004"})
                KezMain::workshopInventory[3][1][0]->push_back(g);
            arcadeTab(r, tab);
        });

    add("appMenus", "gameMenu", [](TourRig& r) { gameMenuOpen(r); });
    // Pointers to members let one loop serve five buttons: the table names the field, and the menu
    // it belongs to is made later, inside the route.
    const std::pair<const char*, std::shared_ptr<StdInvisBtn> GameMenu::*> subs[] = {
        {"facebookMenu", &GameMenu::facebookConnect},
        {"restartMenu", &GameMenu::restart},
        {"resourcesMenu", &GameMenu::resources},
        {"statsMenu", &GameMenu::statistics},
        {"tutorialsMenu", &GameMenu::tutorials}};
    for (const auto& [name, btn] : subs)
        add("appMenus", name, [btn](TourRig& r) {
            auto gm = gameMenuOpen(r);
            // The pointer is dereferenced first because shared_ptr has no ->* operator.
            r.tap((*gm).*btn);
            r.h().step(10);
        });
    add("appMenus", "gallery", [](TourRig& r) {
        // The pictures must be in storage before the gallery opens and lists them.
        snapshots(3);
        auto gm = gameMenuOpen(r);
        r.tap(gm->gallery);
        frames(r, 10);
        galleryPicturesShown(r);
    });
    add("appMenus", "galleryLarge", [](TourRig& r) {
        snapshots(3);
        auto gm = gameMenuOpen(r);
        r.tap(gm->gallery);
        r.h().step(10);
        galleryPicturesShown(r);
        // Opens a picture by tapping a fixed point in the grid. The larger view is waited for once
        // more, as it may need decoding of its own.
        r.h().tap(160, 300);
        r.h().step(20);
        galleryPicturesShown(r);
    });
    // The gallery with no snapshot yet, and with more than its window shows: as it opens, and
    // dragged up.
    for (const auto& [name, shots, drag] :
         {std::tuple{"galleryEmpty", 0, false}, std::tuple{"galleryFull", 8, false},
          std::tuple{"galleryDragged", 8, true}})
        add("appMenus", name, [shots = shots, drag = drag](TourRig& r) {
            snapshots(shots);
            auto gm = gameMenuOpen(r);
            r.tap(gm->gallery);
            frames(r, 10);
            galleryPicturesShown(r);
            if (!drag) return;
            // A drag of 150 upwards scrolls the list. Eight pictures are stored because the list
            // has to be longer than its window.
            r.h().drag(240, 450, 240, 300);
            r.h().step(5);
        });
    for (int p = 1; p <= 4; ++p)
        add("appMenus", "backgroundMenu" + std::to_string(p),
            [p](TourRig& r) { backgroundMenu(r, p); });
    // The player's picture cropped and made the background.
    add("shell", "backgroundImported", [](TourRig& r) {
        // Starts from the imported picture that page 4 leaves in place, then presses step2. The
        // polled frames let the import finish, and the 40 that follow show the new background.
        backgroundMenu(r, 4);
        r.tap("subPage3.step2");
        frames(r, 10);
        r.h().step(40);
    });
    add("appMenus", "settings", [](TourRig& r) {
        r.tap(r.gameScreen()->settingsMenuBTN);
        r.h().step(10);
    });
    add("appMenus", "wallet", [](TourRig& r) {
        r.tap(r.gameScreen()->walletBTN);
        r.h().step(10);
    });
    add("appMenus", "toyBox", [](TourRig& r) {
        r.tap(r.gameScreen()->toyBoxBTN);
        r.h().step(10);
    });
    add("appMenus", "toyBoxWithToy", [](TourRig& r) {
        // Owned before the game screen is made, so the toy box finds the toy when it opens.
        own("ToyBobayBish");
        r.tap(r.gameScreen()->toyBoxBTN);
        r.h().step(10);
    });
    add("appMenus", "camera", [](TourRig& r) {
        r.tap(r.gameScreen()->cameraBTN);
        r.h().step(10);
    });
    return s;
}

}  // namespace

const std::vector<TourScreen>& tourScreens() {
    // Built on the first call and const from then on, so references and pointers into the list
    // stay valid until the program ends.
    static const std::vector<TourScreen> screens = build();
    return screens;
}

// A linear search for the exact name, case included. An unknown name gives null, which the caller
// has to check.
const TourScreen* tourScreen(const std::string& name) {
    for (const auto& s : tourScreens())
        if (s.name == name) return &s;
    return nullptr;
}

// The list holds each area name used in build(). It is not derived from the entries, so an area
// added there must be added here by hand.
const std::vector<std::string>& tourAreas() {
    static const std::vector<std::string> areas = {"shell",   "store",  "workshop", "serviceBay",
                                                   "charger", "arcade", "appMenus"};
    return areas;
}

}  // namespace headless
