#include "platform/MemoryUse.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace platform {

std::uint64_t memoryInUseBytes() {
    // statm: total program size, then the resident set, both in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * static_cast<std::uint64_t>(page) : 0;
}

bool giveBackFreedMemory(double nowMs, double spareMs) {
#if defined(__GLIBC__)
    // A drop of the heap in use by this much since it was last given back (its highest since,
    // as seen once a second) is worth giving back; a frame with less time left keeps its pace.
    constexpr std::size_t ENOUGH_FREED = 4u << 20;
    constexpr double LEAST_SPARE_MS = 8;
    static double lastLook = -1e18;
    static std::size_t highest = 0;
    if (spareMs < LEAST_SPARE_MS || nowMs - lastLook < 1000) return false;
    lastLook = nowMs;
    const std::size_t inUse = mallinfo2().uordblks;
    highest = std::max(highest, inUse);
    if (highest - inUse < ENOUGH_FREED) return false;
    malloc_trim(0);
    highest = inUse;
    return true;
#else
    (void)nowMs;
    (void)spareMs;
    return false;
#endif
}

}  // namespace platform
