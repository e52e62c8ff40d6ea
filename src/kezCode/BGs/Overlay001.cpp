/*
 * Still artwork from symbol BG001Overlay, resting on its first frame.
 */
#include "BGs/Overlay001.h"

Overlay001::Overlay001() : BackgroundArt("BG001Overlay") {}
