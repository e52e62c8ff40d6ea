// The pet on screen, with a stand-in body: the kind wrapper is the game's own, the life-stage
// clips are small clips that carry every named part the display drives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "BaseBrain.h"
#include "GameSeams.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Event.h"
#include "display/Stage.h"
#include "display/Timer.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "mivTypes/SVSynthMIV.h"
#include "reuse/GameRandom.h"
#include "support/LivingPet.h"

using display::DisplayObject;
using display::MovieClip;

namespace {

// Builds a clip from a bare timeline, without artwork or scripts. Labels pair a name with a frame
// counted from 1, and the instance name is what the dotted part paths are matched against.
std::shared_ptr<MovieClip> clipOf(const std::string& name, int frames,
                                  std::vector<display::FrameLabel> labels = {}) {
    display::TimelineDescription t;
    t.totalFrames = frames;
    t.labels = std::move(labels);
    auto c = std::make_shared<MovieClip>(t);
    c->setName(name);
    return c;
}

// A cosmetic layer: the bare frame and two items of its family.
std::shared_ptr<MovieClip> layer(const std::string& name) {
    // Frame 1 is the bare look, so a test that finds a layer on frame 1 knows that no item was
    // applied to it.
    return clipOf(name, 3, {{"Unmodified", 1}, {"ItemA", 2}, {"ItemB", 3}});
}

// Returns the child, not the parent, so calls can be chained downwards: nest(nest(head, a), b)
// puts b inside a and a inside head.
std::shared_ptr<MovieClip> nest(display::DisplayObjectContainer* to, std::shared_ptr<MovieClip> c) {
    to->addChild(c);
    return c;
}
std::shared_ptr<MovieClip> nest(const std::shared_ptr<MovieClip>& to,
                                std::shared_ptr<MovieClip> c) {
    return nest(to.get(), std::move(c));
}

// A life-stage clip as the artwork gives it, with the stage in its name.
class StandInStage : public MovieClip {
public:
    explicit StandInStage(std::string stage)
        : MovieClip(display::TimelineDescription{200, {{"LOOPBACK", 1}}, {}}), stageName(stage) {
        setX(KezMain::ELEMENTS_X);
        setY(KezMain::ELEMENTS_Y);
        // A constructor has no shared_ptr to its own object yet, so the top-level parts are
        // attached through the raw-pointer overload of nest.
        auto* self = this;
        auto head = nest(self, clipOf("head", 1));
        auto eyes = nest(head, clipOf("eyes", 100));
        eyes->stop();  // the gaze clip rests wherever it is sent
        auto state =
            nest(eyes, clipOf("eyeState", 4,
                              {{"normalSmall", 1}, {"wince", 2}, {"sleep", 3}, {"smileEyes", 4}}));
        state->addChild(clipOf("eyeInstance", 1));
        nest(nest(head, clipOf("chargeMonitor", 1)), clipOf("chargeBar", 1));
        nest(nest(head, clipOf("chargePanel", 1)), layer("tint"));
        auto nubs = nest(head, clipOf("headNubs", 1));
        nest(nest(nubs, clipOf("headNubSlot1", 14)), layer("tint"));
        nest(head, clipOf("babyBlink", 10));
        nest(head, layer("tint"));
        nest(head, layer("headMod"));
        nest(head, layer("eyeMod"));
        auto body = nest(self, clipOf("body", 1));
        // This square is the one shape drawn in the whole clip, so it gives presses something to
        // land on. At the pet's scale of 0.16 its 600 units come to 96 on stage.
        body->graphics().beginFill(0xFFFFFF);
        body->graphics().drawRect(-300, -300, 600, 600);
        nest(body, clipOf("dust", 1));
        nest(body, layer("decal"));
        nest(body, layer("tint"));
        nest(body, layer("mod"));
        auto hands = nest(self, clipOf("hands", 1));
        nest(nest(hands, clipOf("lHand", 1)), layer("tint"));
        nest(nest(hands, clipOf("rHand", 1)), layer("tint"));
        auto legs = nest(self, clipOf("legs", 1));
        for (const char* leg : {"lLeg", "rLeg"}) {
            auto l = nest(legs, clipOf(leg, 1));
            nest(l, layer("tint"));
            nest(l, layer("mod"));
        }
        for (const char* wing : {"lWing", "rWing"}) {
            auto w = nest(self, clipOf(wing, 1));
            nest(nest(w, clipOf("wingInner", 2, {{"show", 1}, {"hide", 2}})), layer("tint"));
            nest(w, layer("decal"));
            nest(w, layer("mod"));
        }
        nest(nest(self, clipOf("tailFin", 1)), layer("tint"));
        auto halo = nest(self, clipOf("halo", 1));
        nest(halo, layer("tint"));
        nest(halo, layer("mod"));
        // Reports the new body as ready as soon as it is built. A stage change clears this flag,
        // and cosmetics are held back while it is clear, so without this line a grown pet would
        // stay undressed.
        KezMain::hasGrown = true;
    }
    std::string stageName;
};

// The screen that holds the pet: counts what the pet asks of it at the end of a life.
class StandInScreen : public display::Sprite, public Miv::Screen {
public:
    void setMenusVisible(bool v) override { menusVisible = v; }
    void cleanIGMHolder() override { ++igmCleans; }
    void cleanHolderTopMenus() override { ++topCleans; }
    void removeGameScreenListeners() override { ++listenerDrops; }
    // Starts false so that finding it true proves that the pet called setMenusVisible.
    bool menusVisible = false;
    int igmCleans = 0, topCleans = 0, listenerDrops = 0;
};

class MivTest : public ::testing::Test {
protected:
    // One test also calls this by hand for each of its cases, so everything here has to be reset
    // or replaced rather than added to, such as the list of built names.
    void SetUp() override {
        testsupport::newPetRecord();
        built_.clear();
        GameSeams::clipMaker = [this](const std::string& full) -> std::shared_ptr<MovieClip> {
            built_.push_back(full);
            const std::string prefix = ItemsForCompiler::MIV_TYPES + "SVSynthMIV";
            if (full == prefix) return std::make_shared<SVSynthMIV>();
            if (full.rfind(prefix + "_", 0) == 0)
                return std::make_shared<StandInStage>(full.substr(prefix.size() + 1));
            return nullptr;
        };
        screen = std::make_shared<StandInScreen>();
        holder = std::make_shared<display::Sprite>();
        screen->addChild(holder);
        h.stage().addChild(screen);
    }
    // The installed maker captures this fixture and lives in a static, so it has to be replaced
    // before the fixture is destroyed; otherwise a later test could call into a dead object.
    void TearDown() override { GameSeams::clipMaker = Miv::registryClipMaker(); }

