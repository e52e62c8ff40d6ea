#pragma once
#include <filesystem>

#include "platform/ImagePicker.h"

namespace headless {

// Answers every pick with `answer` at the next poll(), like a dialog closing a frame later.
class FakeImagePicker : public platform::ImagePicker {
public:
    bool isSupported() const override { return supported; }
    void pick(Callback done) override;
    void poll() override;
    bool isPicking() const override { return static_cast<bool>(pending_); }

    // Makes the next picks choose `path`, or cancel.
    void choose(const std::filesystem::path& path);
    void cancel();

    bool supported = true;
    bool holdAnswer = false;  // keeps the picker open across polls until cleared
    platform::PickResult answer{platform::PickResult::Kind::Cancelled, {}};
    int picks = 0;      // pick() calls
    int delivered = 0;  // answers given

private:
    Callback pending_;
};

}  // namespace headless
