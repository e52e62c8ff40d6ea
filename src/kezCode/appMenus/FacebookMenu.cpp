/*
 * Builds the social sub-menu from its timeline, lays three invisible buttons over it and passes
 * each click on to facebookController, which decides what happens. The menu itself keeps no state
 * about the network.
 */
#include "appMenus/FacebookMenu.h"

#include "reuse/GameSymbols.h"

FacebookMenu::FacebookMenu() : AppMenuSub(GameSymbols::timeline("SocialMenu")) {
    setupBaseMenu();
    setupText();
    // The buttons must exist before addListeners, which uses them without a null test.
    addButtons();
    addListeners();
}

void FacebookMenu::setupText() {
    setLabel("fbLoginTF", "fbLogin");
    setLabel("fbLikeTF", "fbLike");
    setLabel("fbShareTF", "fbShare");
}

void FacebookMenu::addButtons() {
    loginFB = addChild(std::make_shared<StdInvisBtn>(145, 269, 190, 45));
    loginFB->setName("loginFB");
    likeFB = addChild(std::make_shared<StdInvisBtn>(145, 320, 190, 45));
    likeFB->setName("likeFB");
    shareFB = addChild(std::make_shared<StdInvisBtn>(145, 370, 190, 45));
    shareFB->setName("shareFB");
}

void FacebookMenu::addListeners() {
    loginFB->addEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::loginClicked);
    likeFB->addEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::likeClicked);
    shareFB->addEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::shareClicked);
}

// Each call names the same event, object and method as in addListeners, since that is how a
// listener is found again. The base class clean-up comes last.
void FacebookMenu::removeListeners() {
    if (loginFB)
        loginFB->removeEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::loginClicked);
    if (likeFB)
        likeFB->removeEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::likeClicked);
    if (shareFB)
        shareFB->removeEventListener(display::MouseEvent::CLICK, this, &FacebookMenu::shareClicked);
    AppMenuSub::removeListeners();
}

// The controller is created by its field initialiser before the constructor body runs, so the
// click handlers use it untested; it must not be cleared while the buttons listen.
void FacebookMenu::loginClicked(display::MouseEvent& event) {
    facebookController->loginToFacebook(event);
}

void FacebookMenu::likeClicked(display::MouseEvent& event) {
    facebookController->likeUsOnFacebook(event);
}

void FacebookMenu::shareClicked(display::MouseEvent& event) {
    facebookController->shareUsOnFacebook(event);
}
