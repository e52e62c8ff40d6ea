#pragma once
// How much memory the process holds, for the developer overlay's readout.
#include <cstdint>

namespace platform {

// Bytes of the process resident in memory now; 0 where the system does not say.
std::uint64_t memoryInUseBytes();

}  // namespace platform
