/*
 * Puts the pet on the screen and runs it frame by frame. A wrapper clip holds the artwork of one
 * life stage, and its inner parts are reached by dotted paths; the looks and the stage are read
 * from statics of KezMain, so those must be filled before configureMIV builds the body. A live pet
 * then has taskManager called on every frame to move the eyes, show charge, heat and dust, and
 * grow the pet or end its life. A press starts a timer that shakes it, and too many ticks without
 * release pop it.
 */
#include "Miv.h"

#include <algorithm>
#include <cmath>

#include "BaseBrain.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "controllers/VibeController.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "mivTypes/SVSynthMIV.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameRandom.h"

using display::DisplayObject;
using display::MovieClip;

namespace {

// The husk is built from this kind whatever KezMain::whichMIV says; a live pet falls back on it.
const std::string KIND_IN_PLAY = "SVSynthMIV";
constexpr double SCREEN_HEIGHT = 800;
constexpr uint32_t HEAT_TINT = 0xCC2200;

// Looks at the first four entries of KezMain::lifeStages. A name not among them gives -1, on which
// dressLayers and deRezCosmetics return without touching a layer.
int stageIndex(const std::string& stage) {
    for (int i = 0; i < 4; ++i)
        if (KezMain::lifeStages[static_cast<size_t>(i)] == stage) return i;
    return -1;
}

// The part at a dotted path below a clip; the empty path is the clip itself.
std::shared_ptr<DisplayObject> findPath(const std::shared_ptr<MovieClip>& from,
                                        std::string_view path) {
    // A null clip comes back as null, so callers need to test only the result.
    return path.empty() || !from ? from : from->getChildByPath(path);
}

// A cosmetic layer: its path in the life-stage clip, its slot, and the first stages in which
// the re-dressing and the death flicker handle it.
struct Layer {
    const char* path;
    // Points at the KezMain static itself, so the table can be built once and still give the
    // current value at each dressing.
    std::string* slot;
    int dressFrom;
    // Can be later than dressFrom: head.headMod and body.mod are dressed from index 0, but the
    // flicker leaves them alone until index 1.
    int deRezFrom;
};

// In the order the re-dressing applies them.
const std::vector<Layer>& layers() {
    using K = KezMain;
    // The order of the rows matters: dressLayers fetches head.headMod by its position, 5, and runs
    // its callback right after body.mod. A row put in above head.headMod must move that index too.
    static const std::vector<Layer> table = {
        {"head.chargePanel.tint", &K::headColour, 0, 0},
        {"head.tint", &K::headColour, 0, 0},
        {"head.headNubs.headNubSlot1.tint", &K::headColour, 0, 0},
        {"body.decal", &K::bodyDecal, 0, 0},
        {"body.tint", &K::bodyColour, 0, 0},
        {"head.headMod", &K::headMod, 0, 1},
        {"body.mod", &K::bodyMod, 0, 1},
        {"head.eyeMod", &K::eyeMod, 1, 1},
        {"hands.lHand.tint", &K::bodyColour, 1, 1},
        {"hands.rHand.tint", &K::bodyColour, 1, 1},
        {"legs.lLeg.tint", &K::bodyColour, 2, 2},
        {"legs.lLeg.mod", &K::legMod, 2, 2},
        {"legs.rLeg.tint", &K::bodyColour, 2, 2},
        {"legs.rLeg.mod", &K::legMod, 2, 2},
        {"lWing.wingInner.tint", &K::wingColour, 3, 3},
        {"lWing.decal", &K::wingDecalLeft, 3, 3},
        {"lWing.mod", &K::wingMod, 3, 3},
        {"rWing.wingInner.tint", &K::wingColour, 3, 3},
        {"rWing.decal", &K::wingDecalRight, 3, 3},
        {"rWing.mod", &K::wingMod, 3, 3},
        {"tailFin.tint", &K::wingColour, 3, 3},
        {"halo.tint", &K::haloColour, 3, 3},
        {"halo.mod", &K::haloMod, 3, 3},
    };
    return table;
}

}  // namespace

Miv::ClipMaker Miv::registryClipMaker() {
    return [](const std::string& fullName) { return ItemsForCompiler::createClip(fullName); };
}

