/*
 * Starts the platform's social service if there is one and it is supported, and gives the menus
 * their click handlers, of which the like handler opens a link and the others return at once.
 */
#include "appMenus/FacebookController.h"

#include "KezMain.h"
#include "appMenus/MenuLinks.h"
#include "platform/Services.h"

void FacebookController::init() {
    auto social = platform::services().social;
    // The null test comes first because both queries go through the pointer; without support no
    // listener is added.
    if (!social || !social->isSupported() || !social->isNetworkSupported()) return;
    social->init(KezMain::FB_APP_ID, "");
    using E = platform::SocialEvent;
    for (E e :
         {E::LoggedIn, E::LoggedOut, E::LoginCancelled, E::LoginFailed, E::ReadPermissionsUpdated,
          E::PublishPermissionsUpdated, E::ReadPermissionsFailed, E::PublishPermissionsFailed})
        social->addListener(e, [](platform::SocialEvent ev) { onFacebookEvent(ev); });
}

void FacebookController::loginToFacebook(display::Event&) {}

void FacebookController::onFacebookEvent(platform::SocialEvent) {}

void FacebookController::likeUsOnFacebook(display::Event&) {
    MenuLinks::open(KezMain::linkFb);
}

void FacebookController::shareUsOnFacebook(display::Event&) {}

void FacebookController::postPicToFB(display::Event&) {}
