/*
 * Keeps listeners in order of arrival; send runs the matching ones from a copy, so one added
 * meanwhile waits for the next send.
 */
#include "headless/FakeSocial.h"

namespace headless {

void FakeSocial::init(const std::string& appId, const std::string& extra) {
    inits.emplace_back(appId, extra);
}

void FakeSocial::addListener(platform::SocialEvent event, Listener listener) {
    listeners.emplace_back(event, std::move(listener));
}

int FakeSocial::send(platform::SocialEvent event) {
    auto snapshot = listeners;  // a listener may add another
    int ran = 0;
    for (auto& [type, listener] : snapshot) {
        // Empty listeners are neither run nor counted.
        if (type != event || !listener) continue;
        listener(event);
        ++ran;
    }
    return ran;
}

}  // namespace headless
