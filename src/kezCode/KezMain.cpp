#include "KezMain.h"

#include <cmath>
#include <cstdio>

#include "AllGameText.h"
#include "EndCard.h"
#include "GameScreen.h"
#include "GameSeams.h"
#include "GameWarmUp.h"
#include "IntroAnimations.h"
#include "ItemsForCompiler.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "RateBox.h"
#include "TutorialOverlay.h"
#include "controllers/AdsController.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "display/Event.h"
#include "display/RenderQuality.h"
#include "display/Stage.h"
#include "display/TextEscape.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "overlays/TestingOverlay.h"
#include "platform/MemoryUse.h"
#include "platform/SoundChannel.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameRandom.h"
#include "reuse/TextJoins.h"

namespace {
// The last save failed and the player has been told.
bool saveFailing = false;
}  // namespace

// One assignment from a fresh Record: every mutable field gets its start value back.
void KezMain::resetRecordForTests() {
    record_ = Record{};
    saveFailing = false;
}

namespace {
// The root in play, for pop-ups raised from code that has no display object of its own.
std::weak_ptr<display::DisplayObject> g_root;

// A text of the catalogue; the catalogue check makes sure every key named here is in it.
std::string text(const char* key) {
    return AllGameText::getTextForTF(key).value_or("");
}

}  // namespace

KezMain::KezMain() : MovieClip(nullptr) {
    addFrameScript(1, [this] { stop(); });
    aController = std::make_shared<AdsController>();
    aController->init();
    // The pet's death puts the end card on the root.
    GameSeams::endCardMaker = [] { return std::make_shared<EndCard>(); };
    // The start-up pass needs the root in the tree; it runs when the root reaches the stage.
    addEventListener(display::Event::ADDED_TO_STAGE, this,
                     static_cast<void (KezMain::*)(display::Event&)>(&KezMain::init));
    listeningForStage_ = true;
}

KezMain::~KezMain() = default;

display::DisplayObjectContainer* KezMain::topLayer() {
    auto root = g_root.lock();
    if (!root) return nullptr;
    if (auto* stage = root->stageRaw()) return stage;
    return dynamic_cast<display::DisplayObjectContainer*>(root.get());
}

void KezMain::init(display::Event&) {
    if (listeningForStage_) {
        removeEventListener(display::Event::ADDED_TO_STAGE, this,
                            static_cast<void (KezMain::*)(display::Event&)>(&KezMain::init));
        listeningForStage_ = false;
    }
    init();
}

void KezMain::init() {
    g_root = selfObject();
    // Broken text or item tables stop the game here rather than leave holes later.
    AllGameText::ensureLoaded();
    ItemsForCompiler::ensureLoaded();
    addFrameworkListeners();
    SaveLoadController::setSaveListener(&KezMain::reportSave);

    if (waiting_) return;
    startedUp_ = false;
    if (tryStartUp()) return;
    // The file is there but cannot be read yet (another program holds it): wait for it with
    // the window still drawing, and never start a game that would be saved over it.
    waiting_ = true;
    waitNoticeShown_ = false;
    waitStartedAt_ = lastLookAt_ = display::clock().nowMs();
    addEventListener(display::Event::ENTER_FRAME, this, &KezMain::waitForStore);
}