    // A pet created `ageSeconds` ago, as the game screen builds it.
    std::shared_ptr<Miv> livePet(double ageSeconds = 0) {
        auto pet = testsupport::makePet(h, ageSeconds);
        holder->addChild(pet);
        return pet;
    }
    std::shared_ptr<DisplayObject> partOf(const Miv& pet, const std::string& path) {
        return headless::StageHarness::find(pet.mivElements(), path);
    }
    std::shared_ptr<MovieClip> clipAt(const Miv& pet, const std::string& path) {
        return std::dynamic_pointer_cast<MovieClip>(partOf(pet, path));
    }
    std::shared_ptr<StandInStage> stageClip(const Miv& pet) {
        return std::dynamic_pointer_cast<StandInStage>(pet.mivElements());
    }

    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::vector<std::string> built_;
    std::shared_ptr<StandInScreen> screen;
    std::shared_ptr<display::Sprite> holder;
};

TEST_F(MivTest, LivePetBuildsItsKindAndStageByNameWithTheEggsMaxima) {
    auto pet = livePet();
    EXPECT_EQ(pet->x(), 146);
    EXPECT_EQ(pet->y(), 350);
    EXPECT_DOUBLE_EQ(pet->scaleX(), 0.16);
    ASSERT_TRUE(pet->standardVariant);
    EXPECT_EQ(pet->standardVariant->x(), 212);
    EXPECT_EQ(pet->standardVariant->mivElements->x(), -206);
    EXPECT_EQ(pet->standardVariant->mivElements->y(), 31);
    // The order matters as well as the names: the kind wrapper is requested first, then the stage
    // clip that goes inside it. Later tests therefore look at the last name to learn the stage.
    EXPECT_EQ(built_, (std::vector<std::string>{"kezCode.mivTypes.SVSynthMIV",
                                                "kezCode.mivTypes.SVSynthMIV_larva"}));
    EXPECT_EQ(pet->mivLifeStage, "SVSynthMIV_larva");
    // The speed egg raises the speed maximum only; the draw follows the age modifier.
    EXPECT_EQ(KezMain::maxSpeed, 7680);
    EXPECT_EQ(KezMain::maxDraw, 247);
    EXPECT_EQ(KezMain::maxSpace, 0);
    EXPECT_EQ(KezMain::maxHeat, 211);
    EXPECT_FALSE(KezMain::newGame);
    EXPECT_FALSE(clipAt(*pet, "head.babyBlink")->visible());
    EXPECT_EQ(clipAt(*pet, "head.headNubs.headNubSlot1")->currentFrame(), 3);
    EXPECT_TRUE(Kezmind::MIVisCharged());
    ASSERT_TRUE(pet->Kez->internalMIVTimer);
    EXPECT_TRUE(pet->Kez->internalMIVTimer->running());
}

TEST_F(MivTest, TheRealRegistryBuildsTheKindWrapperWithItsGames) {
    // Asks the registry directly instead of going through the clip maker that SetUp installed, so
    // the wrapper found here is the registered one.
    auto wrapper = std::dynamic_pointer_cast<SVSynthMIV>(
        ItemsForCompiler::createClip("kezCode.mivTypes.SVSynthMIV"));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->includedGames, (std::vector<std::string>{"Game001", "Game002"}));
    for (const char* never : {"SVBigheadMIV", "SVCubicMIV", "SVSectoidMIV", "SVSpheralMIV"})
        EXPECT_FALSE(ItemsForCompiler::has(std::string("kezCode.mivTypes.") + never)) << never;
}

