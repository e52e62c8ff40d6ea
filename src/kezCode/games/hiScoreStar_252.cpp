/*
 * Builds the star from its symbol's timeline and adds no scripts.
 */
#include "games/hiScoreStar_252.h"

#include "reuse/GameSymbols.h"

hiScoreStar_252::hiScoreStar_252() : MovieClip(GameSymbols::timeline(SYMBOL)) {}
