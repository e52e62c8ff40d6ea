/*
 * Runs a pet's life from one timer: each tick measures the whole seconds since the last one and
 * applies them to power drain, wear, life-span credit and mood, then checks the outfit bonuses.
 * updateSystemStats turns fitted parts and installed programs into the baseline figures those
 * steps start from, while charge and corrode act between ticks. Much of the state is static and so
 * shared by all instances, which is why resetStatics has to run before a new pet starts. Once
 * hasCharge is false a tick returns at once, so the figures and the cause of death stay as they
 * were.
 */
#include "controllers/Kezmind.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "AllGameText.h"
#include "BaseBrain.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "display/DisplayObjectContainer.h"
#include "display/Timer.h"
#include "storeItems/Consumable.h"
#include "storeItems/WorkshopInventoryItem.h"

using kez::Int;
using kez::Number;

namespace {

const std::string STOCK = "Stock";
const std::string UNMODIFIED = "Unmodified";
// The percentages and caps below use this constant, so changing the static maxCharge alone does
// not move the limit.
constexpr Number MAX_CHARGE = 100000;
// The heat that counts as 100 percent, and the ceiling wearAndTear puts on paste-driven heat.
constexpr Number HEAT_SCALE = 211;

// A whole number as text; no value from a bad save can make this misbehave.
void appendWhole(std::string& text, Number v) {
    // The largest double has 309 digits before the point, so 400 bytes hold it and a sign. Should
    // the conversion still fail, nothing is appended.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    text.append(buf, res.ec == std::errc{} ? res.ptr : buf);
}

std::string wholeText(Number v) {
    std::string text;
    appendWhole(text, v);
    return text;
}

bool holds(const kez::RefList& list, const std::string& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

// A fixed entry of a list that may be shorter than it should be: a missing one never matches.
bool entryIs(const kez::RefList& list, size_t index, const std::string& ref) {
    return index < list.size() && list[index] == ref;
}

// Heat, power, space, speed and memory of a part or program; nothing for a reference that no
// part or program answers to.
std::optional<std::array<Number, 5>> statsOf(const std::string& ref) {
    const auto item = ItemsForCompiler::createWorkshopItem(ref);
    if (!item) return std::nullopt;
    const ItemStats& stats = item->getStats();
    // Fewer than five figures counts as unknown too, so callers may index all five without a
    // check.
    if (!stats || stats->size() < 5) return std::nullopt;
    return std::array<Number, 5>{(*stats)[0], (*stats)[1], (*stats)[2], (*stats)[3], (*stats)[4]};
}

// Known means having a full set of stats, not merely that an item can be created from the
// reference.
bool isKnownItem(const std::string& ref) {
    return statsOf(ref).has_value();
}

// The drives the player owns, at 2, 0, 2 of the workshop inventory (none while it is unbuilt).
bool ownsDrive(const std::string& ref) {
    const auto& inv = KezMain::workshopInventory;
    // Tested from the outside in, as each index is valid only once the test before it has passed.
    if (inv.size() <= 2 || inv[2].empty() || inv[2][0].size() <= 2 || !inv[2][0][2]) return false;
    return holds(*inv[2][0][2], ref);
}

}  // namespace

// ---- Static state at process start ----

kez::Date Kezmind::creationTime;
Int Kezmind::maxCharge = 100000;
Number Kezmind::timeOfPreviousTick = 0;
std::string Kezmind::myLifeStage = "larva";
bool Kezmind::hasCharge = true;
std::string Kezmind::deathAnimation = "oldAge";
std::string Kezmind::timeOfDeath;
bool Kezmind::beingPlayedWith = true;
// Half of 100000, the same share resetStatics works out as maxCharge / 2.
Int Kezmind::currentCharge = 50000;
Int Kezmind::maxChargeX = 100000;
bool Kezmind::readyToRecharge = false;
bool Kezmind::usingRechargableBattery = false;
std::string Kezmind::currentRechargeableBAttery;
Int Kezmind::originalBatteryCharges = 0;
Int Kezmind::chargesLeft = 0;
// Units charge() takes off a rechargeable battery for each recharge already used.
Number Kezmind::diminishing = 0;
Number Kezmind::dustLevel = 0;
// Grows by dustLevel for each second up to a cap; two thirds of it is added to the power drawn per
// second.
Number Kezmind::dustBuildup = 0;
Number Kezmind::thermalPasteQuality = 100;
// Works as a percentage in charge(): at 20, a battery gives 80 units of every 100.
Number Kezmind::drawerCorrosion = 0;
Number Kezmind::corruption = 0;
// Seconds the pet survives with no thermal paste left; wearAndTear refills it while there is some.
Int Kezmind::burnupCoundown = 20;
Number Kezmind::currentBaselineHeatOutput = 0;
Number Kezmind::currentHeatOutput = 0;
Number Kezmind::currentBaselinePowerDraw = 0;
Number Kezmind::currentConsumptionRate = 0;
Number Kezmind::baseHealthModifier = 0;
// Banked life-span credit in seconds, which getBaseAge weights by life stage.
Number Kezmind::lifeExpectBonus = 0;
std::string Kezmind::currentBatteryCaddy = "Stock";
std::string Kezmind::currentDrawer = "Stock";
std::string Kezmind::currentBrain = "Stock";
std::string Kezmind::currentComms = "Stock";
std::string Kezmind::currentMem = "Stock";
std::string Kezmind::currentCore = "Stock";
std::string Kezmind::currentHeatsink = "Stock";
std::string Kezmind::currentCPUFan = "Stock";
std::string Kezmind::currentSYSTEMFan = "Stock";
std::string Kezmind::currentHdd = "Stock";
std::string Kezmind::currentPower = "Stock";
// Ten slots in the fixed order updateSystemStats writes: index 8 is the drive and index 9 the
// power part, and both are read by position.
kez::RefList Kezmind::tempArrayForUpdatingSystemStats;
Number Kezmind::currentHardDriveUsage = 0;
Number Kezmind::currentCoreSpeed = 0;
Number Kezmind::currentMemory = 0;
Number Kezmind::freeSpace = 0;
Number Kezmind::fragmentation = 0;
Number Kezmind::tempFiles = 0;
Int Kezmind::undeletedRegEntries = 0;
Int Kezmind::dryJoints = 0;
// Starting both care counters at 1 gives getCareLevel a divisor above zero and puts a new pet at
// 50, which is careLevel03.
Number Kezmind::positiveCareLevel = 1;
Number Kezmind::negativeCareLevel = 1;
kez::RefList Kezmind::currentCosmeticsArrayLarva;
kez::RefList Kezmind::currentCosmeticsArrayYoung;
kez::RefList Kezmind::currentCosmeticsArrayAdult;
kez::RefList Kezmind::currentCosmeticsArrayMature;
bool Kezmind::headNubsOn = true;
bool Kezmind::haveDanced = false;
bool Kezmind::equippedForDancing = false;
Int Kezmind::redanceEvery30Seconds = 30;

// Each static defined above has its line here; a new one needs one too, or its value carries over
// from the previous pet. Instance members such as the modifiers and the name are not touched, as
// giveLife sets those.
void Kezmind::resetStatics() {
    creationTime.reset();
    maxCharge = kez::toInt(MAX_CHARGE);
    timeOfPreviousTick = 0;
    myLifeStage = KezMain::STARTING_LIFE_STAGE;
    hasCharge = true;
    deathAnimation = KezMain::BASIC_DEATH_TYPE;
    // freezeAgeText writes only into an empty text, so an old one left here would be shown as the
    // new pet's age at death.
    timeOfDeath.clear();
    beingPlayedWith = true;
    // The limit is set earlier in this method because this line and the half charge are derived
    // from it.
    maxChargeX = maxCharge;
    currentCharge = maxCharge / 2;
    readyToRecharge = false;
    usingRechargableBattery = false;
    currentRechargeableBAttery.clear();
    originalBatteryCharges = 0;
    chargesLeft = 0;
    diminishing = 0;
    dustLevel = dustBuildup = 0;
    thermalPasteQuality = KezMain::TOPLINE_OTHER_STATS;
    drawerCorrosion = corruption = 0;
    burnupCoundown = static_cast<Int>(KezMain::MIV_BURNUP_COUNTDOWN);
    currentBaselineHeatOutput = currentHeatOutput = 0;
    currentBaselinePowerDraw = currentConsumptionRate = 0;
    baseHealthModifier = lifeExpectBonus = 0;
    for (std::string* slot : {&currentBatteryCaddy, &currentDrawer, &currentBrain, &currentComms,
                              &currentMem, &currentCore, &currentHeatsink, &currentCPUFan,
                              &currentSYSTEMFan, &currentHdd, &currentPower})
        *slot = STOCK;
    tempArrayForUpdatingSystemStats.clear();
    currentHardDriveUsage = currentCoreSpeed = currentMemory = freeSpace = 0;
    fragmentation = tempFiles = 0;
    undeletedRegEntries = dryJoints = 0;
    positiveCareLevel = negativeCareLevel = 1;
    currentCosmeticsArrayLarva.clear();
    currentCosmeticsArrayYoung.clear();
    currentCosmeticsArrayAdult.clear();
    currentCosmeticsArrayMature.clear();
    headNubsOn = true;
    haveDanced = equippedForDancing = false;
    redanceEvery30Seconds = static_cast<Int>(KezMain::DANCE_DELAY);
}

// ---- Construction and creation ----

Kezmind::Kezmind()
    : colourLikes{
          {"Yellow",
           {"CosmeticBodyColour001", "CosmeticHeadColour001", "CosmeticHaloColour001",
            "CosmeticWingColour001", "CosmeticBodyColour001"}},
          {"Blue",
           {"CosmeticBodyColour002", "CosmeticHeadColour002", "CosmeticHaloColour002",
            "CosmeticWingColour002", "CosmeticBodyColour002"}},
          {"Red",
           {"CosmeticBodyColour003", "CosmeticHeadColour003", "CosmeticHaloColour003",
            "CosmeticWingColour003", "CosmeticBodyColour003"}},
          {"Green",
           {"CosmeticBodyColour004", "CosmeticHeadColour004", "CosmeticHaloColour004",
            "CosmeticWingColour004", "CosmeticBodyColour004"}},
          {"Purple",
           {"CosmeticBodyColour005", "CosmeticHeadColour005", "CosmeticHaloColour005",
            "CosmeticWingColour005", "CosmeticBodyColour005"}},
          {"Orange",
           {"CosmeticBodyColour006", "CosmeticHeadColour006", "CosmeticHaloColour006",
            "CosmeticWingColour006", "CosmeticBodyColour006"}},
          {"Cyan",
           {"CosmeticBodyColour007", "CosmeticHeadColour007", "CosmeticHaloColour007",
            "CosmeticWingColour007", "CosmeticBodyColour007"}},
          {"Pink",
           {"CosmeticBodyColour008", "CosmeticHeadColour008", "CosmeticHaloColour008",
            "CosmeticWingColour008", "CosmeticBodyColour008"}},
          {"Black",
           {"CosmeticBodyColour011", "CosmeticHeadColour011", "CosmeticHaloColour011",
            "CosmeticWingColour011", "CosmeticBodyColour011"}},
      },
      eyeState(KezMain::START_MIV_EYES),
      prematureDeathAnimtionTypes(KezMain::MIV_DEATH_ANIM_TYPES),
      topLevelUpgrades(KezMain::TOP_LEVEL_UPGRADES) {}

Kezmind::~Kezmind() = default;

// Fills in the instance figures and resets the baselines to those of a pet without parts;
// updateSystemStats has to run afterwards for fitted parts to count. A name that is too long
// throws from setName near the end, when the other figures are already set but no new brain has
// been made.
void Kezmind::giveLife(const std::string& name, int duruSelection, int favColour,
                       kez::Date creation) {
    creationTime = creation;
    // With a creation time in the past, the first tick's gap runs from that moment, and all the
    // time since is charged to the pet unless the mark is set again first.
    timeOfPreviousTick = creation.value_or(display::clock().nowMs());

    // Selections 1, 2 and 3 each raise one modifier to 1.2; another number leaves all three at 1.
    // Power is divided by its modifier later, so a draw of 60 becomes 50.
    baseSpeedModifier = 1 + (duruSelection == 1 ? 0.2 : 0);
    baseSpaceModifier = 1 + (duruSelection == 2 ? 0.2 : 0);
    basePowerModifier = 1 + (duruSelection == 3 ? 0.2 : 0);
    baseAgeModifier = 1;
    baseHeatModifier = 1;

    baseHealthModifier = 0;
    currentBaselineHeatOutput = currentHeatOutput = KezMain::BASELINE_HEAT_LEVEL;
    currentConsumptionRate = currentBaselinePowerDraw = KezMain::BASELINE_POWER_DRAW;

    larvaLifeExpect = KezMain::LARVA_BASE_AGE_IN_SECONDS;
    youngLifeExpect = KezMain::YOUNG_BASE_AGE_IN_SECONDS;
    adultLifeExpect = KezMain::ADULT_BASE_AGE_IN_SECONDS;
    matureLifeExpect = KezMain::MATURE_BASE_AGE_IN_SECONDS;

    // The colour comes from the saved game; one it does not know means the first colour.
    const bool known = favColour >= 0 && static_cast<size_t>(favColour) < colourLikes.size();
    favouriteColour = colourLikes[known ? static_cast<size_t>(favColour) : 0];

    setName(name);
    activateBaseBrain();
}

// Each call makes a new brain, so calling it again drops the mood the old one had built up.
void Kezmind::activateBaseBrain() {
    baseBrain = std::make_shared<BaseBrain>();
}

void Kezmind::setName(const std::string& name) {
    // Characters, not bytes: a UTF-8 continuation byte does not start a character.
    size_t characters = 0;
    // The letter é is the two bytes C3 A9 in UTF-8; A9 masked with C0 gives 80, so only the first
    // byte is counted.
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++characters;
    if (characters > static_cast<size_t>(KezMain::MAX_NAME_LENGTH)) throw NameTooLong();
    // An empty name is no error: the pet keeps the name it had.
    if (name.empty()) return;
    name_ = name;
}

std::string Kezmind::getName() const {
    return name_;
}

// Stores the value as given, without a range check, and leaves hasCharge alone; the next
// consumption brings it back to the limit.
void Kezmind::externallySetCharge(Int charge) {
    currentCharge = charge;
}

void Kezmind::externallySetChargeStatus(bool alive) {
    // Has to come before the flag changes, as freezeAgeText does nothing once hasCharge is false.
    if (!alive) freezeAgeText();
    hasCharge = alive;
}

// ---- Age and charge ----

Number Kezmind::getAge() {
    // The age is in milliseconds of wall-clock time. Nothing is taken off here for pauses, unlike
    // in the tick.
    if (!creationTime) return 0;
    return display::clock().nowMs() - *creationTime;
}

std::string Kezmind::getAgeInTimeCode() {
    // After death the age stands still at the text stored by freezeAgeText.
    if (!hasCharge) return timeOfDeath;
    struct Unit {
        Number ms;
        const char* word;
    };
    static constexpr Unit units[] = {{604800000, "Week"},
                                     {86400000, "Day"},
                                     {3600000, "Hour"},
                                     {60000, "Minute"},
                                     {1000, "Second"}};
    // Each unit takes its whole count and passes on the rest, and zero counts are written too:
    // 90061000 ms reads "0 Weeks 1 Day 1 Hour 1 Minute 1 Second".
    Number left = getAge();
    std::string text;
    text.reserve(64);
    for (const Unit& u : units) {
        const Number count = std::floor(left / u.ms);
        left -= count * u.ms;
        if (!text.empty()) text += ' ';
        appendWhole(text, count);
        text += ' ';
        text += u.word;
        if (count != 1) text += 's';
    }
    return text;
}

Number Kezmind::getChargePercentage(bool percent) {
    // MAX_CHARGE is a floating-point constant, so this is no integer division: a charge of 50000
    // gives 0.5, or 50 as a percentage.
    const Number fraction = currentCharge / MAX_CHARGE;
    return percent ? kez::roundHalfUp(fraction * 100) : fraction;
}

bool Kezmind::MIVisCharged() {
    return hasCharge;
}

// Every death keeps the age it was reached at, whichever rule ended the life.
void Kezmind::freezeAgeText() {
    // The pet must still count as alive here, because getAgeInTimeCode would otherwise hand back
    // the empty timeOfDeath. The emptiness test lets the first death text stand.
    if (hasCharge && timeOfDeath.empty() && creationTime) timeOfDeath = getAgeInTimeCode();
}

// ---- The tick ----

// A death found by the tick. A pet dies once: one that died earlier in this tick, or is
// already in its old-age death, keeps the cause it has.
void Kezmind::die(const char* kind) {
    if (!hasCharge || KezMain::lifeStage == "death") return;
    // stopMIVTimers freezes the text as well, but by then hasCharge is false and that call does
    // nothing, so it has to happen here.
    freezeAgeText();
    hasCharge = false;
    deathAnimation = kind;
    stopMIVTimers();
}

// Call this only once a shared_ptr owns the pet. From the constructor the weak owner would be
// empty, and the timer would start with no listener.
void Kezmind::addMIVTimers() {
    internalMIVTimer = std::make_shared<display::Timer>(KezMain::MIV_HEARTBEAT, 0);
    // Through a weak owner, so a pet torn down never hears a late tick.
    if (auto self = weak_from_this().lock())
        internalMIVTimer->addEventListener(display::TimerEvent::TIMER, self,
                                           &Kezmind::internalTaskManager);
    internalMIVTimer->start();
}

// This ends the life, it does not pause it: hasCharge goes false and later ticks return at once.
// KezMain::gamePaused is the way to hold a living pet. The death animation is left as it was.
void Kezmind::stopMIVTimers() {
    freezeAgeText();
    hasCharge = false;
    if (internalMIVTimer) internalMIVTimer->stop();
}

void Kezmind::removeListeners() {
    // In a destructor this lock fails and nothing is removed, so call it while a shared_ptr still
    // owns the pet.
    auto self = weak_from_this().lock();
    if (internalMIVTimer && self)
        internalMIVTimer->removeEventListener(display::TimerEvent::TIMER, self,
                                              &Kezmind::internalTaskManager);
}

void Kezmind::internalTaskManager(display::Event&) {
    internalTaskManager();
}

void Kezmind::internalTaskManager() {
    // A pet that has died lives no more ticks: its cause of death and its figures stay.
    if (!hasCharge) return;
    if (KezMain::gamePaused) {
        // Time in the stasis pod is never charged to the pet.
        timeOfPreviousTick = display::clock().nowMs();
        return;
    }
    // The gap comes first because the steps after it multiply by it. consumption drains at the
    // rate the previous tick left, wearAndTear then sets the rate for the next one, and lifespan
    // reads the charge and heat just worked out. The bonuses come last, since wearAndTear would
    // overwrite a halved rate. A death in one step does not skip the others.
    tickGap = howLongSinceLastTick();
    consumption();
    wearAndTear();
    lifespan();
    emote();
    checkForSuperBonuses();
}

Number Kezmind::howLongSinceLastTick() {
    const Number now = display::clock().nowMs();
    // Whole seconds only: 1400 ms counts as 1 and 400 ms as 0. The test below is written as a
    // negation because NaN fails every greater-than test and so becomes 0 as well.
    Number gap = kez::roundHalfUp((now - timeOfPreviousTick) / 1000);
    // A wall clock set back must neither feed nor wear the pet, nor a time that is no time.
    if (!(gap > 0) || !std::isfinite(gap)) gap = 0;
    // Set even when the gap was refused, so after a clock change counting goes on from the new
    // time.
    timeOfPreviousTick = now;
    return gap;
}

void Kezmind::consumption() {
    const Number g = tickGap;
    // The whole gap is drained in one go: 50000 at a rate of 10 over 60 seconds leaves 49400.
    // After a long absence a single tick can therefore empty the battery.
    const Number left = currentCharge - currentConsumptionRate * g;
    if (left <= 0) {
        currentCharge = 0;
        die("noCharge");
    } else {
        // Power-saving parts can make the drain negative; a battery never holds more than full.
        currentCharge = kez::toInt(std::min(left, MAX_CHARGE));
    }
    // Arms the bonus charge() pays for a full battery; exactly 50 percent is not low enough.
    if (currentCharge / MAX_CHARGE * 100 < 50) KezMain::eligibleForChargeBonus = true;
}

void Kezmind::wearAndTear() {
    const Number g = tickGap;
    // A baseline heat of 75 makes dust and paste wear 1.5 times as fast. Below 50 the factor stays
    // at 1, so cool parts do not slow the wear.
    heatMultiplier = currentBaselineHeatOutput / 50;
    if (heatMultiplier < 1) heatMultiplier = 1;

    dustLevel += KezMain::BASELINE_DUST_INCREASE * heatMultiplier;
    // The cap on the next line also limits the extra power dust can cost, to MAX_POTENTIAL_DUST /
    // 1.5.
    dustBuildup += dustLevel * g;
    if (dustBuildup > KezMain::MAX_POTENTIAL_DUST) dustBuildup = KezMain::MAX_POTENTIAL_DUST;

    // A rate per second: the next consumption multiplies it by its own gap, so the gap of this
    // tick must not be in it too.
    currentConsumptionRate = currentBaselinePowerDraw + dustBuildup / 1.5;

    thermalPasteQuality -= KezMain::THERMAL_PASTE_DECAY_RATE * heatMultiplier * g;
    // currentHeatOutput is still the value from before this tick, as it is set further down. 85
    // percent of 211 is 179.35, so a heat of 180 costs one extra point of paste.
    if (currentHeatOutput / HEAT_SCALE * 100 > 85) thermalPasteQuality -= 1;

    const Int fullCountdown = static_cast<Int>(KezMain::MIV_BURNUP_COUNTDOWN);
    // Tested before the countdown is lowered, so reaching zero kills on the tick after: from 20
    // with gaps of 1, twenty ticks count down and the twenty-first ends the life.
    if (burnupCoundown <= 0) {
        die("overheat");
    } else if (thermalPasteQuality <= 0) {
        thermalPasteQuality = 0;
        // Without paste the heat sits at the top of the scale whatever the parts give off, which
        // also costs life-span credit in lifespan.
        currentHeatOutput = HEAT_SCALE;
        burnupCoundown = kez::toInt(burnupCoundown - g);
    } else if (thermalPasteQuality <= 25) {
        // Worked out from the baseline, since raising the current heat would compound with each
        // tick. A baseline of 100 gives 150 here and 125 in the next band, and neither passes 211.
        currentHeatOutput = std::min(currentBaselineHeatOutput * 1.5, HEAT_SCALE);
        burnupCoundown = fullCountdown;
    } else if (thermalPasteQuality <= 50) {
        currentHeatOutput = std::min(currentBaselineHeatOutput * 1.25, HEAT_SCALE);
        burnupCoundown = fullCountdown;
    } else {
        burnupCoundown = fullCountdown;
        currentHeatOutput = currentBaselineHeatOutput;
    }
}

void Kezmind::lifespan() {
    const Number g = tickGap;
    // The credit collected so far is banked as it stands: it was earned second by second
    // already, so the gap of the tick that banks it does not count again.
    if (baseHealthModifier > 1) {
        // Credit of 1 or less stays in the running balance, and so does a debt, which has to be
        // earned back before anything is banked.
        lifeExpectBonus += baseHealthModifier;
        baseHealthModifier = 0;
    }
    // With a scale of 211, heat above 189.9 costs 0.1 a second and heat below 21.1 earns 0.2;
    // between them it changes nothing.
    const Number heat = currentHeatOutput / HEAT_SCALE;
    if (heat > 0.9)
        baseHealthModifier -= 0.1 * g;
    else if (heat < 0.1)
        baseHealthModifier += 0.2 * g;
    // Above 80000 units the pet earns 0.2 a second and below 15000 it loses 0.1. Ten seconds at
    // high charge earn 2, which the next tick can bank.
    const Number charge = currentCharge / MAX_CHARGE;
    if (charge > 0.8)
        baseHealthModifier += 0.2 * g;
    else if (charge < 0.15)
        baseHealthModifier -= 0.1 * g;
    // Seven changed cosmetics score 1.4, which is worth 0.14 a second.
    baseHealthModifier += checkForCosmeticHealthAndHappiness("Health") * g / 10;
}

// The later the stage, the more the bonus counts: 100 banked seconds add 100 to larva but 400 to
// mature. Another stage gives NaN, for which both less-than and greater-than tests are false, so
// callers must not rely on a comparison to catch it.
Number Kezmind::getBaseAge(const std::string& stage) const {
    if (stage == "larva") return std::floor(larvaLifeExpect + lifeExpectBonus * 1);
    if (stage == "young") return std::floor(youngLifeExpect + lifeExpectBonus * 2);
    if (stage == "adult") return std::floor(adultLifeExpect + lifeExpectBonus * 3);
    if (stage == "mature") return std::floor(matureLifeExpect + lifeExpectBonus * 4);
    return kez::NaN;
}

void Kezmind::emote() {
    // Lets the tick work on a pet that has not been through giveLife.
    if (!baseBrain) activateBaseBrain();
    BaseBrain& brain = *baseBrain;
    const Number g = tickGap;
    // Already rounded to a whole percentage, so a charge of 84.5 percent passes the test for 85.
    const Number c = getChargePercentage(true);

    if (beingPlayedWith) {
        if (c >= 85)
            brain.setStat("happiness", 1);
        else if (c <= 15)
            brain.setStat("happiness", -2);
    }
    brain.setStat("happiness", checkForCosmeticHealthAndHappiness("Happy") * g / 10);

    // Counts ticks, not seconds: a long absence takes off 1 like any other tick. At zero
    // haveDanced is cleared, which lets checkForSuperBonuses offer the dance again.
    redanceEvery30Seconds -= 1;
    if (redanceEvery30Seconds == 0) {
        redanceEvery30Seconds = static_cast<Int>(KezMain::DANCE_DELAY);
        haveDanced = false;
    }

    // The parts fitted are what they are, however long the player was away.
    brain.setStat("physicalImprovement", checkForUprgrades() / 20);

    brain.setStat("entertainment", -0.01 * g);
    brain.setStat("comfort", -0.01 * g);
    brain.setStat("energy", -0.01 * g);

    // A gap above 1 is treated as time apart even while beingPlayedWith is set: 600 seconds pass
    // -6 to companionship, where an ordinary tick passes 0.05.
    if (beingPlayedWith && g > 1) {
        brain.setStat("companionship", -0.01 * g);
    } else if (beingPlayedWith) {
        brain.setStat("companionship", 0.05);
        brain.setStat("fear", 0.02);
    } else {
        brain.setStat("companionship", -0.01);
    }

    // Holds the charge percentage, so a well-fed pet has a high value here. It is static and thus
    // shared by all brains.
    BaseBrain::hunger = c;

    // Read after the stats are passed on, so that it reflects this tick. The care counters grow by
    // seconds, and a mind of exactly 50 counts as poor care.
    const Number mind = brain.getStateOfMind();
    if (mind > 50)
        positiveCareLevel += g;
    else
        negativeCareLevel += g;
    autoEmoteEyes(mind);
}

// The bands are tested from the top down, so each needs only its lower limit. A mood rising from
// 79 to 82 keeps the happy eyes, and one falling from 86 to 82 keeps the smiling ones, which stops
// flicker around the border.
void Kezmind::autoEmoteEyes(Number mind) {
    if (mind >= 85)
        eyeState = "smileEyes";
    else if (mind >= 80)
        return;  // between smiling and happy the eyes keep what they show
    else if (mind >= 60)
        eyeState = "largeHappyEyes";
    else if (mind >= 40)
        eyeState = "normalSmall";
    else if (mind >= 20)
        eyeState = "largeNBoredEyes";
    else
        eyeState = "verySadDepressedEyes";
}

void Kezmind::checkForSuperBonuses() {
    if (myLifeStage == "adult") {
        const kez::RefList& worn = currentCosmeticsArrayAdult;
        // Positions follow tellMIVWhatItsWearing: in the adult list 0 is the body mod and 5 the
        // head mod.
        if (entryIs(worn, 0, "CosmeticBodyMod009") && entryIs(worn, 5, "CosmeticHeadMod005")) {
            if (!haveDanced) equippedForDancing = true;
        } else {
            equippedForDancing = false;
            haveDanced = false;
        }
    } else if (myLifeStage == "mature") {
        // Index 7 is the wing mod, the first entry after the seven adult ones. The halving does
        // not pile up, because wearAndTear rebuilds the rate from the baseline on each tick.
        if (entryIs(currentCosmeticsArrayMature, 7, "CosmeticWingMod007") &&
            entryIs(tempArrayForUpdatingSystemStats, 9, "Power005"))
            currentConsumptionRate *= 0.5;
    }
}

// ---- Scores and texts ----

Number Kezmind::checkForUprgrades() const {
    // Ten top-level parts reach 100 and ten lesser ones 50. emote divides the score by 20, so the
    // brain is given 0 to 5.
    Number score = 0;
    const size_t n = std::min<size_t>(tempArrayForUpdatingSystemStats.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        const std::string& ref = tempArrayForUpdatingSystemStats[i];
        if (holds(topLevelUpgrades, ref))
            score += 10;
        else if (ref != STOCK && isKnownItem(ref))  // a part we do not know counts as stock
            score += 5;
    }
    return score;
}

Number Kezmind::checkForCosmeticHealthAndHappiness(const std::string& kind) const {
    const kez::RefList* worn = nullptr;
    if (myLifeStage == "larva")
        worn = &currentCosmeticsArrayLarva;
    else if (myLifeStage == "young")
        worn = &currentCosmeticsArrayYoung;
    else if (myLifeStage == "adult")
        worn = &currentCosmeticsArrayAdult;
    else if (myLifeStage == "mature")
        worn = &currentCosmeticsArrayMature;
    // A stage without a list, such as "death", scores nothing.
    if (!worn) return 0;
    Number score = 0;
    // Each entry counts by itself, so the same decal on both wings scores twice.
    for (const std::string& ref : *worn) {
        if (kind == "Health" && ref != UNMODIFIED) score += 0.2;
        if (kind == "Happy" && holds(favouriteColour.items, ref)) score += 0.2;
    }
    return score;
}

// checkForSuperBonuses reads entries 0, 5 and 7 by position, so inserting a slot before them
// breaks its tests. The lists hold copies of the KezMain values, so this has to run again after a
// cosmetic changes.
void Kezmind::tellMIVWhatItsWearing() {
    currentCosmeticsArrayLarva = {KezMain::bodyColour, KezMain::headColour};
    currentCosmeticsArrayYoung = {KezMain::bodyMod, KezMain::bodyDecal, KezMain::bodyColour,
                                  KezMain::eyeMod,  KezMain::headMod,   KezMain::headColour};
    currentCosmeticsArrayAdult = {KezMain::bodyMod,   KezMain::bodyDecal, KezMain::bodyColour,
                                  KezMain::eyeMod,    KezMain::legMod,    KezMain::headMod,
                                  KezMain::headColour};
    currentCosmeticsArrayMature = currentCosmeticsArrayAdult;
    currentCosmeticsArrayMature.insert(
        currentCosmeticsArrayMature.end(),
        {KezMain::wingMod, KezMain::wingDecalRight, KezMain::wingDecalLeft, KezMain::wingColour,
         KezMain::haloMod, KezMain::haloColour});
}

std::string Kezmind::getBestMood() const {
    if (!baseBrain) return {};
    // Taken as a share of maxMind, so the bands do not depend on how large that is. A higher state
    // number means a better mood.
    const Number mood = baseBrain->getStateOfMind() / baseBrain->maxMind * 100;
    const char* key = mood >= 90   ? "state06"
                      : mood >= 70 ? "state05"
                      : mood >= 50 ? "state04"
                      : mood >= 30 ? "state03"
                      : mood >= 10 ? "state02"
                                   : "state01";
    return AllGameText::getTextForTF(key).value_or("");
}

std::string Kezmind::getCareLevel() const {
    // Counters of 300 and 100 give 75, which is careLevel02. The numbering runs the other way from
    // the moods: 01 is the best care.
    const Number care = positiveCareLevel / (positiveCareLevel + negativeCareLevel) * 100;
    const char* key = care >= 95   ? "careLevel01"
                      : care >= 75 ? "careLevel02"
                      : care >= 50 ? "careLevel03"
                      : care >= 25 ? "careLevel04"
                      : care >= 5  ? "careLevel05"
                                   : "careLevel06";
    return AllGameText::getTextForTF(key).value_or("");
}

std::string Kezmind::getCurrentCondition() const {
    const Number dust = std::floor(dustLevel / KezMain::MAX_POTENTIAL_DUST * 100);
    const Number heat = std::floor(currentHeatOutput / HEAT_SCALE * 100);
    const Number charge = std::floor(currentCharge / MAX_CHARGE * 100);
    const Number corrosion = std::floor(drawerCorrosion / KezMain::MAX_POTENTIAL_CORROSION * 100);
    const Number paste = std::floor(thermalPasteQuality / KezMain::TOPLINE_OTHER_STATS * 100);
    // Dust, heat and corrosion count down from 300, while charge and paste add up to 200, so a
    // perfect pet has 500. Dust 10, heat 50, charge 80, corrosion 0 and paste 90 make 410, shown
    // as 82%.
    const Number total = 300 - dust - heat + charge - corrosion + paste;
    return wholeText(kez::roundHalfUp(total / 500 * 100)) + "%";
}

std::vector<std::string> Kezmind::getStateInfo() const {
    return {getCareLevel(), getBestMood(), getCurrentCondition()};
}

// ---- System stats ----

void Kezmind::updateSystemStats() {
    // Slots come from the saved game: a reference we do not know counts as the stock part.
    tempArrayForUpdatingSystemStats.clear();
    // The order of this list fixes the slot numbers used below and in checkForSuperBonuses.
    for (const std::string* slot :
         {&currentDrawer, &currentBrain, &currentComms, &currentMem, &currentCore, &currentHeatsink,
          &currentCPUFan, &currentSYSTEMFan, &currentHdd, &currentPower})
        tempArrayForUpdatingSystemStats.push_back(*slot == STOCK || !isKnownItem(*slot) ? STOCK
                                                                                        : *slot);
    const kez::RefList& slots = tempArrayForUpdatingSystemStats;

    const bool driveOwned = ownsDrive(slots[8]);
    Number heat = KezMain::BASELINE_HEAT_LEVEL;
    Number power = KezMain::BASELINE_POWER_DRAW;
    Number space = 0, speed = 0, memory = 0;
    auto add = [&](const std::array<Number, 5>& s) {
        heat += s[0];
        power += s[1];
        space += s[2];
        speed += s[3];
        memory += s[4];
    };

    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == STOCK) {
            // Capacity 0 means no drive; the free-space division then has no finite result and is
            // turned into 0.
            if (i == 8) KezMain::maxSpace = 0;
            continue;
        }
        // Needs no test: a reference statsOf cannot answer was replaced by STOCK above.
        const auto stats = *statsOf(slots[i]);
        if (i == 8 && driveOwned) {
            // The drive's own space is its capacity, not space in use.
            KezMain::maxSpace = stats[2];
            // add() puts the same figure back a moment later, so the drive's net use of space is
            // 0.
            space -= stats[2];
        }
        add(stats);
    }
    // Comes after the parts because the space saver changes the capacity the drive slot has just
    // set.
    for (const std::string& program : KezMain::installedProgramsArray) {
        const auto stats = statsOf(program);
        if (!stats) continue;  // a program we do not know is not installed
        add(*stats);
        if (program == "Program03spaceSaver" && KezMain::maxSpace != 0) {
            // A space figure of -50 on a drive of 200 raises the capacity to 250, and the next
            // line cancels the -50 that add() put into the space in use.
            KezMain::maxSpace -= (*stats)[2];
            space -= (*stats)[2];
        }
    }

    currentHeatOutput = std::floor(heat * baseAgeModifier / baseHeatModifier);
    currentConsumptionRate = std::floor(power * baseAgeModifier / basePowerModifier);
    // wearAndTear starts from the baselines on each tick, so a change of parts lasts only if it
    // reaches them too.
    currentBaselineHeatOutput = currentHeatOutput;
    currentBaselinePowerDraw = currentConsumptionRate;
    // Temporary files take up room as well. With a space modifier of 1.2, 60 in use counts as 50,
    // which leaves 75 percent free on a drive of 200.
    currentHardDriveUsage = std::floor((space + tempFiles) * baseAgeModifier) / baseSpaceModifier;
    // Without a drive there is no free space; the figure is saved, so it stays a number. A drive
    // filled past its capacity (the space saver taken off with its extra room in use) has none.
    freeSpace = (KezMain::maxSpace - currentHardDriveUsage) / KezMain::maxSpace * 100;
    if (!std::isfinite(freeSpace) || freeSpace < 0) freeSpace = 0;
    currentCoreSpeed = std::floor(speed * baseSpeedModifier);
    currentMemory = std::floor(memory);
    // The caddy follows the drawer slot, so a value set separately is replaced here.
    currentBatteryCaddy = slots[0];
}

