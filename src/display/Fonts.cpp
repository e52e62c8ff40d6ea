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
int fallbackFamilies = 0;

// Every pattern asks for the shipped font first and the fallbacks after it, so a face named in
// a format never picks a fallback, and a character the shipped font lacks (an emoji from a phone
// keyboard, a symbol) takes the colour emoji font before the plain symbol font. The emoji font
// holds pictures of one size; the last two rules scale them to the size asked for. The shipped
// font has plain drawings of some emoji; the first rule hands those (the ones a phone shows in
// colour) to the emoji font.
std::string fallbackRules() {
    return std::string(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="scan">
    <test name="family"><string>)") +
           GAME_FONT_FAMILY + R"(</string></test>
    <edit name="charset" mode="assign">
      <minus>
        <name>charset</name>
        <charset>
          <range><int>0x2614</int><int>0x2615</int></range>
          <range><int>0x2648</int><int>0x2653</int></range>
          <int>0x267F</int><int>0x2693</int><int>0x26A1</int>
          <range><int>0x26AA</int><int>0x26AB</int></range>
          <range><int>0x26BD</int><int>0x26BE</int></range>
          <range><int>0x26C4</int><int>0x26C5</int></range>
          <int>0x26CE</int><int>0x26D4</int><int>0x26EA</int>
          <range><int>0x26F2</int><int>0x26F3</int></range>
          <int>0x26F5</int><int>0x26FA</int><int>0x26FD</int>
          <int>0x2705</int><range><int>0x270A</int><int>0x270B</int></range>
          <int>0x2728</int><int>0x274C</int><int>0x274E</int>
          <range><int>0x2753</int><int>0x2755</int></range>
          <int>0x2757</int><int>0x2764</int>
          <range><int>0x2795</int><int>0x2797</int></range>
          <int>0x27B0</int><int>0x27BF</int>
          <range><int>0x2B1B</int><int>0x2B1C</int></range>
          <int>0x2B50</int><int>0x2B55</int>
          <range><int>0x1F000</int><int>0x1FAFF</int></range>
        </charset>
      </minus>
    </edit>
  </match>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>)" +
           GAME_FONT_FAMILY + R"(</string></edit>
    <edit name="family" mode="append" binding="weak"><string>Noto Color Emoji</string></edit>
    <edit name="family" mode="append" binding="weak"><string>Symbola</string></edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix>
          <name>pixelsizefixupfactor</name><double>0</double>
          <double>0</double><name>pixelsizefixupfactor</name>
        </matrix>
      </times>
    </edit>
    <edit name="size" mode="assign">
      <divide><name>size</name><name>pixelsizefixupfactor</name></divide>
    </edit>
  </match>
</fontconfig>
)";
}

// The machine's files of one family, looked up in its own font configuration.
std::vector<std::string> systemFilesOf(FcConfig* system, const char* family) {
    std::vector<std::string> files;
    if (!system) return files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* want = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(system, pattern, want)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(want);
    FcPatternDestroy(pattern);
    std::sort(files.begin(), files.end());
    return files;
}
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

    // A config of our own with no system folders: only the shipped files and the two fallback
    // families are known, so the same text lays out the same wherever those are installed.
    FcConfig* config = FcConfigCreate();
    const std::string rules = fallbackRules();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()),
                                   FcFalse);
    int added = 0;
    for (const auto& f : files) {
        if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str()))) ++added;
    }
    if (added == 0) {
        FcConfigDestroy(config);
        return false;
    }
    int families = 0;
    if (FcConfig* system = FcInitLoadConfigAndFonts()) {
        for (const char* family : {"Noto Color Emoji", "Symbola"}) {
            bool any = false;
            for (const auto& f : systemFilesOf(system, family))
                any |= FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str())) != 0;
            if (any) ++families;
        }
        FcConfigDestroy(system);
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
    fallbackFamilies = families;
    return true;
}

bool fontsRegistered() {
    return registered;
}

int fallbackFontCount() {
    return fallbackFamilies;
}

}  // namespace display
