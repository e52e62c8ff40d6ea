#pragma once
// The digital clock of the body modification "CosmeticBodyMod011": writes the local time into
// `digiTime` once a second, from a timer that lives and ends with the clock.
#include <memory>
#include <string>

#include "display/MovieClip.h"

namespace display {
class Timer;
class TimerEvent;
}  // namespace display

class synth_bodyModClock : public display::MovieClip {
public:
    synth_bodyModClock();
    ~synth_bodyModClock() override;

    void timerListener(display::TimerEvent& event);

    double my_date = 0;
    std::string my_hours, my_minutes, my_seconds;
    std::shared_ptr<display::Timer> myTimer;
};
