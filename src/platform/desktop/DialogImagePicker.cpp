/*
 * Lets the user choose a picture by running zenity or kdialog as a child process and reading the
 * path it prints. pick() stores the callback and spawns the dialog with its output on a pipe.
 * Nothing is delivered until poll() is called again and again: it drains the pipe, notices the
 * exit and hands the result over through finish(). The child's pid, the pipe and the waiting
 * result are the state that tells pick(), isSupported() and the destructor whether a dialog is
 * still open.
 */
#include "platform/desktop/DialogImagePicker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

extern char** environ;

namespace platform {
namespace {

constexpr const char* TITLE = "Choose a picture";
constexpr const char* FILTER_NAME = "Images: (*.jpeg, *.jpg, *.gif, *.png)";
constexpr const char* FILTER_PATTERNS = "*.jpeg *.jpg *.gif *.png";
// A path is short; anything longer is not an answer worth holding.
constexpr std::size_t MAX_OUTPUT = 64 * 1024;

// The regular-file test matters because a folder can pass X_OK too. The error_code overload turns
// a missing path into false rather than an exception.
bool isExecutableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

// Splits the list at colons: "/usr/bin::/bin" gives entries at 0 to 8, an empty one at 9 that is
// skipped, and 10 to 14.
std::optional<DialogProgram> findDialogProgram(std::string_view searchPath) {
    std::vector<std::filesystem::path> dirs;
    for (std::size_t at = 0; at <= searchPath.size();) {
        const std::size_t end = std::min(searchPath.find(':', at), searchPath.size());
        // An empty entry would mean the working folder: never look there.
        if (end > at) dirs.emplace_back(searchPath.substr(at, end - at));
        at = end + 1;
    }
    const std::pair<DialogProgram::Kind, const char*> kinds[] = {
        {DialogProgram::Kind::Zenity, "zenity"}, {DialogProgram::Kind::Kdialog, "kdialog"}};
    // The kind is the outer loop, so zenity in the last folder still wins over kdialog in the
    // first. Relative folders are passed over.
    for (const auto& [kind, name] : kinds)
        for (const auto& dir : dirs)
            if (dir.is_absolute() && isExecutableFile(dir / name))
                return DialogProgram{kind, dir / name};
    return std::nullopt;
}

// The first element becomes the child's argv[0]. The two programs take the filter in opposite
// orders, name first for zenity and patterns first for kdialog; only kdialog is given startDir.
std::vector<std::string> dialogArguments(const DialogProgram& program,
                                         const std::string& startDir) {
    if (program.kind == DialogProgram::Kind::Zenity)
        return {"zenity", "--file-selection", std::string("--title=") + TITLE,
                std::string("--file-filter=") + FILTER_NAME + " | " + FILTER_PATTERNS};
    return {"kdialog",
            "--title",
            TITLE,
            "--getopenfilename",
            startDir.empty() ? "." : startDir,
            std::string(FILTER_PATTERNS) + "|" + FILTER_NAME};
}

DialogImagePicker::DialogImagePicker(std::optional<DialogProgram> program)
    : program_(std::move(program)) {}

DialogImagePicker::DialogImagePicker(Finder finder) : finder_(std::move(finder)) {}

bool DialogImagePicker::isSupported() const {
    // An open dialog keeps the program it runs.
    if (finder_ && child_ <= 0) program_ = finder_();
    return program_.has_value();
}

DialogImagePicker::~DialogImagePicker() {
    if (child_ > 0) {
        // Asked to go first; a dialog that does not within a short grace is ended outright,
        // so quitting never waits on it. Either way it is reaped.
        ::kill(child_, SIGTERM);
        int status = 0;
        bool gone = false;
        // One non-blocking check every 10 ms. A waitpid error other than EINTR also counts as
        // gone, since there is then no child left to wait for.
        for (int i = 0; i < QUIT_GRACE_MS / 10 && !gone; ++i) {
            const pid_t r = ::waitpid(child_, &status, WNOHANG);
            gone = r == child_ || (r < 0 && errno != EINTR);
            if (!gone) ::usleep(10000);
        }
        if (!gone) {
            ::kill(child_, SIGKILL);
            while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    if (output_ >= 0) ::close(output_);
}

void DialogImagePicker::pick(Callback done) {
    // A caller whose dialog is still open is replaced here, and its callback is never run.
    pending_ = std::move(done);
    if (child_ > 0 || ready_) return;  // the open dialog answers the latest caller
    // A failure is only stored, so the callback runs from poll() and not inside pick().
    if (!isSupported() || !start()) ready_ = PickResult{PickResult::Kind::Unsupported, {}};
}

bool DialogImagePicker::start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const char* home = std::getenv("HOME");
    const auto args = dialogArguments(*program_, home ? home : "");
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn returns.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t pid = -1;
    const int rc =
        ::posix_spawn(&pid, program_->path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return false;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    child_ = pid;
    output_ = fds[0];
    chosen_.clear();
    return true;
}

void DialogImagePicker::readOutput() {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(output_, buf, sizeof buf);
        if (n > 0) {
            // Past the limit the bytes are still read but dropped, so the dialog can't block on a
            // full pipe.
            if (chosen_.size() < MAX_OUTPUT) chosen_.append(buf, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // nothing more for now, or the end
    }
}

void DialogImagePicker::poll() {
    if (child_ > 0) {
        readOutput();
        int status = 0;
        const pid_t done = ::waitpid(child_, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) return;  // still open
        // Picks up what the dialog wrote between the first read and its exit.
        readOutput();
        ::close(output_);
        output_ = -1;
        child_ = -1;
        // The dialog prints the chosen path and a line break, and exits 0; anything else is a
        // cancel (closing the window, pressing Cancel, an error of the dialog).
        PickResult result{PickResult::Kind::Cancelled, {}};
        if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
            chosen_.size() < MAX_OUTPUT) {
            // Just one line break is removed: "/a/b.png\n" becomes "/a/b.png", while "/a\n/b\n"
            // keeps an inner break and counts as a cancel.
            if (!chosen_.empty() && chosen_.back() == '\n') chosen_.pop_back();
            if (!chosen_.empty() && chosen_.find('\n') == std::string::npos &&
                chosen_.find('\0') == std::string::npos)
                result = PickResult{PickResult::Kind::Chosen, chosen_};
        }
        chosen_.clear();
        ready_ = std::move(result);
    }
    // The result is taken out before the callback runs, so a pick() made from inside it can open a
    // new dialog.
    if (ready_) finish(*std::exchange(ready_, std::nullopt));
}

void DialogImagePicker::finish(PickResult result) {
    // Cleared before the call, so a callback stored by a nested pick() is not wiped afterwards.
    Callback done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(result);
}

std::shared_ptr<ImagePicker> makeDesktopImagePicker() {
    return std::make_shared<DialogImagePicker>(DialogImagePicker::Finder([] {
        const char* path = std::getenv("PATH");
        return findDialogProgram(path ? path : "");
    }));
}

}  // namespace platform
