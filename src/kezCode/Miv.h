#pragma once
// The pet on screen. The live pet owns the simulation, builds its body from the kind wrapper and
// the life-stage clip chosen by name, and turns the simulation's state into the eyes, the charge
// bar, the heat tint, the dust and the nubs on every frame. It also shakes (and pops) while
// held, moves the pet on to its next stage, and once the pet is dead closes every menu of the
// screen that holds it. The husk is the lifeless body in the egg of the new-game pages.
//
// Reaching it from the body: a life-stage clip's parent is the kind wrapper and its second
// ancestor this display (`configureMIV`, `deRezCosmetics`, `Kez->stopMIVTimers()`); the eye
// expression clip climbs five parents to `tintEyes`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameSeams.h"
#include "KezTypes.h"
#include "display/ColorTransform.h"
#include "display/MovieClip.h"

class Kezmind;
class SVSynthMIV;
namespace display {
class Event;
class MouseEvent;
class Timer;
class TimerEvent;
}  // namespace display

class Miv : public display::MovieClip {
public:
    // What the pet needs of the screen that holds it (its grandparent, the game screen) once
    // its life has ended: the screen implements these, and a pet held by anything else skips
    // them.
    class Screen {
    public:
        virtual ~Screen() = default;
        virtual void setMenusVisible(bool visible) = 0;
        virtual void cleanIGMHolder() = 0;
        virtual void cleanHolderTopMenus() = 0;
        virtual void removeGameScreenListeners() = 0;
    };

    // The live pet (husk false) takes the pet's name, egg, favourite colour and creation date;
    // the husk takes empty values and true.
    Miv(const std::string& name, int duruSelection, int favColour, kez::Date referenceTime,
        bool husk);
    ~Miv() override;

    // Draws the nub shapes of a new pet for the kind's nub counts.
    static void configureMIVNubs(kez::Number kind);

    // The husk's first dressing (nub shape, no dust, body stopped), then its cosmetics.
    void activateHusk();
    void configureHusk();

    // Builds (or rebuilds) the kind wrapper and the life-stage clip of the current stage.
    void configureMIV();
    void updateNubVisibility();

    // Cosmetics on the pet: re-apply the slots, colour the eyes, flicker the layers at death.
    void tintEyes();
    void updateCosmetics();
    // Puts each cosmetic layer of a life-stage clip (null: none) on the slot the player chose,
    // as far as the pet has grown, in the order the re-dressing applies them; `bodyModOn` runs
    // each time the body's modification is put on. The pet dresses itself with it, and the
    // intro's copy of the pet is dressed the same.
    static void dressLayers(const std::shared_ptr<display::MovieClip>& elements,
                            const std::function<void()>& bodyModOn);
    void deRezCosmetics(bool show, const std::string& stageName);

    // Drops the display's and the simulation's listeners; called by the screen that holds it
    // while the pet is still on stage.
    void removeThis();

    // The current life-stage clip (the wrapper's `mivElements`), or null.
    std::shared_ptr<display::MovieClip> mivElements() const;

    // ---- Fields ----
    std::string mivVariant;    // class name of the kind wrapper last built
    std::string mivLifeStage;  // class name of the life-stage clip last built
    std::shared_ptr<SVSynthMIV> standardVariant;
    bool zig = true;
    kez::Number scale = 0;
    display::ColorTransform eyeColourTransform;
    int neutralEyePosition = 20;
    kez::Int jiggleTime = 0;
    kez::Int jigglePopLimit = 100;
    kez::Number jiggleTimerMilliSecs = 50;
    kez::Int jiggleTimerRepeat = 0;
    std::shared_ptr<Kezmind> Kez;
    display::ColorTransform myColor;
    display::ColorTransform heatTint;
    std::shared_ptr<display::Timer> jiggleTimer;

    bool isHusk() const { return husk_; }

    // The body's clips by full registered name from the registry: GameSeams::clipMaker's
    // default, through which the pet builds them.
    using ClipMaker = GameSeams::ClipMaker;
    static ClipMaker registryClipMaker();

    // The charge bar's colour for a charge fraction (each band includes its lower bound).
    static uint32_t chargeBarColour(kez::Number fraction);

private:
    void getIncludedGames();
    void addListeners();
    void mivJiggle(display::MouseEvent& event);
    void animateJiggling(display::TimerEvent& event);
    void mivStopJiggle(display::MouseEvent& event);
    void stopJiggle();
    void manageGrowth();
    void eyeFollow();
    void emoteEyes();
    void chargeMeter();
    void visualHintForStatus();
    void resetVisualHints();
    void removeListeners();
    void taskManager(display::Event& event);
    void endOfLife(bool withTimeOfDeath);
    // A named part of the current life-stage clip, by a dotted path; null when missing. Parts
    // are looked up every frame: each path's answer is kept while the life-stage clip stays
    // and no tree changed its shape or names.
    std::shared_ptr<display::DisplayObject> part(std::string_view path) const;
    std::shared_ptr<display::MovieClip> clipPart(std::string_view path) const;

    bool husk_ = false;
    bool heated_ = false;  // the heat tint is on the life-stage clip
    std::weak_ptr<display::DisplayObject> releaseTarget_;  // where the release is heard
    struct KnownPart {
        std::string path;
        std::weak_ptr<display::DisplayObject> found;  // expired when the path leads nowhere
    };
    mutable std::vector<KnownPart> knownParts_;
    mutable const display::MovieClip* knownClip_ = nullptr;
    mutable uint64_t knownEpoch_ = 0;
};
