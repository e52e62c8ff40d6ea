#pragma once
#include <filesystem>

namespace display {

// The family of the shipped font; every text is set in it, whatever face a format names.
inline constexpr const char* GAME_FONT_FAMILY = "DejaVu Sans";

// Makes fontconfig, and so Pango, see only the font files in `dir` (the shipped font) and the
// machine's emoji and symbol fallbacks (Noto Color Emoji, then Symbola) for characters the
// shipped font lacks, so the same text lays out the same on every machine that has them.
// Returns false when no font file could be added; text then falls back to whatever the machine
// has. Later calls with the same folder do nothing.
bool registerFonts(const std::filesystem::path& dir);

// Whether registerFonts has put the shipped font in place.
bool fontsRegistered();

// How many of the two fallback families (emoji, symbols) the machine had for registerFonts.
int fallbackFontCount();

}  // namespace display
