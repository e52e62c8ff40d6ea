#pragma once
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace headless {

// Records every address asked for; opens any non-empty one unless told to refuse.
class FakeLinks : public platform::LinkOpener {
public:
    platform::LinkResult open(const std::string& address) override;

    std::vector<std::string> opened;  // every call, in order, empty ones included
    platform::LinkResult result = platform::LinkResult::Opened;
};

}  // namespace headless
