/*
 * Draws a stage into a bitmap and writes it as a PNG, but only when an environment setting names a
 * folder. shotOfStage asks for the folder first, so an ordinary run pays for no drawing, and
 * writeShot asks again because it can be called alone.
 */
#include "support/Shots.h"

#include <cstdlib>
#include <fstream>

#include "display/Fonts.h"
#include "display/Renderer.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"

namespace testsupport {

const char* shotsFolder(const char* setting) {
    const char* dir = std::getenv(setting);
    return dir && *dir ? dir : nullptr;
}

display::BitmapData renderStage(const display::DisplayObject& root) {
    // A static initializer runs once, so later calls skip the font registration.
    static const bool fonts = display::registerFonts(platform::assetPath("fonts"));
    (void)fonts;
    display::BitmapData out;
    display::Renderer().render(root, out);
    return out;
}

void writeShot(const display::BitmapData& picture, const std::string& name, const char* setting) {
    const char* dir = shotsFolder(setting);
    if (!dir) return;
    const auto png = platform::encodePng(picture);
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void shotOfStage(const display::DisplayObject& root, const std::string& name, const char* setting) {
    if (shotsFolder(setting)) writeShot(renderStage(root), name, setting);
}

}  // namespace testsupport
