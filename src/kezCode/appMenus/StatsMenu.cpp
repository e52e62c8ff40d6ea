/*
 * Builds the stats page in its constructor: the base menu first, then the header, a stand-by text
 * and a scroll bar placed by hand.
 */
#include "appMenus/StatsMenu.h"

#include "display/TextField.h"
#include "reuse/GameSymbols.h"

StatsMenu::StatsMenu() : AppMenuSub(GameSymbols::timeline("StatsMenu")) {
    setupBaseMenu();
    setupText();
}

void StatsMenu::setupText() {
    setLabel("statsHeaderTF", "statsMenuHeader");
    auto text = getChildByNameAs<display::TextField>("statsTextTF");
    if (text) text->setText("Coming Soon");
    scrollBar = std::make_shared<display::ScrollBar>();
    scrollBar->setName("scrollBar");
    scrollBar->setX(370);
    scrollBar->setY(192);
    scrollBar->setSize(31, 543);
    scrollBar->setArrowHeight(21);
    // The text child may be absent; the bar is then still added, with no target to scroll.
    if (text) scrollBar->setScrollTarget(text);
    addChild(scrollBar);
}
