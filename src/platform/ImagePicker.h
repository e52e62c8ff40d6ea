#pragma once
#include <filesystem>
#include <functional>

namespace platform {

struct PickResult {
    enum class Kind { Chosen, Cancelled, Unsupported };
    Kind kind = Kind::Cancelled;
    std::filesystem::path path;  // set only when a file was chosen

    bool chosen() const { return kind == Kind::Chosen; }
};

// Lets the player choose a picture file (jpeg, jpg, gif, png) with the system's picker.
class ImagePicker {
public:
    using Callback = std::function<void(const PickResult&)>;

    virtual ~ImagePicker() = default;

    virtual bool isSupported() const = 0;

    // Opens the picker and returns at once; `done` runs on the game thread, from poll(), once
    // the picker closes. A pick while one is open keeps that picker and only replaces the
    // callback, so one answer reaches the latest caller.
    virtual void pick(Callback done) = 0;

    // Delivers a finished pick. The frame loop calls it once per frame.
    virtual void poll() = 0;

    virtual bool isPicking() const = 0;
};

}  // namespace platform