Miv::Miv(const std::string& name, int duruSelection, int favColour, kez::Date referenceTime,
         bool husk)
    : husk_(husk) {
    addFrameScript(1, [this] { stop(); });
    // Made before the husk branch, so that Kez and jiggleTimer are there to call on a husk as
    // well.
    Kez = std::make_shared<Kezmind>();
    myColor = display::ColorTransform::tint(0, 0);
    heatTint = display::ColorTransform::tint(HEAT_TINT, 0);
    jiggleTimer = std::make_shared<display::Timer>(jiggleTimerMilliSecs, jiggleTimerRepeat);

    if (husk_) {
        setX(KezMain::MIV_HUSK_X);
        setY(KezMain::MIV_HUSK_Y);
        setScaleX(KezMain::MIV_HUSK_SCALE);
        setScaleY(KezMain::MIV_HUSK_SCALE);
        // Rolls the nubs and leaves them in KezMain::nubTypes, where activateHusk and configureMIV
        // read the first one; configureMIV makes no roll of its own.
        configureMIVNubs(KezMain::whichMIV);
        // The body as it stands in the egg: no life, no listeners, the layers dress themselves.
        const std::string kind = KIND_IN_PLAY;
        if (auto wrapper = std::dynamic_pointer_cast<SVSynthMIV>(
                GameSeams::clipMaker(ItemsForCompiler::MIV_TYPES + kind))) {
            standardVariant = wrapper;
            mivVariant = kind;
            addChild(wrapper);
            if (auto clip = GameSeams::clipMaker(ItemsForCompiler::MIV_TYPES + kind + "_" +
                                                 KezMain::lifeStage)) {
                mivLifeStage = kind + "_" + KezMain::lifeStage;
                wrapper->mivElements = clip;
                wrapper->addChild(clip);
            }
        }
        return;
    }

    setX(KezMain::MIV_HOLDER_X);
    setY(KezMain::MIV_HOLDER_Y);
    setScaleX(KezMain::MIV_HOLDER_SCALE);
    setScaleY(KezMain::MIV_HOLDER_SCALE);
    Kez->giveLife(name, duruSelection, favColour, referenceTime);
    PlayerInfo::updateMIVNameList(name);
    // A new game works out its limits from the modifiers on Kez and saves them at once. The flag
    // is cleared before the save, so a pet built later loads its stats instead of starting over.
    if (KezMain::newGame) {
        KezMain::maxSpeed = KezMain::MAX_POTENTIAL_SPEED * Kez->baseSpeedModifier;
        KezMain::maxDraw = KezMain::MAX_POTENTIAL_POWER_DRAW * Kez->baseAgeModifier;
        KezMain::maxSpace = KezMain::STARTING_MAX_SPACE * Kez->baseSpaceModifier;
        KezMain::maxHeat = KezMain::MAX_POTENTIAL_HEAT * Kez->baseHeatModifier;
        KezMain::newGame = false;
        SaveLoadController().saveSO();
    } else {
        SaveLoadController().loadMIVStats();
    }
    // A pet saved dead (or in its old-age death) lives no tick again: it only plays its end.
    if (Kezmind::MIVisCharged() && KezMain::lifeStage != "death") Kez->addMIVTimers();
    // Comes after the new-game or load branch, because building the body reads the kind, stage,
    // nubs and layer slots from KezMain. getIncludedGames in turn needs the wrapper made here.
    configureMIV();
    addListeners();
    getIncludedGames();
}

Miv::~Miv() = default;

void Miv::configureMIVNubs(kez::Number kind) {
    const double k = std::floor(kind);
    // Written as a negation so that not-a-number is turned away too; a plain k < 0 would let it
    // through to the index below.
    if (!(k >= 0) || k >= static_cast<double>(KezMain::headNubCountPerType.size())) return;
    const auto& counts = KezMain::headNubCountPerType[static_cast<size_t>(k)];
    // The list only ever grows here; a kind with fewer slots leaves the later entries as they
    // were.
    if (KezMain::nubTypes.size() < counts.size()) KezMain::nubTypes.resize(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i) {
        // Gives a frame number counted from 1: with 4 shapes and a fraction of 0.6, 0.6 * 4 + 1 is
        // 3.4, so frame 3.
        KezMain::nubTypes[i] = std::floor(GameRandom::fraction() * counts[i] + 1);
    }
}

