#pragma once
#include <filesystem>

namespace display {

// The family of the shipped font; every text is set in it, whatever face a format names.
inline constexpr const char* GAME_FONT_FAMILY = "DejaVu Sans";

// Makes fontconfig, and so Pango, see only the font files in `dir` (the shipped font), so the
// same text lays out the same on every machine, and after them the system's emoji and symbol
// fonts where installed (see tools/install-deps), for the characters the shipped font lacks. Returns false when no font file could be
// added; text then falls back to whatever the machine has. Later calls with the same folder do
// nothing.
bool registerFonts(const std::filesystem::path& dir);

// Whether registerFonts has put the shipped font in place.
bool fontsRegistered();

// How many fallback fonts for emoji and symbols the machine had for registerFonts; text falls
// back to them for characters the shipped font lacks.
int fallbackFontCount();

}  // namespace display