bool KezMain::tryStartUp() {
    // A short look, so that a frame of the wait never stalls for long.
    constexpr int LOOK_MS = 20;
    SaveLoadController so;
    const auto found = so.openForStartUp(LOOK_MS);
    using Failure = platform::KeyValueStore::Failure;
    if (found.newer) {
        // Written by a newer build of the game: this one never writes over it.
        giveUpOnStore("saveNewer", "the saved game was written by a newer version of the game");
        return true;
    }
    if (!found.readable) {
        // Only another program's lock is worth waiting for.
        if (found.failure == Failure::Busy) return false;
        // Whatever stands where the file belongs and is not a file is left alone: the game
        // starts, and its saves say they cannot be made.
        if (found.failure != Failure::NotAFile) {
            const bool denied = found.failure == Failure::ReadOnly;
            giveUpOnStore(
                denied ? "saveNotAllowed" : "saveUnreadable",
                denied ? "the game may not open the saved game" : "the saved game cannot be read");
            return true;
        }
    }
    if (found.setAside) {
        const std::string where = found.setAside->string();
        std::fprintf(stderr,
                     "MIV: the saved game was damaged and set aside as %s; %zu of its %zu values "
                     "were kept\n",
                     where.c_str(), found.kept, SaveLoadController::keys().size());
        if (found.kept == 0) {
            showNotice(text("saveSetAside") + display::escapeMarkup(where));
        } else {
            showNotice(text("saveDamaged") + std::to_string(found.kept) + text("saveDamagedOf") +
                       std::to_string(SaveLoadController::keys().size()) + text("saveDamagedCopy") +
                       display::escapeMarkup(where));
        }
    } else if (found.reshaped) {
        std::fprintf(stderr, "MIV: the saved game's table had another shape and is rebuilt\n");
        showNotice(text("saveRebuilt"));
    }
    // A store with a pet in it is a continuing game, even when its flag cannot be read.
    if (!so.loadKey("stored_newGame") && found.holdsGame) newGame = false;
    finishStartUp(so);
    return true;
}

void KezMain::finishStartUp(SaveLoadController& so) {
    WalletController::setStartingDataBits(START_DATA_BITS);
    so.loadKey("stored_currentDataBits");
    if (!(currentDataBits == currentDataBits)) currentDataBits = START_DATA_BITS;
    for (const char* key :
         {"stored_spendToDate", "stored_incomeToDate", "stored_earnedBits", "stored_purchasedBits"})
        so.loadKey(key);
    // The floor is paid as earned income, so the totals still add up to the balance.
    if (currentDataBits < START_DATA_BITS) {
        const double lift = START_DATA_BITS - currentDataBits;
        currentDataBits = START_DATA_BITS;
        incomeToDate += lift;
        earnedBits += lift;
    }

    if (newGame) {
        // A fresh process holds the start values of everything that outlives a pet; take the
        // player's own back first so the save below writes nothing of theirs away.
        so.loadPlayerRecords();
        eyeColour = eyeColours.empty() ? START_EYE_COLOUR : eyeColours.front();
        currentEyeColour =
            eyeColoursRefArray.empty() ? UNMODIFIED_STRING : eyeColoursRefArray.front();
        auto start = ArrayController().setupStartingArrays();
        headNubCountPerType = std::move(start.headNubCountPerType);
        bodyNubCountPerType = std::move(start.bodyNubCountPerType);
        if (consumableInventory.empty()) consumableInventory = std::move(start.consumableInventory);
        if (workshopInventory.empty()) workshopInventory = std::move(start.workshopInventory);
        // The player's own quality, kept from pet to pet, is the one drawn; only a player who
        // never chose one takes the display's.
        if (auto* stage = stageRaw()) {
            stage->setQuality(stageQuality);
            stageQuality = stage->quality();
        }
        MIVPopped = false;
        nextScreen = gameOver ? MENU_SCREEN : INTRO_SCREEN;
        AFTER_INTRO = MENU_SCREEN;
        const double r = GameRandom::fraction();
        const double r2 = GameRandom::fraction();
        chassisNumber = std::floor(r * CHASSIS_NUMBER_MULTIPLIER) + CHASSIS_NUMBER_ADDITIONAL;
        favColour = static_cast<kez::Int>(
            std::floor(r2 * static_cast<double>(colourLikesLengthRef.size())));
    } else {
        so.loadSO();
        // The saved quality is in force from the first frame, as the settings page shows it.
        if (auto* stage = stageRaw()) stage->setQuality(stageQuality);
        nextScreen = INTRO_SCREEN;
        AFTER_INTRO = GAME_SCREEN;
    }
    so.releaseStore();
    startedUp_ = true;

    SFXController::preLoadSFX();
    SFXController::useIdleChannel();
    if constexpr (SKIP_START) {
        nextScreen = TESTING_SCREEN_SELECTION;
        duruSelection = TESTING_DURU_SELECTION;
    }
    so.saveSO();
    guiNavigation();
    if constexpr (TESTING) addTestingOverlay();
    // The platform's activate that came while the file was being waited for.
    if (activateDue_) {
        activateDue_ = false;
        display::Event activate(display::Event::ACTIVATE);
        handleActivate(activate);
    }
}

