#include "platform/MemoryUse.h"

#include <unistd.h>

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

}  // namespace platform
