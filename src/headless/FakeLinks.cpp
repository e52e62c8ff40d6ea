/*
 * Records the address before judging it, so refused ones are listed too.
 */
#include "headless/FakeLinks.h"

namespace headless {

platform::LinkResult FakeLinks::open(const std::string& address) {
    opened.push_back(address);
    return address.empty() ? platform::LinkResult::Refused : result;
}

}  // namespace headless