// ---- Charging ----

void Kezmind::charge(const Consumable& battery) {
    // A battery cannot bring back a pet that has run down to 0; the player gets a message and
    // nothing changes.
    if (currentCharge == 0) {
        showMessage("mivControllerNoChargeForU");
        return;
    }
    Number units = battery.getCharge();
    // Each recharge used takes the battery's diminishing value off what it gives.
    if (usingRechargableBattery) units -= diminishing * (originalBatteryCharges - chargesLeft);
    // With 1000 units, a diminishing value of 100 and 3 of 5 recharges left, 800 units remain;
    // corrosion of 25 cuts them to 600.
    const Number gain = std::floor(units / 100 * (100 - drawerCorrosion));
    currentCharge = kez::toInt(std::min(currentCharge + gain, MAX_CHARGE));
    // Clearing the flag inside means that topping up a full battery does not pay again until the
    // charge has dropped below half.
    if (currentCharge == MAX_CHARGE && KezMain::eligibleForChargeBonus) {
        WalletController::updateDataBits(KezMain::BONUS_DATABITS_FOR_BIG_CHARGE, true, true);
        addCoinsAnimation();
        KezMain::eligibleForChargeBonus = false;
    }
}

void Kezmind::corrode(Number amount) {
    drawerCorrosion = std::min(drawerCorrosion + amount, KezMain::MAX_POTENTIAL_CORROSION);
}

void Kezmind::addCoinsAnimation() {}

// A message box on top of the display tree.
void Kezmind::showMessage(const std::string& key) {
    // Without a top layer the message is dropped silently, so no logic may depend on the player
    // seeing it.
    if (auto* top = KezMain::topLayer())
        top->addChild(std::make_shared<MessageBox>(AllGameText::textOrEmpty(key)));
}
