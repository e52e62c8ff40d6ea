/*
 * Still artwork from symbol BG006Overlay, which Background006 asks for by name.
 */
#include "BGs/Overlay006.h"

Overlay006::Overlay006() : BackgroundArt("BG006Overlay") {}