std::shared_ptr<MovieClip> Miv::mivElements() const {
    return standardVariant ? standardVariant->mivElements : nullptr;
}

// Searches the tree once per path and remembers the answer, misses included, because the per-frame
// methods ask for the same few parts again and again.
std::shared_ptr<DisplayObject> Miv::part(std::string_view path) const {
    auto clip = mivElements();
    if (!clip) return nullptr;
    // A new clip or a changed tree epoch makes the remembered parts worthless, so the whole list
    // is dropped and filled again on demand.
    if (knownClip_ != clip.get() || knownEpoch_ != DisplayObject::treeEpoch()) {
        knownParts_.clear();
        knownClip_ = clip.get();
        knownEpoch_ = DisplayObject::treeEpoch();
    }
    // The cache does not own the parts: one that has been destroyed locks to null, just like a
    // path that was never found.
    for (const KnownPart& k : knownParts_)
        if (k.path == path) return k.found.lock();
    auto found = findPath(clip, path);
    knownParts_.push_back({std::string(path), found});
    return found;
}

// A part that exists but is no MovieClip gives null, as a missing one does. The asMovieClip test
// is what permits the static cast.
std::shared_ptr<MovieClip> Miv::clipPart(std::string_view path) const {
    auto p = part(path);
    return p && p->asMovieClip() ? std::static_pointer_cast<MovieClip>(p) : nullptr;
}

void Miv::activateHusk() {
    // Without any rolled nubs the slot shows frame 1, the lowest a roll can give.
    if (auto slot = clipPart("head.headNubs.headNubSlot1"))
        slot->gotoAndStop(KezMain::nubTypes.empty() ? 1.0 : KezMain::nubTypes[0]);
    if (auto dust = part("body.dust")) dust->setAlpha(0);
    if (auto clip = mivElements()) clip->stop();
}

// Sets the same seven layers that dressLayers handles from stage index 0, but without asking for
// hasGrown or the life stage and without stopping nested clips first.
void Miv::configureHusk() {
    using K = KezMain;
    const std::pair<const char*, const std::string*> dress[] = {
        {"head.chargePanel.tint", &K::headColour},
        {"head.tint", &K::headColour},
        {"head.headNubs.headNubSlot1.tint", &K::headColour},
        {"body.decal", &K::bodyDecal},
        {"body.tint", &K::bodyColour},
        {"body.mod", &K::bodyMod},
        {"head.headMod", &K::headMod},
    };
    for (const auto& [path, slot] : dress)
        if (auto layer = clipPart(path)) layer->gotoAndStop(*slot);
}

void Miv::configureMIV() {
    // The old wrapper is taken apart before a new one is made, so a rebuild never leaves two
    // bodies in the pet.
    if (standardVariant) {
        standardVariant->removeThisPlease();
        standardVariant.reset();
    }
    // A kind index the game does not know (only a damaged save could hold one) builds the kind
    // in play rather than nothing.
    std::string kind = KIND_IN_PLAY;
    const double k = KezMain::whichMIV;
    // The range is tested on the double, before the cast; a negative or not-a-number index fails
    // and leaves KIND_IN_PLAY chosen.
    if (k >= 0 && k < static_cast<double>(KezMain::baseSVTypes.size()))
        kind = KezMain::baseSVTypes[static_cast<size_t>(k)];
    auto wrapper = std::dynamic_pointer_cast<SVSynthMIV>(
        GameSeams::clipMaker(ItemsForCompiler::MIV_TYPES + kind));
    // Second try, for a kind that is in the table but yields no SVSynthMIV; the dynamic cast gives
    // null both for no clip and for a clip of another type.
    if (!wrapper && kind != KIND_IN_PLAY) {
        kind = KIND_IN_PLAY;
        wrapper = std::dynamic_pointer_cast<SVSynthMIV>(
            GameSeams::clipMaker(ItemsForCompiler::MIV_TYPES + kind));
    }
    // From here on a missing wrapper means no body: mivElements returns null, and the per-frame
    // methods skip the parts they cannot find.
    if (!wrapper) return;
    mivVariant = kind;
    standardVariant = wrapper;
    addChild(wrapper);

    // A dead pet is shown with the mature body; no clip is asked for under the name of death.
    const bool dead = KezMain::lifeStage == "death";
    const std::string stage = dead ? "mature" : KezMain::lifeStage;
    if (auto clip = GameSeams::clipMaker(ItemsForCompiler::MIV_TYPES + kind + "_" + stage)) {
        mivLifeStage = kind + "_" + stage;
        wrapper->mivElements = clip;
        wrapper->addChild(clip);
        if (dead)
            if (auto dust = part("body.dust")) dust->setAlpha(0);
    }
    Kez->updateSystemStats();
    if (auto blink = clipPart("head.babyBlink")) {
        blink->stop();
        blink->setVisible(false);
    }
    // Set before updateCosmetics, since one of the tint layers lies inside this slot.
    if (auto slot = clipPart("head.headNubs.headNubSlot1"))
        slot->gotoAndStop(KezMain::nubTypes.empty() ? 1.0 : KezMain::nubTypes[0]);
    updateCosmetics();
}