TEST_F(MivTest, ContinuingGamesAddTheIncludedGamesOnceAndBuildTheSavedStage) {
    // The first pet uses up the new-game state, which is what makes the second one a continued
    // game. Its inventory already holds the included games by then, so a count of 1 below shows
    // that they were not added again.
    livePet();
    KezMain::lifeStage = "adult";
    built_.clear();
    auto again = livePet();  // the next launch: the saved pet state is loaded, not the maxima
    EXPECT_EQ(built_.back(), "kezCode.mivTypes.SVSynthMIV_adult");
    const auto& games = *KezMain::workshopInventory[3][1][0];
    EXPECT_EQ(std::count(games.begin(), games.end(), "Game001"), 1);
    EXPECT_EQ(std::count(games.begin(), games.end(), "Game002"), 1);

    // Closed during the old-age death: the mature clip, its dust transparent.
    KezMain::lifeStage = "death";
    built_.clear();
    auto dying = livePet();
    EXPECT_EQ(built_.back(), "kezCode.mivTypes.SVSynthMIV_mature");
    EXPECT_EQ(partOf(*dying, "body.dust")->alpha(), 0);
}

TEST_F(MivTest, ChargeBarTakesItsBandColourAndScale) {
    auto pet = livePet();
    // The charges sit on both sides of band edges: 9999 is still in the lowest band and 10000
    // opens the next, and likewise at 50000 and 90000. An edge moved by one would change a colour
    // here.
    const std::map<kez::Int, uint32_t> bands = {{9999, 0xFF3300},  {10000, 0xFF9900},
                                                {49999, 0x99FF00}, {50000, 0x00FF33},
                                                {89999, 0x00FF99}, {90000, 0x00FFCC}};
    for (const auto& [charge, colour] : bands) {
        Kezmind::currentCharge = charge;
        h.step();
        auto bar = partOf(*pet, "head.chargeMonitor.chargeBar");
        EXPECT_DOUBLE_EQ(bar->scaleY(), charge / 100000.0) << charge;
        const auto& t = bar->colorTransform();
        EXPECT_EQ(t.redMultiplier, 0);
        // Packs the three offsets back into one number for the comparison. For 0xFF9900 they are
        // 255, 153 and 0, which are the final channel values because the tint multiplies the
        // artwork's own colour by 0.
        EXPECT_EQ(
            (uint32_t(t.redOffset) << 16) | (uint32_t(t.greenOffset) << 8) | uint32_t(t.blueOffset),
            colour)
            << charge;
    }
}

