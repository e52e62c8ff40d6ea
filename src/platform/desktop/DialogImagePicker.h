#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ImagePicker.h"

namespace platform {

// A desktop file dialog program the picker can run.
struct DialogProgram {
    enum class Kind { Zenity, Kdialog };
    Kind kind = Kind::Zenity;
    std::filesystem::path path;
};

// The first zenity on the search path (a PATH-style list of folders), else the first kdialog.
std::optional<DialogProgram> findDialogProgram(std::string_view searchPath);

// The whole argument list, program name first. It is handed to the program as it stands,
// never through a shell.
std::vector<std::string> dialogArguments(const DialogProgram& program, const std::string& startDir);

// The picker of the desktop: runs the dialog as a child process and watches it from poll(),
// so the game keeps running while the dialog is open. Without a dialog program every pick
// answers Unsupported.
class DialogImagePicker : public ImagePicker {
public:
    // How long an open dialog is given to close when the picker goes (at quit).
    static constexpr int QUIT_GRACE_MS = 300;
    using Finder = std::function<std::optional<DialogProgram>()>;

    explicit DialogImagePicker(std::optional<DialogProgram> program);
    // Looks for its program each time the player asks, so one installed while the game runs
    // is found at the next pick.
    explicit DialogImagePicker(Finder finder);
    ~DialogImagePicker() override;
    DialogImagePicker(const DialogImagePicker&) = delete;
    DialogImagePicker& operator=(const DialogImagePicker&) = delete;

    bool isSupported() const override;
    void pick(Callback done) override;
    void poll() override;
    bool isPicking() const override { return static_cast<bool>(pending_); }
    pid_t childForTests() const { return child_; }

private:
    bool start();
    void readOutput();
    void finish(PickResult result);

    Finder finder_;
    mutable std::optional<DialogProgram> program_;
    Callback pending_;
    std::optional<PickResult> ready_;
    pid_t child_ = -1;
    int output_ = -1;
    std::string chosen_;
};

// The picker found on the process's PATH.
std::shared_ptr<ImagePicker> makeDesktopImagePicker();

}  // namespace platform