void Miv::updateNubVisibility() {
    if (auto nubs = part("head.headNubs")) nubs->setVisible(Kezmind::headNubsOn);
}

void Miv::tintEyes() {
    const double c = KezMain::eyeColour;
    // A negative or non-finite colour becomes 0, black. Otherwise the low 24 bits are kept, so
    // 0x1FF0000 gives 0xFF0000.
    const uint32_t rgb = std::isfinite(c) && c >= 0 ? static_cast<uint32_t>(c) & 0xFFFFFFu : 0;
    eyeColourTransform = display::ColorTransform::tint(rgb, 1);
    if (auto eyes = part("head.eyes.eyeState.eyeInstance"))
        eyes->setColorTransform(eyeColourTransform);
}

void Miv::updateCosmetics() {
    // The eye tint travels as a callback, so the eyes are coloured in the middle of the dressing,
    // and not at all when dressLayers returns early.
    dressLayers(mivElements(), [this] { tintEyes(); });
    updateNubVisibility();
}

// Works on the clip it is given and searches it with findPath, not with part, whose cache belongs
// to the pet's own clip. With a null clip no layer is set, yet the callback still runs.
void Miv::dressLayers(const std::shared_ptr<MovieClip>& elements,
                      const std::function<void()>& bodyModOn) {
    const int now = stageIndex(KezMain::lifeStage);
    // manageGrowth clears hasGrown at a change of stage, so the layers stay untouched until the
    // flag is set again.
    if (!KezMain::hasGrown || now < 0) return;
    const auto dressLayer = [&elements](const Layer& l) {
        auto p = elements ? findPath(elements, l.path) : nullptr;
        if (auto layer = p && p->asMovieClip() ? std::static_pointer_cast<MovieClip>(p) : nullptr) {
            DIYGCClass::properlyStopMCs(layer.get());
            layer->gotoAndStop(*l.slot);
        }
    };
    for (const Layer& l : layers()) {
        // Layers build up with age: at index 2 the rows for 0, 1 and 2 are set, legs included,
        // while wings, tail fin and halo are passed over.
        if (l.dressFrom > now) continue;
        // The young group begins with the head's modification once more.
        if (l.dressFrom == 1 && std::string(l.path) == "head.eyeMod") dressLayer(layers()[5]);
        dressLayer(l);
        if (std::string(l.path) == "body.mod" && bodyModOn) bodyModOn();
    }
}

// Shows or hides all layers that the named stage has reached by their deRezFrom; an unknown stage
// name changes nothing.
void Miv::deRezCosmetics(bool show, const std::string& stageName) {
    const int upTo = stageIndex(stageName);
    if (upTo < 0) return;
    for (const Layer& l : layers())
        if (l.deRezFrom <= upTo)
            if (auto layer = part(l.path)) layer->setVisible(show);
    // With a wing modification fitted, the inner wings go the opposite way to the layers: showing
    // the layers sends them to the "hide" frame, hiding the layers sends them to "show".
    if (upTo == 3 && KezMain::wingMod != KezMain::UNMODIFIED_STRING) {
        for (const char* inner : {"lWing.wingInner", "rWing.wingInner"})
            if (auto wing = clipPart(inner)) wing->gotoAndStop(show ? "hide" : "show");
    }
}

