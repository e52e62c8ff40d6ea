#pragma once
// The desktop's platform services, and how the process uses its memory.

namespace platform {

// How the process's allocator hands out memory, set once at start-up (installDesktopServices
// does it; a program that plays the game without them calls it itself). Every block of 256 KB
// or more, such as a picture, gets pages of its own that go back to the system when it is let
// go, so pictures made and let go over a long session leave no free holes in the heap that it
// can never give back.
void applyMemorySettings();

// Puts the desktop's services in the process-wide slot: sound on SDL_mixer (silent without a
// device), the file-dialog picker, the build's links, haptic vibration. The desktop has no
// advertising or social network, so those keep their unsupported stand-ins. Call after
// SDL_Init and before the game starts; platform::resetServices() undoes it before SDL_Quit.
// Applies the memory settings too.
void installDesktopServices();

}  // namespace platform
