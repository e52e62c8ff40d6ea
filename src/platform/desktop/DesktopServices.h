#pragma once

namespace platform {

// Puts the desktop's services in the process-wide slot: sound on SDL_mixer (silent without a
// device), the file-dialog picker, the build's links, haptic vibration. The desktop has no
// advertising or social network, so those keep their unsupported stand-ins. Call after
// SDL_Init and before the game starts; platform::resetServices() undoes it before SDL_Quit.
void installDesktopServices();

}  // namespace platform
