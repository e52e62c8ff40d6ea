/*
 * Builds what app menus share and takes them down again. The close button's click reaches
 * closeThis, which removes the listeners, announces the closing with an event and then stops and
 * removes the clips. Subclasses can override setupBaseMenu, closeThis and removeListeners, and
 * closeThis calls the overridden removeListeners.
 */
#include "appMenus/AppMenu.h"

#include "AllGameText.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"

AppMenu::AppMenu(std::shared_ptr<const display::TimelineDescription> timeline)
    : MovieClip(std::move(timeline)) {
    stop();
}

void AppMenu::setupBaseMenu() {
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder"))
        holder->addChild(blocker);
    else
        addChildAt(blocker, 0);
    closeBtn = std::make_shared<StdInvisBtn>(403, 119, 60, 80);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &AppMenu::closeClicked);
    setLabel("gameMenuBtnCloseTF", "close");
}

void AppMenu::closeClicked(display::MouseEvent& event) {
    closeThis(&event);
}

void AppMenu::closeThis(display::Event* event) {
    removeListeners();
    if (event) {
        // Must be sent before stopAndRemove: the event bubbles up through the parents, which the
        // menu loses once it is removed.
        display::Event toggle(TOGGLE_MENU_ICONS, true);
        dispatchEvent(toggle);
    }
    stopAndRemove();
}

void AppMenu::removeListeners() {
    if (closeBtn)
        closeBtn->removeEventListener(display::MouseEvent::CLICK, this, &AppMenu::closeClicked);
}

void AppMenu::stopAndRemove() {
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

void AppMenu::setLabel(const std::string& field, const std::string& key) {
    if (auto tf = getChildByNameAs<display::TextField>(field))
        tf->setHtmlText(AllGameText::textOrEmpty(key));
}
