#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LinkOpener.h"

namespace platform {

// The store's review page for a store identifier; empty when the identifier is not set.
std::string storeReviewAddress(std::string_view storeId);

// The addresses the game may open: exactly those it is built with, nothing else.
class LinkAllowList {
public:
    explicit LinkAllowList(std::vector<std::string> addresses);

    // The web links of the build's settings and the store review page, where set.
    static LinkAllowList fromSettings();

    bool allows(const std::string& address) const;
    const std::vector<std::string>& addresses() const { return addresses_; }

private:
    std::vector<std::string> addresses_;
};

// Opens only what the allow-list holds, through `launch` (the system's opener), and says why
// when it does not.
class AllowListLinkOpener : public LinkOpener {
public:
    using Launcher = std::function<bool(const std::string&)>;

    AllowListLinkOpener(LinkAllowList allowed, Launcher launch);
    LinkResult open(const std::string& address) override;

private:
    LinkAllowList allowed_;
    Launcher launch_;
};

// The desktop's opener: the build's addresses, handed to the system browser or store.
std::shared_ptr<LinkOpener> makeDesktopLinkOpener();

}  // namespace platform
