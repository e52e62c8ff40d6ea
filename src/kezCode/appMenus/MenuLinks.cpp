/*
 * Passes a non-empty address to the platform's link opener, and answers Refused when there is
 * none.
 */
#include "appMenus/MenuLinks.h"

#include "platform/Services.h"

platform::LinkResult MenuLinks::open(const std::string& address) {
    if (address.empty()) return platform::LinkResult::Refused;
    auto links = platform::services().links;
    return links ? links->open(address) : platform::LinkResult::Refused;
}
