/*
 * Picture BG002 with a still overlay and no animated layers.
 */
#include "BGs/Background002.h"

Background002::Background002() : BackgroundRecord("BG002", "none", "Overlay002", "none") {}
