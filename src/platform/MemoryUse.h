#pragma once
// How much memory the process holds, for the developer overlay's readout, and giving back what
// the heap holds free.
#include <cstdint>

namespace platform {

// Bytes of the process resident in memory now; 0 where the system does not say.
std::uint64_t memoryInUseBytes();

// Gives the system back the heap's free pages once enough have gathered (after a menu or the
// gallery let go of its pictures and thumbnails, say): looked at no more than once a second of
// `nowMs`, and only when the frame has `spareMs` left before its deadline, since giving back
// takes a moment. True when it gave back.
bool giveBackFreedMemory(double nowMs, double spareMs);

}  // namespace platform
