// Wires the desktop services to the game and runs the loop.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "AllGameText.h"
#include "display/Fonts.h"
#include "platform/Assets.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopServices.h"
#include "reuse/GameSymbols.h"
#include "reuse/WidgetShowcase.h"

int main(int, char**) {
    try {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "MIV: %s\n", SDL_GetError());
            return 1;
        }
        display::registerFonts(platform::assetPath("fonts"));
        AllGameText::ensureLoaded();
        GameSymbols::library();
        platform::installDesktopServices();
        long frames = 0;
        {
            platform::DesktopHost host;
            host.open();
            // The game's root comes here once it stands; until then the widgets' screen plays.
            host.stage()->addChild(std::make_shared<WidgetShowcase>());
            frames = host.run();
            host.stage()->removeChildren();
        }
        platform::resetServices();
        SDL_Quit();
        return frames >= 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MIV: %s\n", e.what());
        return 1;
    }
}
