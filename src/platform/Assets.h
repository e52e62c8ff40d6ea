#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

// The folder of the game's data (art, symbols, texts, items, sounds, font): `assets/` beside
// the executable when it is installed there, else the source tree's `assets/`.
const std::filesystem::path& assetDir();

// A file under the asset folder, from a relative path the game itself spells.
std::filesystem::path assetPath(std::string_view relative);

}  // namespace platform