void KezMain::waitForStore(display::Event&) {
    const double now = display::clock().nowMs();
    const double waited = now - waitStartedAt_;
    // A look every few frames: the frames between draw without a stall.
    constexpr double LOOK_EVERY_MS = 250;
    const bool look = now - lastLookAt_ >= LOOK_EVERY_MS;
    if (look) lastLookAt_ = now;
    if (look && tryStartUp()) {
        waiting_ = false;
        removeEventListener(display::Event::ENTER_FRAME, this, &KezMain::waitForStore);
        if (auto box = waitNotice_.lock()) {
            if (auto* parent = box->parentRaw()) parent->removeChild(box);
        }
        return;
    }
    if (waited >= STARTUP_WAIT_LIMIT_MS) {
        giveUpOnStore("saveUnreadable", "the saved game cannot be read");
        return;
    }
    if (waited >= STARTUP_NOTICE_MS && !waitNoticeShown_) {
        waitNoticeShown_ = true;
        showNotice(text("saveFileBusy"));
        if (auto* top = topLayer(); top && top->numChildren())
            waitNotice_ = top->getChildAt(top->numChildren() - 1);
    }
}

void KezMain::giveUpOnStore(const char* textKey, const char* why) {
    removeEventListener(display::Event::ENTER_FRAME, this, &KezMain::waitForStore);
    if (auto box = waitNotice_.lock()) {
        if (auto* parent = box->parentRaw()) parent->removeChild(box);
    }
    std::fprintf(stderr, "MIV: %s; closing without writing\n", why);
    exitStatus = 1;
    showNotice(text(textKey));
    if (auto* top = topLayer(); top && top->numChildren())
        exitNotice_ = top->getChildAt(top->numChildren() - 1);
    exitNoticeAt_ = display::clock().nowMs();
    addEventListener(display::Event::ENTER_FRAME, this, &KezMain::waitToExit);
}

void KezMain::waitToExit(display::Event&) {
    // Ends once the player has read it (OKAY) or after a while.
    auto box = exitNotice_.lock();
    const bool closed = !box || !box->parentRaw();
    if (!closed && display::clock().nowMs() - exitNoticeAt_ < EXIT_NOTICE_MS) return;
    removeEventListener(display::Event::ENTER_FRAME, this, &KezMain::waitToExit);
    if (requestExit) requestExit();
}

void KezMain::showNotice(const std::string& markup) {
    auto* top = topLayer();
    if (!top) return;
    top->addChild(std::make_shared<MessageBox>(markup));
}

// The player hears of a failed save once, when saving stops working, and once more when it
// works again.
void KezMain::reportSave(bool ok) {
    if (ok == !saveFailing) return;
    saveFailing = !ok;
    if (!ok) {
        using Failure = platform::KeyValueStore::Failure;
        const char* key = "saveWhyOther";
        switch (SaveLoadController::lastSaveFailure()) {
            case Failure::Full:
                key = "saveWhyFull";
                break;
            case Failure::ReadOnly:
                key = "saveWhyReadOnly";
                break;
            case Failure::NotAFile:
                key = "saveWhyNotAFile";
                break;
            case Failure::Busy:
                key = "saveWhyBusy";
                break;
            default:
                break;
        }
        std::fprintf(stderr, "MIV: could not save: %s\n",
                     SaveLoadController::lastSaveError().c_str());
        showNotice(text("saveFailed") + text(key) + text("saveFailedTail"));
    } else {
        std::fprintf(stderr, "MIV: saving works again\n");
        showNotice(text("saveWorksAgain"));
    }
}

void KezMain::addFrameworkListeners() {
    using K = KezMain;
    addEventListener(EVENT_FOR_NAVIGATION, this,
                     static_cast<void (K::*)(display::Event&)>(&K::guiNavigation));
    addEventListener(EVENT_FOR_DELETION, this, &K::deleteTing);
    addEventListener(EVENT_FOR_DELETION_RESET, this, &K::deleteTingFromReset);
    addEventListener(display::Event::DEACTIVATE, this, &K::handleDeactivate);
    addEventListener(display::Event::ACTIVATE, this, &K::handleActivate);
}

