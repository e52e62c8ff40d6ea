/*
 * Picture BG001 with all three extra layers, named by class.
 */
#include "BGs/Background001.h"

Background001::Background001()
    : BackgroundRecord("BG001", "BackgroundAnim001", "Overlay001", "OverlayAnim001") {}