// Each limit belongs to the band above it: 0.49 gives 0x99FF00, but exactly 0.5 gives 0x00FF33.
uint32_t Miv::chargeBarColour(kez::Number s) {
    if (!(s >= 0.1)) return 0xFF3300;  // also not-a-number
    if (s < 0.2) return 0xFF9900;
    if (s < 0.35) return 0xFFFF00;
    if (s < 0.5) return 0x99FF00;
    if (s < 0.65) return 0x00FF33;
    if (s < 0.8) return 0x00FF66;
    if (s < 0.9) return 0x00FF99;
    return 0x00FFCC;
}

// Adds the games of this variant to the player's inventory. Those already owned are skipped, so
// building the pet again adds no duplicates.
void Miv::getIncludedGames() {
    if (!standardVariant) return;
    auto& inv = KezMain::workshopInventory;
    if (inv.size() <= 3 || inv[3].size() <= 1 || inv[3][1].empty() || !inv[3][1][0]) return;
    // A reference into the shared inventory, so the push_back below changes what the rest of the
    // game sees.
    auto& owned = *inv[3][1][0];
    for (const auto& game : standardVariant->includedGames)
        if (std::find(owned.begin(), owned.end(), game) == owned.end()) owned.push_back(game);
}

// The mouse-up listener is not added here: mivJiggle puts it on the stage for each press.
void Miv::addListeners() {
    addEventListener(display::Event::ENTER_FRAME, this, &Miv::taskManager);
    jiggleTimer->addEventListener(display::TimerEvent::TIMER, this, &Miv::animateJiggling);
    addEventListener(display::MouseEvent::MOUSE_DOWN, this, &Miv::mivJiggle);
}

void Miv::removeListeners() {
    Kez->removeListeners();
    // After a pop, stopJiggle has already taken this listener off.
    if (!KezMain::MIVPopped)
        removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &Miv::mivJiggle);
    removeEventListener(display::Event::ENTER_FRAME, this, &Miv::taskManager);
    if (auto target = releaseTarget_.lock())
        target->removeEventListener(display::MouseEvent::MOUSE_UP, this, &Miv::mivStopJiggle);
    jiggleTimer->removeEventListener(display::TimerEvent::TIMER, this, &Miv::animateJiggling);
}

void Miv::removeThis() {
    removeListeners();
}

void Miv::taskManager(display::Event&) {
    // Tested before the pause, so a pet without charge comes to its end even while the game is
    // paused.
    if (!Kezmind::MIVisCharged()) {
        endOfLife(false);
        return;
    }
    if (KezMain::gamePaused) return;
    eyeFollow();
    emoteEyes();
    chargeMeter();
    visualHintForStatus();
    updateNubVisibility();
    // The two stats count together: 20 and 25 make 45 and the pet sits, 25 and 25 make 50 and it
    // does not.
    KezMain::sitting = BaseBrain::entertainment + BaseBrain::mentalStimulation < 50;
    // When manageGrowth itself sets the stage to death, endOfLife follows on a later frame, once
    // this test sees the new stage.
    if (KezMain::lifeStage != "death")
        manageGrowth();
    else
        endOfLife(true);
}

void Miv::eyeFollow() {
    if (KezMain::standAloneAnimation) return;
    // Shows the position worked out on the previous call, so the gaze trails the pointer by one
    // frame.
    if (auto eyes = clipPart("head.eyes")) eyes->gotoAndStop(neutralEyePosition);
    if (auto* st = stageRaw()) {
        const double y = globalToLocal({st->mouseX(), st->mouseY()}).y;
        // Turns the height below the pet's own origin into a percentage of the screen height,
        // rounded: 200 gives 200 / 800 * 100 + 0.5 = 25.5, so frame 25.
        const double frame = std::floor(y / SCREEN_HEIGHT * 100 + 0.5);
        // Far off the screen the number means nothing to the gaze clip: its ends show it.
        neutralEyePosition =
            std::isfinite(frame) ? static_cast<int>(std::clamp(frame, -1e6, 1e6)) : 1;
    }
}

