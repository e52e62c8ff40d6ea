#include "platform/PreferencePaths.h"

#include <SDL.h>

namespace platform {

namespace {

std::filesystem::path& overrideDir() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path preferenceDir() {
    if (!overrideDir().empty()) return overrideDir();
    // SDL creates the folder when it is missing; asked once, the answer does not change.
    static const std::filesystem::path platformDir = [] {
        std::filesystem::path dir;
        if (char* p = SDL_GetPrefPath("MIV", "miv")) {
            dir = p;
            SDL_free(p);
        }
        return dir;
    }();
    return platformDir;
}

void setPreferenceDir(const std::filesystem::path& dir) {
    overrideDir() = dir;
}

}  // namespace platform
