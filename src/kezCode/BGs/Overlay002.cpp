/*
 * Still artwork from symbol BG002Overlay, which Background002 names as its overlay.
 */
#include "BGs/Overlay002.h"

Overlay002::Overlay002() : BackgroundArt("BG002Overlay") {}
