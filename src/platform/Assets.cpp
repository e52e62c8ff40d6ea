/*
 * Settles the asset folder on the first call and keeps it for the whole run.
 */
#include "platform/Assets.h"

#include <SDL.h>

namespace platform {

const std::filesystem::path& assetDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path beside;
        if (char* base = SDL_GetBasePath()) {
            beside = std::filesystem::path(base) / "assets";
            SDL_free(base);
        }
        std::error_code ec;
        // Requiring the text subfolder passes over an unrelated "assets" folder, and the error
        // code keeps a failed check from throwing.
        if (!beside.empty() && std::filesystem::is_directory(beside / "text", ec)) return beside;
        return std::filesystem::path(MIV_ASSET_DIR);
    }();
    return dir;
}

std::filesystem::path assetPath(std::string_view relative) { return assetDir() / relative; }

}  // namespace platform
