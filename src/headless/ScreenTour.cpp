#include "headless/ScreenTour.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "BaseBrain.h"
#include "EndCard.h"
#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "IGM/Store.h"
#include "IGM/workshop/ServicePage.h"
#include "IGM/workshop/Workshop.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "PlayerInfo.h"
#include "RateBox.h"
#include "StartCard.h"
#include "TutorialOverlay.h"
#include "appMenus/GalleryMenu.h"
#include "appMenus/GameMenu.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "display/Fonts.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "games/MiniGameMaster.h"
#include "platform/Assets.h"
#include "platform/JpegEncoder.h"
#include "platform/PngEncoder.h"
#include "platform/PrivateStorage.h"
#include "platform/Services.h"
#include "reuse/HighScore.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"

namespace headless {

using display::DisplayObject;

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
    KezMain::stageQuality = h_.stage().quality();  // as a new game records it
    WalletController::setStartingDataBits(1500);
    KezMain::currentDataBits = 1500;
}

TourRig::~TourRig() {
    // The screens go before the fakes and the clock they use.
    while (stage().numChildren() > 0) stage().removeChildAt(stage().numChildren() - 1);
    game.reset();
}

std::shared_ptr<GameScreen> TourRig::gameScreen() {
    if (game) return game;
    game = std::make_shared<GameScreen>();
    game->setName("gameScreen");
    stage().addChild(game);
    game->updateWalletIcon();
    h_.step(StdFaderIn::LAST_FRAME + 2);
    return game;
}

bool TourRig::tap(const std::shared_ptr<DisplayObject>& obj) {
    if (!obj) return false;
    const auto b = obj->stageBounds();
    if (!b) return false;
    h_.tap(b->x + b->width / 2, b->y + b->height / 2);
    return true;
}

bool TourRig::tap(const std::string& path) {
    return tap(h_.find(path));
}

namespace {
void buttonsIn(const std::shared_ptr<DisplayObject>& o,
               std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o || !o->visible()) return;
    if (std::dynamic_pointer_cast<StdInvisBtn>(o)) out.push_back(o);
    if (auto* c = o->asContainer())
        for (const auto& ch : c->children()) buttonsIn(ch, out);
}
}  // namespace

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
    // Heart and tear strip: the latch's turn; then the lid's, the bottom's and the
    // congratulation.
    r.h().tap(310, 235);
    r.h().tap(190, 390);
    r.h().step(MenuScreens::STRIP_DONE_FRAME);
    if (page == 5) return;
    r.h().drag(116, 612, 116, 812);
    r.h().step(5);
    if (page == 6) return;
    r.h().drag(240, 300, 240, 250);
    r.h().step(5);
    if (page == 7) return;
    r.h().drag(240, 620, 240, 650);
    r.h().step(MenuScreens::CONGRATS_DONE_FRAME - 10);
}

void frames(TourRig& r, int n) {
    for (int i = 0; i < n; ++i) {
        platform::pollServices();
        r.h().step();
    }
}

// Help on for the screen opened next: it lays its own help pages over itself.
void helpOn() {
    KezMain::helpStatus = "helpOn";
}

// Turns the help pages on show to page n.
void turnHelp(TourRig& r, int page) {
    for (int i = 1; i < page; ++i) {
        std::shared_ptr<TutorialOverlay> tute;
        for (const auto& c : r.stage().children())
            if (auto t = std::dynamic_pointer_cast<TutorialOverlay>(c)) tute = t;
        if (!tute) return;
        r.tap(tute->tuteInner());
        r.h().step(10);
    }
}

std::shared_ptr<Store> storeOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->storeBTN);
    r.h().step(5);
    return std::dynamic_pointer_cast<Store>(g->store);
}

std::shared_ptr<DisplayObject> storePage(TourRig& r, const std::string& page) {
    auto store = storeOpen(r);
    r.tap(r.at(store, "homePage." + page));
    r.h().step(5);
    return store->holderStorePage();
}

// A category's grid of tiles.
std::shared_ptr<DisplayObject> storeGrid(TourRig& r, const std::string& page,
                                         const std::string& category) {
    auto holder = storePage(r, page);
    r.tap(r.at(holder, category));
    r.h().step(5);
    return holder;
}

