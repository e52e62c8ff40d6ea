#include "reuse/StdInvisBtn.h"

#include "reuse/GameSymbols.h"

StdInvisBtn::StdInvisBtn(double x, double y, double width, double height)
    : MovieClip(GameSymbols::timeline("StdInvisBtn")) {
    stop();
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
}
