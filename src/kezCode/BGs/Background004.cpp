/*
 * Picture BG004 with all three extra layers, named by class.
 */
#include "BGs/Background004.h"

Background004::Background004()
    : BackgroundRecord("BG004", "BackgroundAnim004", "Overlay004", "OverlayAnim004") {}