// The purchase page of the first tile of a grid.
void purchase(TourRig& r, const std::string& page, const std::string& category) {
    storeGrid(r, page, category);
    r.h().tap(20 - 22 + 42 + 50, 20 - 12 + 230 + 55);
    r.h().step(10);
}

std::shared_ptr<Workshop> workshopOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->workshopBTN);
    r.h().step(5);
    return std::dynamic_pointer_cast<Workshop>(g->workshop);
}

std::shared_ptr<Workshop> workshopPage(TourRig& r, const std::string& page) {
    auto w = workshopOpen(r);
    r.tap(r.at(w, "homePage." + page));
    r.h().step(5);
    return w;
}

// A bay screen of the service page, opened as its button's click opens it.
void bayScreen(TourRig& r, const std::string& button) {
    auto w = workshopPage(r, "ServicePage");
    auto b = r.at(w, "serviceBayHolder.?.serviceBtns." + button);
    if (!b) b = r.at(w, "serviceBtns." + button);
    if (!b) return;
    display::MouseEvent click(display::MouseEvent::CLICK, true, 1, 1, 0, 0);
    b->dispatchEvent(click);
    r.h().step(30);
}

std::shared_ptr<Arcade> arcadeOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->arcadeBTN);
    r.h().step(5);
    return g->arcade;
}

// One mini-game from the arcade: 1 its start box, 2 the difficulty menu, 3 play.
void miniGame(TourRig& r, const std::string& game, const std::string& gameClass, int stage) {
    KezMain::workshopInventory[3][1][0]->push_back(game);
    auto a = arcadeOpen(r);
    for (int tab = 0; tab < 5 && !a->gamesHolder()->getChildByName(gameClass); ++tab) {
        r.h().tap(19 + 32 + 56 * tab + 26, 19 + 150);
        r.h().step(2);
    }
    r.tap(a->gamesHolder()->getChildByName(gameClass));
    r.h().step(10);
    if (stage == 1) return;
    r.tap(r.at(a->miniGameHolder(), "startBtn"));
    r.h().step(10);
    if (stage == 2) return;
    r.h().tap(142 + 98, 438 + 26);
    r.h().step(45);
}

std::shared_ptr<GameMenu> gameMenuOpen(TourRig& r) {
    auto g = r.gameScreen();
    r.tap(g->gameMenuBTN);
    r.h().step(5);
    return g->gameMenu;
}

void snapshots(int n) {
    platform::PrivateStorage storage;
    for (int i = 1; i <= n; ++i) {
        display::BitmapData pic(459, 400, 0xff000000u | (0x203040u * i));
        storage.writeFile("screenCaptures", platform::PrivateStorage::captureFileName(i),
                          platform::encodeJpeg(pic, 80));
    }
}

// Frames until the gallery's pictures, decoded off the frame loop, are all shown.
void galleryPicturesShown(TourRig& r) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto pending = [&] {
        auto holder = r.game ? r.game->holderTopMenus() : nullptr;
        for (int i = 0; holder && i < holder->numChildren(); ++i)
            if (auto g = std::dynamic_pointer_cast<GalleryMenu>(holder->getChildAt(i)))
                if (g->picturesPending()) return true;
        return false;
    };
    while (pending() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.h().step();
    }
    r.h().step();
}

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
    const auto bytes = platform::encodePng(display::BitmapData(320, 240, 0xff3cd67a));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    r.fakes().imagePicker->choose(file);
    r.tap("subPage3.step1");
    frames(r, 3);
}

