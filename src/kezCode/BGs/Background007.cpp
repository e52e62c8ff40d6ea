/*
 * Picture BG007 with no animation and no overlay to build.
 */
#include "BGs/Background007.h"

Background007::Background007() : BackgroundRecord("BG007", "none", "none", "none") {}
