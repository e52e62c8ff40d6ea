/*
 * Picture BG006 with a still overlay in front, nothing animated.
 */
#include "BGs/Background006.h"

Background006::Background006() : BackgroundRecord("BG006", "none", "Overlay006", "none") {}
