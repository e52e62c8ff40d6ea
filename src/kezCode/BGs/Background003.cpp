/*
 * Picture BG003 plus one still overlay; both animation names are "none".
 */
#include "BGs/Background003.h"

Background003::Background003() : BackgroundRecord("BG003", "none", "Overlay003", "none") {}
