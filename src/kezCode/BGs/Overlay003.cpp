/*
 * Still artwork from symbol BG003Overlay, added when depth is on.
 */
#include "BGs/Overlay003.h"

Overlay003::Overlay003() : BackgroundArt("BG003Overlay") {}