void KezMain::removeFrameworkListeners() {
    using K = KezMain;
    removeEventListener(EVENT_FOR_NAVIGATION, this,
                        static_cast<void (K::*)(display::Event&)>(&K::guiNavigation));
    removeEventListener(EVENT_FOR_DELETION, this, &K::deleteTing);
    removeEventListener(EVENT_FOR_DELETION_RESET, this, &K::deleteTingFromReset);
    removeEventListener(display::Event::DEACTIVATE, this, &K::handleDeactivate);
    removeEventListener(display::Event::ACTIVATE, this, &K::handleActivate);
}

void KezMain::guiNavigation(display::Event&) {
    guiNavigation();
}

void KezMain::guiNavigation() {
    if (nextScreen == INTRO_SCREEN) {
        intro = std::make_shared<IntroAnimations>();
        addChild(intro);
        if (AFTER_INTRO == GAME_SCREEN) startWarmUp();
    } else if (nextScreen == MENU_SCREEN) {
        menuScreen = std::make_shared<MenuScreens>(gameOver);
        addChild(menuScreen);
    } else if (nextScreen == GAME_SCREEN) {
        gameScreen = std::make_shared<GameScreen>();
        gameScreen->setName("gameScreen");
        addChild(gameScreen);
        if (musicStatus == STRING_FOR_MUSIC_ON && !gameHasBegun) startMusic();
        gameHasBegun = true;
        if (TutorialOverlay::checkForTute("gameScreen")) {
            auto tute = std::make_shared<TutorialOverlay>();
            addChild(tute);
            tute->helpMe("gameScreen", "bottomRight");
        }
        showBalanceOnGameScreen();
    }
    keepDailyMessageOnTop();
}

void KezMain::startWarmUp() {
    stopWarmUp();
    if (!warmUpArt) return;
    warmUp_ = std::make_unique<GameWarmUp>();
    addEventListener(display::Event::ENTER_FRAME, this, &KezMain::warmUpStep);
}

void KezMain::stopWarmUp() {
    removeEventListener(display::Event::ENTER_FRAME, this, &KezMain::warmUpStep);
    warmUp_.reset();
}

// Goes on past the intro's end when it has not finished by then: the menus are still to come.
// Once done, it waits for the window to take a new size on the game screen, and then prepares
// the menus' art again at that size.
void KezMain::warmUpStep(display::Event&) {
    auto* stage = stageRaw();
    if (!stage) return;
    const bool shown = gameScreen && gameScreen->parentRaw() == this;
    if (warmUp_) {
        if (warmUp_->step(*stage, shown)) {
            warmUp_.reset();
            warmedScale_ = stage->displayScale();
        }
        return;
    }
    if (shown && stage->displayScale() != warmedScale_)
        warmUp_ = std::make_unique<GameWarmUp>(GameWarmUp::What::MenusOnly);
}

// The bonus is paid while the intro plays; the screen that follows must not hide its message.
void KezMain::keepDailyMessageOnTop() {
    auto box = dailyMessage_.lock();
    if (box && box->parentRaw() == this) setChildIndex(box, numChildren() - 1);
}

void KezMain::startMusic() {
    SFXController::newSoundChannelPlease();
}

void KezMain::showBalanceOnGameScreen() {
    if (gameScreen) gameScreen->updateWalletIcon();
}

void KezMain::handleDeactivate(display::Event&) {
    activateDue_ = false;
    // Quitting sends one more deactivate to save what changed while the app was away; only
    // the first of a row counts towards the rating prompt.
    const bool again = paused_;
    paused_ = true;
    if (!again && !dontWantToRate && !alreadyRated && stepsToRatePopup > 0) --stepsToRatePopup;
    if (!again) {
        tempSoundStatus = soundStatus;
        tempMusicStatus = musicStatus;
    }
    Kezmind::beingPlayedWith = false;
    dateOfExit = display::clock().nowMs();
    // Nothing is written before the start-up has read the file.
    if (!newGame && startedUp_) SaveLoadController().saveSO();
    if (BGM_SoundChannel) BGM_SoundChannel->stop();
}

