#pragma once
// The social network's side of the social menu and the gallery. Only "like" does anything: it
// opens the game's social page like any other link.
#include <memory>
#include <string>

#include "platform/SocialService.h"

namespace display {
class Event;
}
class LoadingOverlay;
class MessageBox;

class FacebookController {
public:
    // Starts the platform's social service with the build's application identifier when the
    // device and the network both support it.
    void init();
    void loginToFacebook(display::Event& event);
    // Hears the service's events; the game needs nothing from them. Static, so a listener the
    // service keeps never outlives what it calls.
    static void onFacebookEvent(platform::SocialEvent event);
    void likeUsOnFacebook(display::Event& event);
    void shareUsOnFacebook(display::Event& event);
    void postPicToFB(display::Event& event);

    std::string picToPostToFB;
    std::shared_ptr<LoadingOverlay> loadingBlocker;
    std::shared_ptr<MessageBox> newMsg;
};
