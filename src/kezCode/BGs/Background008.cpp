/*
 * Picture BG008 only; the depth and animation settings add nothing.
 */
#include "BGs/Background008.h"

Background008::Background008() : BackgroundRecord("BG008", "none", "none", "none") {}
