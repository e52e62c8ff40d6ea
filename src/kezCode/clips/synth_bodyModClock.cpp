/*
 * Shows the time of day in two-digit fields, refreshed by a repeating timer that frame 1 starts
 * and the destructor stops.
 */
#include "clips/synth_bodyModClock.h"

#include "display/Clock.h"
#include "display/TextField.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "reuse/GameSymbols.h"

namespace {
// Pads to two places: 7 gives "07" and 12 stays "12".
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

synth_bodyModClock::synth_bodyModClock()
    : MovieClip(GameSymbols::timeline("CosmeticBodyModClock")) {
    addFrameScript(1, [this] {
        stop();
        // Frame 1 can be entered more than once; this check keeps a single timer and a single
        // listener.
        if (myTimer) return;
        myTimer = std::make_shared<display::Timer>(1000, 0);
        myTimer->addEventListener(display::TimerEvent::TIMER, this,
                                  &synth_bodyModClock::timerListener);
        myTimer->start();
    });
}

synth_bodyModClock::~synth_bodyModClock() {
    // The listener is bound to this object, and the timer is shared, so it could outlast the clock
    // and must not tick after it.
    if (myTimer) myTimer->stop();
}

void synth_bodyModClock::timerListener(display::TimerEvent&) {
    my_date = display::clock().nowMs();
    const auto local = display::clock().localDate(my_date);
    my_hours = twoDigits(local.hours);
    my_minutes = twoDigits(local.minutes);
    my_seconds = twoDigits(local.seconds);
    if (auto field = getChildByNameAs<display::TextField>("digiTime"))
        field->setHtmlText(my_hours + ":" + my_minutes + ":" + my_seconds);
}
