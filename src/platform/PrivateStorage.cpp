/*
 * Reads, replaces and lists private files in folders directly under a root path. Folder names are
 * vetted and joined to the root by folderPath; reads and writes then open the folder once and
 * reach their file through that descriptor. New contents are written aside, synced and renamed
 * into place, so a reader meets either the old file or the new one. Failures come back as false or
 * an empty optional, and a reason left in lastError_ is not cleared by a later success.
 */
#include "platform/PrivateStorage.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/PreferencePaths.h"

namespace platform {

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice, perhaps after its number was reused.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Reads errno, so call it before anything else can overwrite the failed call's code.
std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

// The leading-dot rule refuses "." and ".." as well as writeFile's temporary names. The explicit
// ranges do not depend on the locale and leave out '/'.
bool PrivateStorage::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

std::string PrivateStorage::captureFileName(int number) {
    const std::string digits = std::to_string(number);
    const size_t count = digits.size() - (number < 0 ? 1 : 0);
    // 42 has two digits and gets three zeros: pic_00042.jpg. For 123456 the test keeps 5 - 6 from
    // wrapping round in unsigned arithmetic.
    const size_t zeros = count < 5 ? 5 - count : 0;
    return "pic_" + std::string(zeros, '0') + digits + ".jpg";
}

PrivateStorage::PrivateStorage() : root_(preferenceDir()) {}

PrivateStorage::PrivateStorage(std::filesystem::path root) : root_(std::move(root)) {}

// Builds the path without touching the disk, so callers must still refuse a link or a plain file
// there.
std::optional<std::filesystem::path> PrivateStorage::folderPath(std::string_view folder) const {
    if (root_.empty()) {
        lastError_ = "no preference folder";
        return std::nullopt;
    }
    if (!isSafeName(folder)) {
        lastError_ = "refused folder name";
        return std::nullopt;
    }
    return root_ / folder;
}

bool PrivateStorage::writeFile(std::string_view folder, std::string_view name,
                               std::span<const uint8_t> bytes) {
    const auto dir = folderPath(folder);
    if (!dir) return false;
    if (!isSafeName(name)) {
        lastError_ = "refused file name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    // EEXIST also covers a file or link of that name, which the open below refuses. If the root
    // could not be made, mkdir fails and reports it.
    if (::mkdir(dir->c_str(), 0755) != 0 && errno != EEXIST) {
        lastError_ = errnoText("make folder");
        return false;
    }
    // Every step below goes through the folder's descriptor, and the folder itself may not be
    // a link, so nothing written can land outside it.
    Fd dirFd(::open(dir->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dirFd.fd < 0) {
        lastError_ = errnoText("open folder");
        return false;
    }
    // With the process id, the counter gives simultaneous writers of one name different temporary
    // files, whether they are threads or processes.
    static std::atomic<unsigned> counter{0};
    // A leading dot keeps the half-written file out of every listing.
    std::string temp(".");
    temp.append(name).append(".tmp-").append(std::to_string(::getpid()));
    temp.append("-").append(std::to_string(counter++));
    bool ok = false;
    {
        Fd out(::openat(dirFd.fd, temp.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.fd < 0) {
            lastError_ = errnoText("create file");
            return false;
        }
        size_t done = 0;
        ok = true;
        // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
        // other 6. Empty input makes an empty file.
        while (done < bytes.size()) {
            const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                lastError_ = errnoText("write file");
                ok = false;
                break;
            }
            done += static_cast<size_t>(n);
        }
        // Must come before the rename, or a crash could leave the name on a file whose bytes never
        // reached the disk.
        if (ok && ::fsync(out.fd) != 0) {
            lastError_ = errnoText("sync file");
            ok = false;
        }
    }
    if (ok && ::renameat(dirFd.fd, temp.c_str(), dirFd.fd, std::string(name).c_str()) != 0) {
        lastError_ = errnoText("rename file");
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dirFd.fd, temp.c_str(), 0);
        return false;
    }
    ::fsync(dirFd.fd);  // the rename itself reaches the disk
    return true;
}

std::optional<std::vector<uint8_t>> PrivateStorage::readFile(std::string_view folder,
                                                             std::string_view name) const {
    const auto dir = folderPath(folder);
    if (!dir) return std::nullopt;
    if (!isSafeName(name)) {
        lastError_ = "refused file name";
        return std::nullopt;
    }
    Fd dirFd(::open(dir->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dirFd.fd < 0) {
        lastError_ = errnoText("open folder");
        return std::nullopt;
    }
    Fd in(::openat(dirFd.fd, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.fd < 0) {
        lastError_ = errnoText("open file");
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor, so the answer concerns the file that is read even if its name
    // is replaced meanwhile.
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uintmax_t>(st.st_size) > MAX_READ_BYTES) {
        lastError_ = "not a plain file of a readable size";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(in.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            lastError_ = errnoText("read file");
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while read
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<std::vector<std::string>> PrivateStorage::listFolder(std::string_view folder) const {
    const auto dir = folderPath(folder);
    if (!dir) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(*dir, ec)))
        return std::nullopt;
    std::vector<std::string> names;
    // Stepped by hand: the range form throws on a failed step.
    std::filesystem::directory_iterator it(*dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statEc;
        const auto status = it->symlink_status(statEc);
        // An entry that cannot be examined is left out without failing the listing. Links are not
        // followed, so they are left out too.
        if (!statEc && isSafeName(name) && std::filesystem::is_regular_file(status))
            names.push_back(name);
    }
    if (ec) {
        lastError_ = "list folder: " + ec.message();
        return std::nullopt;
    }
    // Directory order is unspecified. Names compare byte by byte, so padded captures come in
    // numeric order up to 99999, but pic_100000.jpg sorts before pic_99999.jpg.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
