#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/SocialService.h"

namespace headless {

// Reports support, records init and the listeners, and lets a test send events.
class FakeSocial : public platform::SocialService {
public:
    bool isSupported() const override { return supported; }
    bool isNetworkSupported() const override { return networkSupported; }
    void init(const std::string& appId, const std::string& extra) override;
    void addListener(platform::SocialEvent event, Listener listener) override;

    // Runs every listener of `event`; returns how many ran.
    int send(platform::SocialEvent event);

    bool supported = true;
    bool networkSupported = true;
    std::vector<std::pair<std::string, std::string>> inits;
    std::vector<std::pair<platform::SocialEvent, Listener>> listeners;
};

}  // namespace headless
