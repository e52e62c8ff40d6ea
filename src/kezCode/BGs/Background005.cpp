/*
 * Picture BG005 alone: three "none" names, so no layers are made.
 */
#include "BGs/Background005.h"

Background005::Background005() : BackgroundRecord("BG005", "none", "none", "none") {}
