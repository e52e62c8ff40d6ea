/*
 * Builds the clip from its symbol and places it at the origin.
 */
#include "reuse/BlockerForServiceBay.h"

#include "reuse/GameSymbols.h"

BlockerForServiceBay::BlockerForServiceBay()
    : MovieClip(GameSymbols::timeline("BlockerForServiceBay")) {
    setName("blocker");
    setX(0);
    setY(0);
}