TEST_F(MivTest, EveryFrameReachesThePartNowAtItsPathAfterPartsAreSwappedRenamedOrMoved) {
    auto pet = livePet();
    Kezmind::currentCharge = 30000;
    h.step();
    auto monitor = clipAt(*pet, "head.chargeMonitor");
    auto first = partOf(*pet, "head.chargeMonitor.chargeBar");
    EXPECT_DOUBLE_EQ(first->scaleY(), 0.3);
    // Each change of the tree between two frames; the charge changes too, so each frame's
    // scale shows which bar the frame reached.
    auto second = clipOf("spare", 1);
    // Each entry pairs a change with the bar the next frame should reach, null meaning neither.
    // First the path has no bar, then the spare takes the name, then the old bar is put in front
    // under the same name, then the two swap places. With two bars of one name, the one at the
    // lower index is reached.
    const std::vector<std::pair<std::function<void()>, std::shared_ptr<DisplayObject>>> changes = {
        {[&] {
             monitor->removeChild(first);
             monitor->addChild(second);
         },
         nullptr},
        {[&] { second->setName("chargeBar"); }, second},
        {[&] {
             first->setName("chargeBar");
             monitor->addChildAt(first, 0);
         },
         first},
        {[&] { monitor->swapChildren(first.get(), second.get()); }, second},
    };
    kez::Int charge = 30000;
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].first();
        // The charge runs 40000, 50000, 60000, 70000. The first value reaches no bar, so both keep
        // their scale; then the second bar goes to 0.5, the first to 0.6 and the second to 0.7.
        charge += 10000;
        Kezmind::currentCharge = charge;
        // Taken before the frame, so the bar that was not reached can be held to its old scale
        // instead of a fixed number.
        const double firstWas = first->scaleY(), secondWas = second->scaleY();
        h.step();
        const auto& reached = changes[i].second;
        EXPECT_DOUBLE_EQ(first->scaleY(), reached == first ? charge / 100000.0 : firstWas) << i;
        EXPECT_DOUBLE_EQ(second->scaleY(), reached == second ? charge / 100000.0 : secondWas) << i;
    }
}

TEST_F(MivTest, HeatReddensThePetAboveHalfAndDustShowsItsBuildUp) {
    auto pet = livePet();
    KezMain::maxHeat = 211;
    // Exactly half of the maximum of 211, which must still leave the clip untinted. The reddening
    // starts above half and reaches a strength of 0.2 at the full 211.
    Kezmind::currentHeatOutput = 105.5;
    Kezmind::dustBuildup = 37;
    h.step();
    EXPECT_TRUE(pet->mivElements()->colorTransform().isIdentity());
    EXPECT_DOUBLE_EQ(partOf(*pet, "body.dust")->alpha(), 0.37);
    Kezmind::currentHeatOutput = 211;
    h.step();
    const auto want = display::ColorTransform::tint(0xCC2200, 0.2);
    EXPECT_DOUBLE_EQ(pet->mivElements()->colorTransform().redMultiplier, want.redMultiplier);
    EXPECT_DOUBLE_EQ(pet->mivElements()->colorTransform().redOffset, want.redOffset);
    Kezmind::currentHeatOutput = 90;  // cooled down: the tint goes
    h.step();
    EXPECT_TRUE(pet->mivElements()->colorTransform().isIdentity());
}

TEST_F(MivTest, GazeStartsAtTwentyThenFollowsThePointerAndMoodSetsTheEyes) {
    auto pet = livePet();
    h.move(0, 0);  // the pointer far above the pet: the first frame still shows 20
    EXPECT_EQ(clipAt(*pet, "head.eyes")->currentFrame(), 20);
    h.step();
    EXPECT_EQ(clipAt(*pet, "head.eyes")->currentFrame(), 1);
    pet->Kez->eyeState = "smileEyes";
    h.step();
    EXPECT_EQ(clipAt(*pet, "head.eyes.eyeState")->currentFrameLabel(), "smileEyes");
    // A scripted sequence keeps its own eyes.
    KezMain::standAloneAnimation = true;
    pet->Kez->eyeState = "sleep";
    h.step();
    EXPECT_EQ(clipAt(*pet, "head.eyes.eyeState")->currentFrameLabel(), "smileEyes");
}

TEST_F(MivTest, SittingFollowsEntertainmentAndStimulation) {
    livePet();
    // Entertainment stays at 1 for both frames, so the change in stimulation from 50 to 48 is what
    // sits the pet down.
    BaseBrain::entertainment = 1;
    BaseBrain::mentalStimulation = 50;
    h.step();
    EXPECT_FALSE(KezMain::sitting);
    BaseBrain::mentalStimulation = 48;
    h.step();
    EXPECT_TRUE(KezMain::sitting);
}

// One frame of ageing: the stage and age in seconds to start from, then the stage and base age
// modifier expected afterwards. When next equals stage, no change is expected.
struct GrowthCase {
    const char* stage;
    double age;
    const char* next;
    double modifier;
};