void Miv::emoteEyes() {
    // While a jiggle is counting, the eyes belong to animateJiggling; without this test the wince
    // would be overwritten on the next frame.
    if (KezMain::standAloneAnimation || jiggleTime != 0) return;
    if (auto state = clipPart("head.eyes.eyeState")) state->gotoAndStop(Kez->eyeState);
}

// One number drives both height and colour: a charge of 0.42 scales the bar to 0.42 and colours it
// 0x99FF00.
void Miv::chargeMeter() {
    scale = Kezmind::getChargePercentage(false);
    if (auto bar = part("head.chargeMonitor.chargeBar")) {
        bar->setScaleY(scale);
        myColor = display::ColorTransform::tint(chargeBarColour(scale), 1);
        bar->setColorTransform(myColor);
    }
}

void Miv::visualHintForStatus() {
    const double r = Kezmind::currentHeatOutput / KezMain::maxHeat;
    auto clip = mivElements();
    if (r > 0.5 && clip) {
        // The tint stays faint: at a heat ratio of 0.8 its strength is 0.8 / 5 = 0.16. Up to and
        // including 0.5 there is none.
        heatTint = display::ColorTransform::tint(HEAT_TINT, r / 5);
        clip->setColorTransform(heatTint);
        heated_ = true;
    } else if (heated_ && clip) {
        // Cooled down again: the pet no longer looks hot.
        heatTint = display::ColorTransform::tint(HEAT_TINT, 0);
        clip->setColorTransform(heatTint);
        heated_ = false;
    }
    // A build-up of 40 gives an alpha of 0.4.
    if (auto dust = part("body.dust")) dust->setAlpha(Kezmind::dustBuildup / 100);
}

void Miv::resetVisualHints() {
    heatTint = display::ColorTransform::tint(HEAT_TINT, 0);
    if (auto clip = mivElements()) clip->setColorTransform(heatTint);
    if (auto dust = part("body.dust")) {
        dust->setAlpha(0);
        if (auto* mc = dust->asMovieClip()) mc->stop();
        // Hidden as well as transparent, so a later setAlpha from visualHintForStatus does not by
        // itself bring the dust back.
        dust->setVisible(false);
    }
}

void Miv::manageGrowth() {
    // The age comes in milliseconds and is kept in whole seconds: 172,800,000 becomes 172,800,
    // which the next line turns into 2 days.
    KezMain::currentAge = kez::roundHalfUp(Kezmind::getAge() * 0.001);
    KezMain::ageInDays = KezMain::currentAge / 86400;
    const double age = KezMain::currentAge;
    const std::string stage = KezMain::lifeStage;
    // A pet whose age has passed more than one threshold since the last check (after a long
    // stay in a stasis pod) moves on one stage per check instead of staying where it is for
    // ever, so it still grows up and still dies of old age.
    std::string next;
    kez::Number modifier = Kez->baseAgeModifier;
    // The base age of a stage is read as the age at which that stage ends, the exact second
    // included.
    if (stage == "larva" && age >= Kez->getBaseAge("larva")) {
        next = "young";
        modifier = KezMain::youngAgeModifier;
    } else if (stage == "young" && age >= Kez->getBaseAge("young")) {
        next = "adult";
        modifier = KezMain::adultAgeModifier;
    } else if (stage == "adult" && age >= Kez->getBaseAge("adult")) {
        next = "mature";
        modifier = KezMain::matureAgeModifier;
    } else if (stage == "mature" && age >= Kez->getBaseAge("mature")) {
        next = "death";
    }
    if (next.empty()) return;
    KezMain::lifeStage = next;
    if (next == "death") {
        Kezmind::deathAnimation = "oldAge";
    } else {
        // The age modifier of the new stage replaces the old one, so later base ages are asked for
        // with it in place. At death both the modifier and myLifeStage keep their mature values.
        Kez->baseAgeModifier = modifier;
        Kezmind::myLifeStage = next;
    }
    KezMain::hasGrown = false;
    // With 51 here and mental stimulation at zero or more, the sum in taskManager cannot fall
    // below 50, so the pet does not sit down again on the next frame.
    if (BaseBrain::entertainment <= 50) BaseBrain::entertainment = 51;
    KezMain::sitting = false;
}

