#pragma once
#include <functional>
#include <string>

namespace platform {

enum class SocialEvent {
    LoggedIn,
    LoggedOut,
    LoginCancelled,
    LoginFailed,
    ReadPermissionsUpdated,
    PublishPermissionsUpdated,
    ReadPermissionsFailed,
    PublishPermissionsFailed,
};

// The social-network service. isSupported() says whether the service exists on this device,
// isNetworkSupported() whether the network itself can be reached through it; init is asked
// only when both say yes.
class SocialService {
public:
    using Listener = std::function<void(SocialEvent)>;

    virtual ~SocialService() = default;
    virtual bool isSupported() const = 0;
    virtual bool isNetworkSupported() const = 0;
    virtual void init(const std::string& appId, const std::string& extra) = 0;
    virtual void addListener(SocialEvent event, Listener listener) = 0;
};

}  // namespace platform
