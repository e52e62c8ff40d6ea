#pragma once
// The life simulation of the one living pet. Its state is static so it outlives every build of
// the pet display and is read and written by name all over the game; the instance owns the
// once-a-second tick and what belongs to one build of the pet.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KezTypes.h"

class BaseBrain;
class Consumable;
namespace display {
class Event;
class Timer;
}  // namespace display

class Kezmind : public std::enable_shared_from_this<Kezmind> {
public:
    // The one error the game raises: a pet name past the limit.
    class NameTooLong : public std::length_error {
    public:
        NameTooLong() : std::length_error("Name too long") {}
    };

    // A colour the pet may like, with the colour items that please it.
    struct ColourLike {
        std::string name;
        kez::RefList items;
    };

    // ---- Static state (saved under "stored_Kez_" + name, but for the few noted) ----
    static kez::Number timeOfPreviousTick;
    static std::string myLifeStage;
    static bool hasCharge;
    static std::string deathAnimation;
    static std::string timeOfDeath;  // not saved
    static bool beingPlayedWith;     // not saved
    static kez::Int currentCharge;
    static kez::Int maxChargeX;   // not saved
    static bool readyToRecharge;  // not saved
    static bool usingRechargableBattery;
    static std::string currentRechargeableBAttery;
    static kez::Int originalBatteryCharges;
    static kez::Int chargesLeft;
    static kez::Number diminishing;
    static kez::Number dustLevel;
    static kez::Number dustBuildup;
    static kez::Number thermalPasteQuality;
    static kez::Number drawerCorrosion;
    static kez::Number corruption;
    static kez::Int burnupCoundown;
    static kez::Number currentBaselineHeatOutput;
    static kez::Number currentHeatOutput;
    static kez::Number currentBaselinePowerDraw;
    static kez::Number currentConsumptionRate;
    static kez::Number baseHealthModifier;
    static kez::Number lifeExpectBonus;
    static std::string currentBatteryCaddy;
    static std::string currentDrawer;
    static std::string currentBrain;
    static std::string currentComms;
    static std::string currentMem;
    static std::string currentCore;
    static std::string currentHeatsink;
    static std::string currentCPUFan;
    static std::string currentSYSTEMFan;
    static std::string currentHdd;
    static std::string currentPower;
    static kez::RefList tempArrayForUpdatingSystemStats;
    static kez::Number currentHardDriveUsage;
    static kez::Number currentCoreSpeed;
    static kez::Number currentMemory;
    static kez::Number freeSpace;
    static kez::Number fragmentation;
    static kez::Number tempFiles;
    static kez::Int undeletedRegEntries;
    static kez::Int dryJoints;
    static kez::Number positiveCareLevel;
    static kez::Number negativeCareLevel;
    static kez::RefList currentCosmeticsArrayLarva;
    static kez::RefList currentCosmeticsArrayYoung;
    static kez::RefList currentCosmeticsArrayAdult;
    static kez::RefList currentCosmeticsArrayMature;
    static bool headNubsOn;
    static bool haveDanced;
    static bool equippedForDancing;
    static kez::Int redanceEvery30Seconds;

    // Every static back to its value at process start (the private ones included).
    static void resetStatics();

    // ---- Static operations ----
    static kez::Number getAge();
    static std::string getAgeInTimeCode();
    static kez::Number getChargePercentage(bool percent);
    static bool MIVisCharged();
    static void tellMIVWhatItsWearing();

    // ---- Instance state (one build of the pet; never saved) ----
    Kezmind();
    ~Kezmind();

    std::shared_ptr<display::Timer> internalMIVTimer;

    kez::Number baseAgeModifier = 1;
    kez::Number baseSpeedModifier = 1;
    kez::Number baseSpaceModifier = 1;
    kez::Number basePowerModifier = 1;
    kez::Number baseHeatModifier = 1;
    kez::Number larvaLifeExpect = 0;
    kez::Number youngLifeExpect = 0;
    kez::Number adultLifeExpect = 0;
    kez::Number matureLifeExpect = 0;
    kez::Number heatMultiplier = 1;
    std::shared_ptr<BaseBrain> baseBrain;
    std::vector<ColourLike> colourLikes;
    ColourLike favouriteColour;
    std::string eyeState;
    kez::RefList prematureDeathAnimtionTypes;
    kez::RefList topLevelUpgrades;

    // ---- Instance operations ----
    void giveLife(const std::string& name, int duruSelection, int favColour, kez::Date creation);
    void activateBaseBrain();
    void setName(const std::string& name);
    std::string getName() const;
    void externallySetCharge(kez::Int charge);
    void externallySetChargeStatus(bool alive);

    // The once-a-second tick and its timer. Ending the life or tearing the pet down stops the
    // timer or detaches the tick from it.
    void addMIVTimers();
    void stopMIVTimers();
    void removeListeners();
    void internalTaskManager();
    void internalTaskManager(display::Event& event);

    // Heat, draw, drive and processor figures from the fitted parts and installed programs.
    void updateSystemStats();

    // A battery's charge into the pet, less the drawer's corrosion, capped at full.
    void charge(const Consumable& battery);
    void corrode(kez::Number amount);
    void addCoinsAnimation();

    kez::Number getBaseAge(const std::string& stage) const;

    kez::Number checkForUprgrades() const;
    kez::Number checkForCosmeticHealthAndHappiness(const std::string& kind) const;
    std::string getBestMood() const;
    std::string getCareLevel() const;
    std::string getCurrentCondition() const;
    std::vector<std::string> getStateInfo() const;

private:
    static kez::Date creationTime;
    static kez::Int maxCharge;

    kez::Number howLongSinceLastTick();
    void consumption();
    void wearAndTear();
    void lifespan();
    void emote();
    void autoEmoteEyes(kez::Number mind);
    void checkForSuperBonuses();
    static void freezeAgeText();
    void die(const char* kind);
    static void showMessage(const std::string& key);

    kez::Number tickGap = 0;
    std::string name_;
};
