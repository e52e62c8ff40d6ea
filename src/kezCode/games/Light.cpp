/*
 * Builds a light from its timeline, unlit at first, and flips it between two child animations. The
 * constructor hides the lit animation and the number; switchStatus then shows one animation and
 * stops the other. Parts missing from the artwork are skipped.
 */
#include "games/Light.h"

#include "reuse/GameSymbols.h"

Light::Light() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    // A tap anywhere on the light is a tap on the light.
    for (const char* part : {"onAnim", "offAnim", "numb"})
        if (auto p = getChildByName(part)) p->setMouseEnabled(false);
    if (auto on = onAnim()) {
        on->setVisible(false);
        on->stop();
    }
    if (auto off = offAnim()) off->setVisible(true);
    if (auto n = numb()) n->setVisible(false);
}

std::shared_ptr<display::MovieClip> Light::onAnim() const {
    return getChildByNameAs<display::MovieClip>("onAnim");
}

std::shared_ptr<display::MovieClip> Light::offAnim() const {
    return getChildByNameAs<display::MovieClip>("offAnim");
}

std::shared_ptr<display::TextField> Light::numb() const {
    return getChildByNameAs<display::TextField>("numb");
}

// lightStatus is true for an unlit light, so the first call makes it false and plays onAnim.
void Light::switchStatus() {
    lightStatus = !lightStatus;
    auto shown = lightStatus ? offAnim() : onAnim();
    auto hidden = lightStatus ? onAnim() : offAnim();
    if (shown) {
        shown->setVisible(true);
        shown->gotoAndPlay(1);
    }
    if (hidden) {
        hidden->setVisible(false);
        hidden->stop();
    }
}
