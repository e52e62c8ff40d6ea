#pragma once
#include <filesystem>

namespace headless {

// A fresh temporary preference folder for one test: made and installed on construction,
// the platform's folder put back and everything in it removed on destruction.
class TempPrefDir {
public:
    TempPrefDir();
    ~TempPrefDir();
    TempPrefDir(const TempPrefDir&) = delete;
    TempPrefDir& operator=(const TempPrefDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace headless
