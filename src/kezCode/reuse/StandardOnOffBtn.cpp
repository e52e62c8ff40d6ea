/*
 * Picks the catalogue key "on" or "off" once, at construction, so a changed state needs a new
 * face.
 */
#include "reuse/StandardOnOffBtn.h"

#include "AllGameText.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"

StandardOnOffBtn::StandardOnOffBtn(double x, double y, bool isOn)
    : MovieClip(GameSymbols::timeline("StandardOnOffBtn")) {
    setName("chosenFace");
    setX(x);
    setY(y);
    if (auto tf = getChildByNameAs<display::TextField>("btnText"))
        tf->setText(AllGameText::textOrEmpty(isOn ? "on" : "off"));
}