TEST_F(MivTest, StagesMoveOnAtTheirThresholds) {
    // A threshold counts as reached at its exact second: a larva of 86399 stays, one of 86400
    // becomes young. The modifier follows the stage moved into, and rows that stay put or end in
    // death keep 1.
    const GrowthCase cases[] = {
        {"larva", 86399, "larva", 1},    {"larva", 86400, "young", 1.1},
        {"young", 259200, "adult", 1.2}, {"adult", 604800, "mature", 1.4},
        {"mature", 863999, "mature", 1}, {"mature", 2000000, "death", 1},
    };
    for (const auto& c : cases) {
        // Gives every case a fresh pet record, since the previous one left its stage, age and
        // entertainment in static fields.
        SetUp();
        KezMain::lifeStage = c.stage;
        // Kept away from 51, so the 51 expected after a stage change can only have been written by
        // that change.
        BaseBrain::entertainment = 20;
        auto pet = livePet(c.age);
        EXPECT_TRUE(KezMain::hasGrown);
        h.step();
        EXPECT_EQ(KezMain::lifeStage, c.next) << c.stage << " " << c.age;
        EXPECT_DOUBLE_EQ(pet->Kez->baseAgeModifier, c.modifier) << c.stage;
        EXPECT_EQ(KezMain::currentAge, c.age);
        if (std::string(c.next) != c.stage) {
            EXPECT_FALSE(KezMain::hasGrown);
            EXPECT_EQ(BaseBrain::entertainment, 51);
        }
        if (std::string(c.next) == "death") {
            EXPECT_EQ(Kezmind::deathAnimation, "oldAge");
            EXPECT_EQ(Kezmind::myLifeStage, "larva");  // never set to "death"
        }
        holder->removeChildren();
    }
}

TEST_F(MivTest, APetPastTwoThresholdsMovesOnOneStagePerFrame) {
    // 300000 seconds is past both 86400 and 259200 but short of 604800. Two frames therefore move
    // the pet to young and then adult, and the third has nothing left to do.
    auto pet = livePet(300000);  // a larva kept paused past the young threshold too
    h.step();
    EXPECT_EQ(KezMain::lifeStage, "young");
    h.step();
    EXPECT_EQ(KezMain::lifeStage, "adult");
    h.step();
    EXPECT_EQ(KezMain::lifeStage, "adult");
}

TEST_F(MivTest, AGrowthSegmentEndingInItsOwnFrameScriptHandsOverToTheNextStage) {
    auto pet = livePet(86400);
    auto old = stageClip(*pet);
    std::weak_ptr<MovieClip> oldClip = old;
    // The end of the growth segment, as the stage clips call it: two parents up.
    old->addFrameScript(5, [raw = old.get()] {
        raw->stop();
        // The clip's parent is the kind wrapper and the wrapper's parent is the pet. This call
        // replaces the very clip whose script is running, so the display has to survive its body
        // being swapped in the middle of a frame.
        dynamic_cast<Miv*>(raw->parentRaw()->parentRaw())->configureMIV();
    });
    // Drops the test's own reference, so that the weak pointer expires once the display lets go of
    // the old body.
    old = nullptr;
    h.step(6);
    EXPECT_EQ(KezMain::lifeStage, "young");
    EXPECT_EQ(pet->mivLifeStage, "SVSynthMIV_young");
    EXPECT_EQ(stageClip(*pet)->stageName, "young");
    EXPECT_TRUE(KezMain::hasGrown);
    // One child at each level shows that the new body took the old one's place and was not stacked
    // on top of it.
    EXPECT_EQ(pet->standardVariant->numChildren(), 1);
    EXPECT_EQ(pet->numChildren(), 1);
    EXPECT_TRUE(oldClip.expired());
}

TEST_F(MivTest, InStasisNothingRunsNotEvenGrowth) {
    // An age of 90000 is already past the 86400 threshold, so growth is due from the first frame
    // and the pause alone holds it back.
    auto pet = livePet(90000);
    KezMain::gamePaused = true;
    Kezmind::currentCharge = 5000;
    h.move(240, 790);
    h.step(3);
    EXPECT_EQ(KezMain::lifeStage, "larva");
    EXPECT_EQ(clipAt(*pet, "head.eyes")->currentFrame(), 1);  // never sent anywhere
    // A charge of 5000 would have set the scale to 0.05; the 1 is the clip's untouched default.
    EXPECT_DOUBLE_EQ(partOf(*pet, "head.chargeMonitor.chargeBar")->scaleY(), 1);
    KezMain::gamePaused = false;
    h.step();
    EXPECT_EQ(KezMain::lifeStage, "young");
}

