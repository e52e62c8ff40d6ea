#pragma once
#include <filesystem>

namespace platform {

// The app's own folder for the saved game and its private files: SDL's preference path, or
// the folder set with setPreferenceDir. Empty when the platform gives none.
std::filesystem::path preferenceDir();

// Puts the preference folder somewhere else (tests use a temporary folder); an empty path
// goes back to the platform's.
void setPreferenceDir(const std::filesystem::path& dir);

}  // namespace platform
