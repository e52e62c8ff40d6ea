/*
 * Still artwork from symbol BG004Overlay; OverlayAnim004 is a separate layer.
 */
#include "BGs/Overlay004.h"

Overlay004::Overlay004() : BackgroundArt("BG004Overlay") {}