TEST_F(MivTest, DeathClosesTheMenusOnEveryFrameAndFreezesTheAge) {
    auto pet = livePet(900000);
    // Set after the pet is built, so the body on screen is still the larva clip while the age
    // check treats the pet as mature.
    KezMain::lifeStage = "mature";
    Kezmind::dustBuildup = 50;
    int toggles = 0;
    screen->addEventListener("toggleMenuIcons", std::weak_ptr<void>(screen),
                             [&](display::Event&) { ++toggles; });
    h.step();  // the old-age check
    EXPECT_EQ(KezMain::lifeStage, "death");
    // Raised only after the frame that declared the death, so the next frame is the one that must
    // clear them. The counts of 1 below also show that the declaring frame itself closes nothing.
    KezMain::chargingMode = true;
    KezMain::sitting = true;
    h.step();
    EXPECT_TRUE(screen->menusVisible);
    EXPECT_EQ(screen->igmCleans, 1);
    EXPECT_EQ(screen->topCleans, 1);
    EXPECT_EQ(screen->listenerDrops, 1);
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(KezMain::chargingMode);
    EXPECT_FALSE(KezMain::sitting);
    EXPECT_FALSE(Kezmind::timeOfDeath.empty());
    EXPECT_FALSE(partOf(*pet, "body.dust")->visible());
    // Dead of an empty charge: the same branch, every frame.
    Kezmind::hasCharge = false;
    h.step(2);
    // One closing from before plus one for each of the two frames just stepped: the work is
    // repeated on every frame of a dead pet, not done once.
    EXPECT_EQ(screen->igmCleans, 3);
    EXPECT_EQ(toggles, 3);
}

TEST_F(MivTest, ShakingWincesSwaysAndPopsAtTheHundredthStep) {
    auto pet = livePet();
    auto clip = pet->mivElements();
    const double home = clip->x();
    // Each advance of 50 ms lets the shake timer count one step. No frame is stepped, so what
    // changes here comes from the timer and not from the per-frame update.
    const auto shake = [&](int steps) {
        h.press(170, 355);
        for (int i = 0; i < steps; ++i) h.advanceClockOnly(50);
    };
    // One step short of the pop, so the release below finds a pet that is still alive.
    shake(99);
    EXPECT_EQ(pet->jiggleTime, 99);
    EXPECT_EQ(clipAt(*pet, "head.eyes.eyeState")->currentFrameLabel(), "wince");
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->x(), home + 8);  // an odd number of steps rests 8 to the right
    EXPECT_EQ(BaseBrain::entertainment, 51);
    EXPECT_GE(services.vibration->pulses.size(), 99u);
    h.release(170, 355);
    EXPECT_EQ(pet->jiggleTime, 0);
    EXPECT_TRUE(Kezmind::MIVisCharged());
    EXPECT_TRUE(clip->isPlaying());

    shake(1);  // the next press counts from 0 and first moves the clip back
    EXPECT_EQ(pet->jiggleTime, 1);
    EXPECT_EQ(clip->x(), home);
    // No new press is needed: the hold begun above already counted 1, and 99 more steps bring it
    // to 100.
    for (int i = 0; i < 99; ++i) h.advanceClockOnly(50);
    EXPECT_TRUE(KezMain::MIVPopped);
    EXPECT_EQ(Kezmind::deathAnimation, "popped");
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_EQ(Kezmind::currentCharge, 0);
    EXPECT_EQ(pet->jiggleTime, 0);
    EXPECT_FALSE(pet->jiggleTimer->running());
    EXPECT_EQ(clip->x(), home);  // the popping step does not sway
    // A dead pet no longer shakes: a press only clears the sitting flag.
    KezMain::sitting = true;
    shake(5);
    EXPECT_EQ(pet->jiggleTime, 0);
}

TEST_F(MivTest, PressesWhileChargingOrInASequenceOnlyClearSitting) {
    auto pet = livePet();
    // Each round sets exactly one of the two flags, so charging and a scripted sequence are each
    // shown to block shaking on their own. The 200 ms hold would otherwise count four steps.
    for (bool charging : {true, false}) {
        KezMain::chargingMode = charging;
        KezMain::standAloneAnimation = !charging;
        KezMain::sitting = true;
        h.press(170, 355);
        h.advanceClockOnly(200);
        EXPECT_FALSE(KezMain::sitting);
        EXPECT_EQ(pet->jiggleTime, 0);
        h.release(170, 355);
    }
}