void KezMain::handleActivate(display::Event&) {
    if (!startedUp_) {
        activateDue_ = true;
        return;
    }
    paused_ = false;
    // What is in memory is never older than the save: the deactivate saved it, and the game
    // may have gone on since (the desktop keeps running). A reload would only undo play, or
    // bring back the state from before a save that failed.
    soundStatus = tempSoundStatus;
    musicStatus = tempMusicStatus;
    if (musicStatus == STRING_FOR_MUSIC_ON && gameHasBegun) startMusic();
    Kezmind::beingPlayedWith = true;
    dateOfReturn = display::clock().nowMs();
    if (dateOfExit && dateOfReturn) {
        const auto& c = display::clock();
        if (c.localDate(*dateOfReturn).dayOfWeek != c.localDate(*dateOfExit).dayOfWeek)
            addDailyCoins();
    }
    if (!dontWantToRate && !alreadyRated && stepsToRatePopup == 0) {
        rateMyApp();
        stepsToRatePopup += HOW_MANY_TABS_BEFORE_ASKING_TO_RATE;
    }
    --showAd;
    if (showAd == 0) {
        showAd += HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL;
        AdsController::addInterstitial();
    }
}

void KezMain::addDailyCoins() {
    WalletController::updateDataBits(BONUS_DATABITS_FOR_DAILY_LOGIN, true);
    showBalanceOnGameScreen();  // the icon shows the bonus at once, not at the next menu
    dateOfExit = dateOfReturn;
    auto box =
        std::make_shared<MessageBox>(TextJoins::dailyBonusMessage(BONUS_DATABITS_FOR_DAILY_LOGIN));
    addChild(box);
    dailyMessage_ = box;
    addCoinsAnimation();
}

void KezMain::addCoinsAnimation() {
    dbBoom = std::make_shared<DataBitCoinBonus>();
    if (auto* stage = stageRaw()) {
        stage->addChild(dbBoom);
        dbBoom->gotoAndPlay(2);
    }
}

void KezMain::rateMyApp() {
    if (!RateBox::canBeOffered()) return;
    auto box = std::make_shared<RateBox>(BONUS_DATABITS_FOR_RATE);
    if (auto* stage = stageRaw()) {
        stage->addChild(box);
        stage->addEventListener(EVENT_FOR_RATE_BONUS, this, &KezMain::checkIfRated);
    } else {
        addChild(box);
    }
}

void KezMain::checkIfRated(display::Event&) {
    if (alreadyRated && gameScreen) showBalanceOnGameScreen();
    if (auto* stage = stageRaw())
        stage->removeEventListener(EVENT_FOR_RATE_BONUS, this, &KezMain::checkIfRated);
}

void KezMain::deleteTing(display::Event&) {
    deleteKezSO();
}

void KezMain::deleteTingFromReset(display::Event&) {
    if (gameScreen) gameScreen->removeGameScreen();
    deleteKezSO();
}

void KezMain::deleteKezSO() {
    if (testingOverlay) removeFrameworkListeners();
    init();
}

void KezMain::addTestingOverlay() {
    if (!testingOverlay) {
        testingOverlay = std::make_shared<TestingOverlay>();
        testingOverlay->setX(TESTING_OVERLAY_X);
        testingOverlay->setY(TESTING_OVERLAY_Y);
        if (auto stats = testingOverlay->getChildByName("MIVStats")) stats->setVisible(SHOW_STATS);
        testingFrames = 0;
        testingPrevTimer = display::clock().monotonicMs();
    }
    addChild(testingOverlay);
    addEventListener(display::Event::ENTER_FRAME, this, &KezMain::updateTestingOverlay);
}

void KezMain::updateTestingOverlay(display::Event&) {
    if (!testingOverlay) return;
    if (testingOverlay->parentRaw() == this) setChildIndex(testingOverlay, numChildren() - 1);
    if constexpr (SHOW_MEMORY)
        testingOverlay->showMemory(static_cast<double>(platform::memoryInUseBytes()));
    if constexpr (SHOW_FPS) {
        ++testingFrames;
        testingCurTimer = display::clock().monotonicMs();
        const double elapsed = testingCurTimer - testingPrevTimer;
        if (elapsed >= 1000) {
            testingOverlay->showFrameRate(testingFrames * 1000.0 / elapsed);
            testingFrames = 0;
            testingPrevTimer = testingCurTimer;
        }
    }
}
