/*
 * Names the plate "chosenFace", places it and sets its label as markup if the timeline has one.
 */
#include "reuse/MiniButton.h"

#include "display/TextField.h"
#include "reuse/GameSymbols.h"

MiniButton::MiniButton(double x, double y, const std::string& text)
    : MovieClip(GameSymbols::timeline("MiniButton")) {
    setName("chosenFace");
    setX(x);
    setY(y);
    if (auto tf = getChildByNameAs<display::TextField>("btnText")) tf->setHtmlText(text);
}