TEST_F(MivTest, EyesTakeTheWornColour) {
    auto pet = livePet();
    const std::pair<std::string, uint32_t> cases[] = {{"Unmodified", 0x33ACCD},
                                                      {"CosmeticEyeColour009", 0xFFFFFF}};
    for (const auto& [ref, rgb] : cases) {
        const auto& refs = KezMain::eyeColoursRefArray;
        // The two arrays run in parallel: the position of the name in the first is the index of
        // its colour in the second. The name has to be present, as a failed search would give an
        // index one past the end.
        const auto at = std::find(refs.begin(), refs.end(), ref) - refs.begin();
        KezMain::eyeColour = KezMain::eyeColours[static_cast<size_t>(at)];
        pet->tintEyes();
        const auto& t = partOf(*pet, "head.eyes.eyeState.eyeInstance")->colorTransform();
        EXPECT_EQ(t.blueMultiplier, 0);
        EXPECT_EQ(
            (uint32_t(t.redOffset) << 16) | (uint32_t(t.greenOffset) << 8) | uint32_t(t.blueOffset),
            rgb)
            << ref;
    }
}

TEST_F(MivTest, AnAdultsBodyColourReachesBodyHandsAndLegsButNotTheWings) {
    KezMain::lifeStage = "adult";
    auto pet = livePet();
    auto heart = clipOf("heart", 10);
    clipAt(*pet, "body.mod")->addChild(heart);
    heart->play();
    KezMain::bodyColour = "ItemB";
    // Set to an item on purpose: the wing layers staying on frame 1 then means that they were
    // skipped, not that there was nothing to apply.
    KezMain::wingColour = "ItemA";
    KezMain::headColour = "ItemA";
    pet->updateCosmetics();
    for (const char* p :
         {"body.tint", "hands.lHand.tint", "hands.rHand.tint", "legs.lLeg.tint", "legs.rLeg.tint"})
        EXPECT_EQ(clipAt(*pet, p)->currentFrameLabel(), "ItemB") << p;
    EXPECT_EQ(clipAt(*pet, "head.tint")->currentFrameLabel(), "ItemA");
    EXPECT_EQ(clipAt(*pet, "lWing.wingInner.tint")->currentFrame(), 1);
    EXPECT_EQ(clipAt(*pet, "tailFin.tint")->currentFrame(), 1);
    EXPECT_FALSE(heart->isPlaying());  // a layer's own animations stop first
}

TEST_F(MivTest, CosmeticsOnlyRefreshTheNubsBetweenAStageChangeAndTheNewBodyOrAtDeath) {
    auto pet = livePet();
    // The two stages reach the same result for different reasons: "young" runs with hasGrown
    // clear, as between two bodies, while "death" runs with it set and is held back by the stage
    // itself.
    for (const char* stage : {"young", "death"}) {
        KezMain::lifeStage = stage;
        KezMain::hasGrown = std::string(stage) == "death";
        KezMain::bodyColour = "ItemA";
        Kezmind::headNubsOn = false;
        pet->updateCosmetics();
        EXPECT_EQ(clipAt(*pet, "body.tint")->currentFrame(), 1) << stage;
        EXPECT_FALSE(partOf(*pet, "head.headNubs")->visible()) << stage;
        // Brings the nubs back into view, so the next round has to hide them again itself.
        Kezmind::headNubsOn = true;
        pet->updateNubVisibility();
    }
}

TEST_F(MivTest, OldAgeFlickerHidesTheLayersAndBaresTheInnerWings) {
    KezMain::lifeStage = "mature";
    auto pet = livePet();
    auto inner = clipAt(*pet, "lWing.wingInner");
    KezMain::wingMod = "ItemA";
    pet->deRezCosmetics(true, "mature");
    EXPECT_EQ(inner->currentFrameLabel(), "hide");
    // The flag alternates and the last call, with i at 20, passes false, so the layers end hidden.
    // Together with the call above this makes 22, and somewhere along the way the inner wings turn
    // from "hide" to "show".
    for (int i = 0; i < 21; ++i) pet->deRezCosmetics(i % 2 == 1, "mature");
    EXPECT_EQ(inner->currentFrameLabel(), "show");
    EXPECT_EQ(clipAt(*pet, "rWing.wingInner")->currentFrameLabel(), "show");
    for (const char* p : {"head.tint", "body.mod", "head.eyeMod", "legs.rLeg.mod", "halo.mod",
                          "rWing.wingInner.tint"})
        EXPECT_FALSE(partOf(*pet, p)->visible()) << p;
    EXPECT_TRUE(partOf(*pet, "head.headNubs")->visible());

    // Without a wing modification only the visibility changes.
    KezMain::wingMod = "Unmodified";
    inner->gotoAndStop("hide");
    pet->deRezCosmetics(false, "mature");
    EXPECT_EQ(inner->currentFrameLabel(), "hide");
    // The layers are hidden at this point and the call asks for them to be shown, so their staying
    // hidden proves that the unknown stage name was ignored.
    pet->deRezCosmetics(true, "egg");  // not a stage: nothing
    EXPECT_FALSE(partOf(*pet, "head.tint")->visible());
}

