#include "display/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace display {

namespace {
std::filesystem::path registeredDir;
bool registered = false;
int fallbacks = 0;

// Where Debian puts the fonts tools/install-deps adds for what the shipped font lacks: the
// emoji of a phone keyboard in colour, and other symbols in outline.
const char* const FALLBACK_FONTS[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
};
}  // namespace

bool registerFonts(const std::filesystem::path& dir) {
    if (registered && registeredDir == dir) return true;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) return false;

    // A config of our own with no system folders: only the shipped files and the fallbacks.
    FcConfig* config = FcConfigCreate();
    int added = 0;
    for (const auto& f : files) {
        if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str()))) ++added;
    }
    if (added == 0) {
        FcConfigDestroy(config);
        return false;
    }
    // After the shipped font, so it sets every glyph it has; fontconfig falls back to these
    // for the rest (a name typed with emoji).
    fallbacks = 0;
    for (const char* f : FALLBACK_FONTS) {
        if (std::filesystem::is_regular_file(f, ec) &&
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f)))
            ++fallbacks;
    }
    if (!FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    FcConfigDestroy(config);  // the current-config slot keeps its own reference

    // A fresh font map reads the current config; the old default may have cached other fonts.
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    g_object_unref(map);
    registeredDir = dir;
    registered = true;
    return true;
}

bool fontsRegistered() {
    return registered;
}

int fallbackFontCount() {
    return registered ? fallbacks : 0;
}

}  // namespace display