// Reached from taskManager, with true for old age and false for lost charge. The Screen is looked
// for two levels up; if there is none, the flags, the event and the visual hints are still dealt
// with.
void Miv::endOfLife(bool withTimeOfDeath) {
    auto* grand = parentRaw() ? parentRaw()->parentRaw() : nullptr;
    auto* screen = dynamic_cast<Screen*>(grand);
    if (screen) screen->setMenusVisible(true);
    display::Event toggle("toggleMenuIcons", true);
    dispatchEvent(toggle);
    if (screen) {
        screen->cleanIGMHolder();
        screen->cleanHolderTopMenus();
    }
    KezMain::chargingMode = false;
    KezMain::sitting = false;
    // Only the first time of death is kept, so a repeated call cannot move it.
    if (withTimeOfDeath && Kezmind::timeOfDeath.empty())
        Kezmind::timeOfDeath = Kezmind::getAgeInTimeCode();
    resetVisualHints();
    if (screen) screen->removeGameScreenListeners();
}

void Miv::mivJiggle(display::MouseEvent&) {
    // Comes before the guards, so any press makes the pet stand up, even one that starts no
    // jiggle.
    KezMain::sitting = false;
    if (KezMain::chargingMode || KezMain::standAloneAnimation || !Kezmind::MIVisCharged()) return;
    // The release is awaited on the stage because the pointer may have left the pet by then. The
    // stage is remembered so that the listener can be taken off the same object later.
    if (auto st = stage()) {
        st->addEventListener(display::MouseEvent::MOUSE_UP, this, &Miv::mivStopJiggle);
        releaseTarget_ = st;
    }
    if (auto clip = mivElements()) clip->stop();
    jiggleTimer->start();
}

void Miv::animateJiggling(display::TimerEvent&) {
    if (KezMain::standAloneAnimation) return;
    VibeController::pokeViberate();
    if (Kez->baseBrain) Kez->baseBrain->setStat("anger", 0.2);
    if (auto state = clipPart("head.eyes.eyeState")) state->gotoAndStop("wince");
    BaseBrain::entertainment = 51;
    ++jiggleTime;
    // Counts timer ticks within one press; stopJiggle sets the count back to zero, so short
    // presses do not add up.
    if (jiggleTime == jigglePopLimit) {
        // Must be set before stopJiggle, which tests it to decide whether the pet still listens
        // for presses.
        KezMain::MIVPopped = true;
        Kezmind::deathAnimation = Kez->prematureDeathAnimtionTypes.empty()
                                      ? "popped"
                                      : Kez->prematureDeathAnimtionTypes[0];
        stopJiggle();
        Kez->externallySetCharge(0);
        Kez->externallySetChargeStatus(false);
        Kez->stopMIVTimers();
    }
    // Asked again after the pop, so the tick that pops the pet no longer shifts it. Otherwise the
    // steps alternate between 8 and -8, and two in a row cancel out.
    if (!KezMain::MIVPopped) {
        KezMain::jiggleAmount = zig ? 8 : -8;
        zig = !zig;
        if (auto clip = mivElements()) clip->setX(clip->x() + KezMain::jiggleAmount);
    }
}

void Miv::mivStopJiggle(display::MouseEvent&) {
    stopJiggle();
}

void Miv::stopJiggle() {
    if (KezMain::standAloneAnimation) return;
    if (auto target = releaseTarget_.lock())
        target->removeEventListener(display::MouseEvent::MOUSE_UP, this, &Miv::mivStopJiggle);
    releaseTarget_.reset();
    jiggleTimer->stop();
    // Zero also hands the eyes back to emoteEyes.
    jiggleTime = 0;
    // Sets the clip going again after mivJiggle stopped it.
    if (auto clip = mivElements()) clip->gotoAndPlay(KezMain::MIV_LOOP_BACK_FRAME);
    if (KezMain::MIVPopped)
        removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &Miv::mivJiggle);
}
