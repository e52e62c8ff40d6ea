#pragma once
#include <string>

namespace platform {

enum class LinkResult {
    Opened,   // handed to the system browser or store
    Refused,  // empty, or not one of the addresses the game is built with
    Failed,   // allowed, but the system could not open it
};

// Opens a web address in the system browser, or a store address in the store.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual LinkResult open(const std::string& address) = 0;
};

}  // namespace platform
