#pragma once
// The robotic fish: swims back and forth in front of the pet, fast for a while then slow, and
// every flick of its tail cheers the pet up a little while the pet has charge.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "KezTypes.h"
#include "display/MovieClip.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "funStuff/toys/Toy.h"

class BobayBish : public display::MovieClip, public Toy {
public:
    static constexpr kez::Number MIN_SWIM_HEIGHT = 10;
    static constexpr kez::Number MAX_SWIM_HEIGHT = 720;
    static constexpr kez::Number MOOD_PER_FLICK = 0.01;

    BobayBish();
    ~BobayBish() override;

    void removeThisPlease() override;

    uint32_t curentTailFlickDelay = 1;  // 0 slow, 1 fast
    kez::Number swimSpeed = 0;
    kez::Number tailFlickDelay = 0;
    int tailFlickCounter = 0;
    int maxNumberOfTailFlicks = 30;
    int tailPosition = 1;
    std::shared_ptr<display::Timer> tailTimer;
    int xTarget = 0;  // 0 left, 1 right
    std::vector<kez::Number> tailFlickDelayVariants = {800, 200};
    std::vector<kez::Number> swimSpeeds = {1, 4};
    std::vector<kez::Number> xTargets = {-200, 700};

private:
    void init(display::Event& event);
    void startANewTailTimer();
    void animateTail(display::TimerEvent& event);
    void swim(display::Event& event);
    void effectMIV();
    void removeListeners();
    void newPass();
    void leftStage(display::Event& event);
};