std::vector<TourScreen> build() {
    std::vector<TourScreen> s;
    auto add = [&](const char* area, std::string name, Open open) {
        s.push_back({area, std::move(name), std::move(open)});
    };
    // Every page of a screen's help, over that screen.
    auto help = [&](const char* area, const std::string& key, Open under) {
        const int pages = static_cast<int>(TutorialOverlay::pageCorners(key).size());
        for (int p = 1; p <= std::max(1, pages); ++p)
            add(area, key + "Help" + std::to_string(p), [=](TourRig& r) {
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
    for (const auto& [kind, name] : longNames) {
        const std::string n = name;
        add("shell", std::string("startCardName") + kind, [n](TourRig& r) {
            auto card = r.show(std::make_shared<StartCard>(0, 1));
            r.h().step(20);
            card->nameField->insertText(n);
            r.h().step();
        });
        add("shell", std::string("endCardName") + kind, [n](TourRig& r) {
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
    help("shell", "gameScreen", [](TourRig& r) {
        r.gameScreen();
        auto tute = std::make_shared<TutorialOverlay>();
        r.show(tute);
        tute->helpMe("gameScreen", "bottomRight");
        r.h().step(10);
    });
    add("shell", "stasisPod", [](TourRig& r) {
        KezMain::workshopInventory[2][0][9]->push_back("Stasis001");
        auto g = r.gameScreen();
        if (auto b = g->stasisBtn()) {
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

    add("store", "storeHome", [](TourRig& r) { storeOpen(r); });
    for (const auto& page : Store::homePageBtnNames)
        add("store", page, [page](TourRig& r) { storePage(r, page); });
    const std::pair<const char*, const char*> grids[] = {
        {"CosmeticsPage", "DECALS"},
        {"CosmeticsPage", "EYE_COLOURS"},
        {"ModificationsPage", "HEAD_MODS"},
        {"UpgradesPage", "CORES"},
        {"UpgradesPage", "STASIS"},
        {"ProgramsPage", "BASIC_PROGRAMS"},
        {"RepairKitsPage", "MAINTENANCE"},
        {"ConsumablesPage", "BATTERY_CELLS"},
        {"ConsumablesPage", "BATTERY_PACKS"},
        {"ConsumablesPage", "BATTERY_RECHARGEABLE"},
        {"ConsumablesPage", "BATTERY_ADVANCED"},
        {"FunStuffPage", "TOYS"},
        {"GamesPage", "GAMES_PUZZLE"},
        {"BackgroundsPage", "STATIC_BACKGROUNDS"}};
    for (const auto& [page, category] : grids)
        add("store", std::string("grid_") + category,
            [page = std::string(page), category = std::string(category)](TourRig& r) {
                storeGrid(r, page, category);
            });
    add("store", "purchaseBattery",
        [](TourRig& r) { purchase(r, "ConsumablesPage", "BATTERY_PACKS"); });
    add("store", "purchaseCore", [](TourRig& r) { purchase(r, "UpgradesPage", "CORES"); });
    add("store", "purchaseDecal", [](TourRig& r) { purchase(r, "CosmeticsPage", "DECALS"); });
    // PURCHASE: how many of a consumable, or the confirmation of a single item.
    add("store", "purchaseBatteryHowMany", [](TourRig& r) {
        purchase(r, "ConsumablesPage", "BATTERY_PACKS");
        r.h().tap(20 + 287 + 68, 20 + 595 + 44);
        r.h().step(10);
    });
    add("store", "purchaseDecalConfirm", [](TourRig& r) {
        purchase(r, "CosmeticsPage", "DECALS");
        r.h().tap(20 + 287 + 68, 20 + 595 + 44);
        r.h().step(10);
    });
    help("store", "store", [](TourRig& r) {
        r.gameScreen();
        helpOn();
        storeOpen(r);
    });
    help("store", "storePage", [](TourRig& r) {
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
        storeGrid(r, "ConsumablesPage", "BATTERY_PACKS");
        helpOn();
        r.h().tap(20 - 22 + 42 + 50, 20 - 12 + 230 + 55);
        r.h().step(10);
    });

    add("workshop", "workshopHome", [](TourRig& r) { workshopOpen(r); });
    for (const char* page :
         {"DecoratePage", "ModifyPage", "UpgradePage", "InstallPage", "ServicePage", "TeachPage"})
        add("workshop", page, [page](TourRig& r) { workshopPage(r, page); });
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

    for (const char* bay : {"Fan", "HDD", "CPU", "Board", "Drawer"})
        add("serviceBay", std::string("bay") + bay, [bay](TourRig& r) { bayScreen(r, bay); });

    add("charger", "charger", [](TourRig& r) {
        r.tap(r.gameScreen()->chargerBTN);
        r.h().step(30);
    });
    help("charger", "charger", [](TourRig& r) {
        auto g = r.gameScreen();
        helpOn();
        r.tap(g->chargerBTN);
        r.h().step(30);
    });

    add("arcade", "arcade", [](TourRig& r) {
        for (const char* g : {"Game001", "Game002", "Game003", "Game004"})
            KezMain::workshopInventory[3][1][0]->push_back(g);
        arcadeOpen(r);
    });
    help("arcade", "arcade", [](TourRig& r) {
        r.gameScreen();
        helpOn();
        arcadeOpen(r);
    });
    const char* games[][3] = {{"Game001", "MiniMemoryCardGame", "memoryCard"},
                              {"Game002", "MiniMatch3Game", "gemDrop"},
                              {"Game003", "MiniRepeaterGame", "repeater"},
                              {"Game004", "MiniLightsOffGame", "lightsOff"}};
    for (const auto& g : games)
        for (int st = 1; st <= 3; ++st)
            add("arcade",
                std::string(g[2]) + (st == 1   ? "Start"
                                     : st == 2 ? "Difficulty"
                                               : "Play"),
                [ref = std::string(g[0]), cls = std::string(g[1]), st](TourRig& r) {
                    miniGame(r, ref, cls, st);
                });
    // The end of a game, with its high score over it for a while.
    // Card matching ends once every pair is matched and taken off the board.
    const char* ends[][3] = {{"Game001", "MiniMemoryCardGame", "memoryCard"},
                             {"Game004", "MiniLightsOffGame", "lightsOff"}};
    for (const auto& g : ends)
        add("arcade", std::string(g[2]) + "GameOver",
            [ref = std::string(g[0]), cls = std::string(g[1])](TourRig& r) {
                miniGame(r, ref, cls, 3);
                auto holder = r.game->arcade->miniGameHolder();
                auto game = holder && holder->numChildren()
                                ? std::dynamic_pointer_cast<MiniGameMaster>(holder->getChildAt(0))
                                : nullptr;
                if (!game) return;
                for (int i = game->numChildren() - 1; i >= 0; --i)
                    if (game->getChildAt(i)->name().rfind("card", 0) == 0) game->removeChildAt(i);
                game->itsGameOverMan();
                r.h().step(30);
            });

    add("appMenus", "gameMenu", [](TourRig& r) { gameMenuOpen(r); });
    const std::pair<const char*, std::shared_ptr<StdInvisBtn> GameMenu::*> subs[] = {
        {"facebookMenu", &GameMenu::facebookConnect},
        {"restartMenu", &GameMenu::restart},
        {"resourcesMenu", &GameMenu::resources},
        {"statsMenu", &GameMenu::statistics},
        {"tutorialsMenu", &GameMenu::tutorials}};
    for (const auto& [name, btn] : subs)
        add("appMenus", name, [btn](TourRig& r) {
            auto gm = gameMenuOpen(r);
            r.tap((*gm).*btn);
            r.h().step(10);
        });
    add("appMenus", "gallery", [](TourRig& r) {
        snapshots(3);
        auto gm = gameMenuOpen(r);
        r.tap(gm->gallery);
        r.h().step(10);
        galleryPicturesShown(r);
    });
    add("appMenus", "galleryLarge", [](TourRig& r) {
        snapshots(3);
        auto gm = gameMenuOpen(r);
        r.tap(gm->gallery);
        r.h().step(10);
        galleryPicturesShown(r);
        r.h().tap(160, 300);
        r.h().step(20);
        galleryPicturesShown(r);
    });
    for (int p = 1; p <= 4; ++p)
        add("appMenus", "backgroundMenu" + std::to_string(p),
            [p](TourRig& r) { backgroundMenu(r, p); });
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
    add("appMenus", "camera", [](TourRig& r) {
        r.tap(r.gameScreen()->cameraBTN);
        r.h().step(10);
    });
    return s;
}

}  // namespace

const std::vector<TourScreen>& tourScreens() {
    static const std::vector<TourScreen> screens = build();
    return screens;
}

const std::vector<std::string>& tourAreas() {
    static const std::vector<std::string> areas = {"shell",   "store",  "workshop", "serviceBay",
                                                   "charger", "arcade", "appMenus"};
    return areas;
}

}  // namespace headless
