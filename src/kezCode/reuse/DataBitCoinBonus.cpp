#include "reuse/DataBitCoinBonus.h"

#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

DataBitCoinBonus::DataBitCoinBonus() : MovieClip(GameSymbols::timeline("DataBitCoinBonus")) {
    setX(100);
    setY(54);
    // It only shows the payment: a tap goes through to the wallet beneath.
    setMouseEnabled(false);
    setMouseChildren(false);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(LAST_FRAME, [this] {
        stop();
        if (parentRaw()) removeSelf();
    });
}

void DataBitCoinBonus::removeSelf() {
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