TEST_F(MivTest, TheHuskIsALifelessBodyDressedFromTheSlots) {
    // Zero is below any valid nub type, so the range check further down can pass only if building
    // the husk drew new ones.
    KezMain::nubTypes = {0, 0, 0};
    KezMain::bodyMod = "ItemA";
    KezMain::headColour = "ItemB";
    auto husk = std::make_shared<Miv>("", 0, 0, std::nullopt, true);
    holder->addChild(husk);
    EXPECT_EQ(husk->x(), 61);
    EXPECT_EQ(husk->y(), 589);
    EXPECT_DOUBLE_EQ(husk->scaleX(), 0.4);
    const auto& counts = KezMain::headNubCountPerType[4];
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_GE(KezMain::nubTypes[i], 1);
        EXPECT_LE(KezMain::nubTypes[i], counts[i]);
    }
    EXPECT_FALSE(husk->Kez->internalMIVTimer);  // never given life
    EXPECT_TRUE(PlayerInfo::mivNames.empty());
    EXPECT_TRUE(KezMain::newGame);
    // Activation sets the nub frames, clears the dust and stops the body; the cosmetics are
    // checked after configureHusk, which puts on the items from the slots.
    husk->activateHusk();
    EXPECT_EQ(clipAt(*husk, "head.headNubs.headNubSlot1")->currentFrame(), KezMain::nubTypes[0]);
    EXPECT_EQ(partOf(*husk, "body.dust")->alpha(), 0);
    EXPECT_FALSE(husk->mivElements()->isPlaying());
    h.step(3);
    EXPECT_TRUE(clipAt(*husk, "head.babyBlink")->isPlaying());
    EXPECT_EQ(clipAt(*husk, "head.eyes")->currentFrame(), 1);  // no per-frame work
    husk->configureHusk();
    EXPECT_EQ(clipAt(*husk, "body.mod")->currentFrameLabel(), "ItemA");
    for (const char* p : {"head.tint", "head.chargePanel.tint", "head.headNubs.headNubSlot1.tint"})
        EXPECT_EQ(clipAt(*husk, p)->currentFrameLabel(), "ItemB") << p;
    h.press(140, 640);
    // Half a second would be ten shake steps for a live pet; the husk counts none.
    h.advanceClockOnly(500);
    EXPECT_EQ(husk->jiggleTime, 0);
}

// A fresh process starts the C library's generator at the same place every time; the game's
// own starts from the system's entropy, so a new pet's nubs differ from launch to launch.
TEST_F(MivTest, EachLaunchDrawsItsOwnNubsAndASeededRunRepeatsThem) {
    const auto& counts = KezMain::headNubCountPerType[4];
    auto draw = [&] {
        Miv::configureMIVNubs(4);
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_GE(KezMain::nubTypes[i], 1);
            EXPECT_LE(KezMain::nubTypes[i], counts[i]);
        }
        // The lambda returns a copy, so each result keeps its values when the next draw overwrites
        // the static field.
        return KezMain::nubTypes;
    };
    std::set<std::vector<kez::Number>> launches;
    for (int i = 0; i < 6; ++i) {
        // Puts the C library's generator back to the same start in every round. If the nubs were
        // drawn from it, all six rounds would give the same set.
        std::srand(1);
        GameRandom::seedFromDevice();
        launches.insert(draw());
    }
    // Equal draws collapse into one entry, so a size above 1 needs just two of the six to differ;
    // asking for six different ones could fail by chance.
    EXPECT_GT(launches.size(), 1u);

    GameRandom::seed(7);
    // The two draws run from left to right, so first and second are consecutive results of one
    // seed. Reseeding with 7 must replay them in that order.
    const auto first = draw(), second = draw();
    GameRandom::seed(7);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(draw(), second);
}

TEST_F(MivTest, RemovalDropsTheListeners) {
    // Old enough to grow on the next frame, so staying a larva after removal shows that the frame
    // listener is gone; the press that follows checks the shaking in the same way.
    auto pet = livePet(90000);
    pet->removeThis();
    h.step();
    EXPECT_EQ(KezMain::lifeStage, "larva");
    h.press(170, 355);
    h.advanceClockOnly(200);
    EXPECT_EQ(pet->jiggleTime, 0);
}

}  // namespace
