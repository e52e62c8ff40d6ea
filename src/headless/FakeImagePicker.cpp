/*
 * pick only stores the callback; poll delivers whatever the answer is by then, so choose or cancel
 * still count in between.
 */
#include "headless/FakeImagePicker.h"

namespace headless {

void FakeImagePicker::pick(Callback done) {
    ++picks;
    pending_ = std::move(done);
}

void FakeImagePicker::poll() {
    if (!pending_ || holdAnswer) return;
    // Cleared before the call, so a pick made inside the callback waits for the next poll.
    Callback done = std::move(pending_);
    pending_ = nullptr;
    ++delivered;
    platform::PickResult result = answer;
    if (!supported) result = {platform::PickResult::Kind::Unsupported, {}};
    done(result);
}

void FakeImagePicker::choose(const std::filesystem::path& path) {
    answer = {platform::PickResult::Kind::Chosen, path};
}

void FakeImagePicker::cancel() {
    answer = {platform::PickResult::Kind::Cancelled, {}};
}

}  // namespace headless
