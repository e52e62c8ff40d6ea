#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The app's own files, in folders under the preference folder. Folder and file names are
// single path components the game spells itself (letters, digits, '_', '-', '.', not
// starting with a dot); anything else is refused, so no name reaches outside its folder.
class PrivateStorage {
public:
    // The camera's snapshots.
    static constexpr const char* CAPTURE_FOLDER = "screenCaptures";
    // The largest file read back whole.
    static constexpr uintmax_t MAX_READ_BYTES = uintmax_t{64} << 20;

    static bool isSafeName(std::string_view name);
    // "pic_" and the number padded with zeros to five digits, then ".jpg": 1 gives
    // "pic_00001.jpg"; a number of five or more digits is written whole.
    static std::string captureFileName(int number);

    // Under the current preference folder.
    PrivateStorage();
    // Under another root (tests).
    explicit PrivateStorage(std::filesystem::path root);

    // Replaces the file whole or not at all: the bytes go to a temporary file first, which
    // is then renamed over the name. Makes the folder when it is missing.
    bool writeFile(std::string_view folder, std::string_view name, std::span<const uint8_t> bytes);
    // The whole file; nothing when it is missing, not a plain file, or too large.
    std::optional<std::vector<uint8_t>> readFile(std::string_view folder,
                                                 std::string_view name) const;
    // The plain files of the folder with safe names, in name order; nothing when the folder
    // does not exist.
    std::optional<std::vector<std::string>> listFolder(std::string_view folder) const;

    const std::filesystem::path& root() const { return root_; }
    const std::string& lastError() const { return lastError_; }

private:
    // The folder when it is a real folder (not a link) under the root.
    std::optional<std::filesystem::path> folderPath(std::string_view folder) const;

    std::filesystem::path root_;
    mutable std::string lastError_;
};

}  // namespace platform
