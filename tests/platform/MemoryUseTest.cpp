#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/MemoryUse.h"

namespace {

// A sanitizer's allocator stands in for the C library's, and keeps freed memory its own way.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool OWN_ALLOCATOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool OWN_ALLOCATOR = true;
#else
constexpr bool OWN_ALLOCATOR = false;
#endif
#else
constexpr bool OWN_ALLOCATOR = false;
#endif

#if defined(__GLIBC__)
TEST(GiveBackFreedMemory, GivesBackHeapFreedInHolesWhenTheFrameHasTimeToSpareAtMostOnceASecond) {
    if (OWN_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory itself";
    // Small blocks all touched, then most let go, every eighth kept: holes in the heap that
    // letting go alone never gives back.
    constexpr size_t BLOCK = 4096, COUNT = 24 * 256;  // 24 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t i = 0; i < COUNT; ++i) {
        blocks.emplace_back(new char[BLOCK]);
        std::memset(blocks.back().get(), 1, BLOCK);
    }
    double now = 1e9;
    platform::giveBackFreedMemory(now, 30);  // sees the heap at its highest
    for (size_t i = 0; i < COUNT; ++i)
        if (i % 8) blocks[i].reset();
    const double before = static_cast<double>(platform::memoryInUseBytes());
    EXPECT_FALSE(platform::giveBackFreedMemory(now += 2000, 2));  // no time to spare
    EXPECT_FALSE(platform::memoryInUseBytes() < before - 12.0 * (1 << 20));
    EXPECT_TRUE(platform::giveBackFreedMemory(now, 30));
    EXPECT_LT(static_cast<double>(platform::memoryInUseBytes()), before - 12.0 * (1 << 20));
    blocks.clear();
    EXPECT_FALSE(platform::giveBackFreedMemory(now += 500, 30));   // looked within the second
    EXPECT_FALSE(platform::giveBackFreedMemory(now += 1000, 30));  // too little freed since
}
#endif

}  // namespace
