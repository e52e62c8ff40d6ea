/*
 * Keeps the gem's picture and its highlight on the same kind. Whether a gem is selected is stored
 * only as the highlight's visibility, so a gem without a highlight never counts as selected.
 */
#include "games/Gem.h"

#include "reuse/GameSymbols.h"

Gem::Gem() : MovieClip(GameSymbols::timeline("GemDropGem")) {
    stop();
}

std::shared_ptr<display::MovieClip> Gem::gemSelect() const {
    return getChildByNameAs<display::MovieClip>("gemSelect");
}

void Gem::showKind(int kind) {
    gemType = kind;
    gotoAndStop(kind);
    if (auto sel = gemSelect()) sel->gotoAndStop(kind);
}

void Gem::setSelected(bool on) {
    if (auto sel = gemSelect()) sel->setVisible(on);
}

bool Gem::selected() const {
    auto sel = gemSelect();
    return sel && sel->visible();
}
