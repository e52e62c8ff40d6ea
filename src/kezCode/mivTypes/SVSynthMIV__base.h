#pragma once
// The common base of the four life-stage clips. Each stage clip is a state machine made of its
// timeline: an idle stretch ends at the choice frame (120), where the clip decides what to play
// next; every other stretch is reached by a jump to its label. The base holds the boredom draw
// and every operation the frame scripts and the drawer clips call: eyes, sounds, the standalone
// flag, the pet's side of charging, expelling spent batteries, growth and the end of the game.
//
// The clip reaches its surroundings through the display tree: its parent is the kind wrapper,
// its second ancestor the pet display (Miv), its fourth the game screen and its fifth the root.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "display/MovieClip.h"

class Miv;
class MessageBox;
namespace display {
class Event;
class MouseEvent;
}  // namespace display

class SVSynthMIV__base : public display::MovieClip {
public:
    static constexpr int CHOICE_FRAME = 120;
    static constexpr int BORED_START_FRAME = 121;

    // What the clip needs of the charger screen (found as "charger" in the game screen's
    // holderIGM); its drop area `hitTester` and its `rechargeButton` are found by name.
    class ChargerScreen {
    public:
        virtual ~ChargerScreen() = default;
        virtual void updateChargeReadout() = 0;
        virtual void removeRCListener() = 0;
        virtual void closeAfterInitialRecharge() = 0;
    };
    // What the clip needs of the game screen at the end of a death; the game screen's menus
    // are closed through Miv::Screen.
    class GameScreenEnd {
    public:
        virtual ~GameScreenEnd() = default;
        virtual void removeGameScreen() = 0;
    };
    explicit SVSynthMIV__base(const std::string& symbol);
    ~SVSynthMIV__base() override;

    // ---- Fields ----
    kez::Number boredomFactor = 1600;
    kez::Number random = 1;
    std::shared_ptr<MessageBox> newMsg;
    std::shared_ptr<display::MovieClip> cellPooperMC;
    std::weak_ptr<display::DisplayObject> charger;
    std::string existingAge = "larva";
    std::string whereToGrowUpTo = "growUpToYoung";

    // The decision at the choice frame; each stage has its own tests.
    virtual void whichAnimationNext() = 0;

    // ---- Operations of the frame scripts ----
    void setRandom();
    void decideWhichAnimationToPlay(kez::Number count, const std::vector<std::string>& labels);
    void setStandAloneAnimation(bool flag);
    void setEyes(const std::string& label);
    void playSound(const std::string& name);
    void stopThisMC(std::initializer_list<std::string> paths);
    void updateCosmeticsNow();
    void setExistingAge(const std::string& stage);
    void setwhereToGrowUpTo(const std::string& label);
    void growUp();
    void endItAll();
    void exitFromAnyMenus();
    void removeThisPlease();

    // ---- Charging ----
    void setChargerPanel();
    void hideChargePanel();
    void checkForRechargeNeed();
    void getSetToCharge();
    void manageFakeDrawer(display::Event& event);
    void removeDrawerListener();
    void openDrawer(display::MouseEvent& event);
    void manageOpenDrawer();
    void closeDrawerAndResume(display::Event& event);
    void closeUp(display::MouseEvent& event);
    void closeUp();
    void drawerClosed();
    void resetChargerStuff();
    void resetAfterCharging();
    void readyToRecharge();
    void setReadyToRecharge(bool flag);
    void doPoops();
    void setCompartmentFull(bool flag);
    void setCompartmentTypeAndCorrosion();

    // A named part by a dotted path of instance names ("head.eyes.eyeState"); null if missing.
    std::shared_ptr<display::DisplayObject> part(const std::string& path) const;
    std::shared_ptr<display::MovieClip> clipPart(const std::string& path) const;

    // The pet display, the game screen and the root found up the tree; null when missing.
    Miv* miv() const;
    display::DisplayObject* gameScreen() const;
    display::DisplayObjectContainer* root() const;

protected:
    // Tests 1 to 3 and 6, 7 of the choice; the stages add theirs in between.
    bool playDeathPauseOrCharger();
    void playGrowthOrBoredom(bool grown);
    // The label a death plays: the death kind when the clip has it, else this fallback (a pet
    // stopped without a premature death still holds "oldAge", which no clip carries).
    virtual std::string deathFallbackLabel() const { return "noCharge"; }
    // Shared scripts: the idle stretch (frame 1 and the choice frame) and the bored start.
    void addIdleScripts();
    // The first frame of a premature death: menus closed, parts stopped, standalone on.
    void beginDeath(std::initializer_list<std::string> parts);
    void moveChargeBarAway();
    void playPart(const std::string& path, int frame = 0);
    void setPartAlpha(const std::string& path, double alpha);

private:
    std::shared_ptr<ChargerScreen> chargerScreen() const;
    std::shared_ptr<display::MovieClip> chargerChild(const std::string& name) const;
    display::DisplayObject* ancestor(int levels) const;
    bool waitingForDrawer_ = false;
    bool drawerOpen_ = false;
};
