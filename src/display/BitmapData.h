#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace display {

// A picture in memory: 32-bit pixels, premultiplied alpha, native-endian ARGB (the layout of
// Cairo's ARGB32 image surfaces, so a surface can draw straight from it). Rows are `width`
// pixels with no padding.
class BitmapData {
public:
    BitmapData() = default;
    BitmapData(int width, int height, uint32_t fill = 0)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    int strideBytes() const { return width_ * 4; }

    // Writable pixels; taking them counts as a change of the picture (see version()).
    uint32_t* data() {
        version_ = nextVersion();
        return pixels_.data();
    }
    const uint32_t* data() const { return pixels_.data(); }

    uint32_t getPixel32(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    void setPixel32(int x, int y, uint32_t argb) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        version_ = nextVersion();
        pixels_[static_cast<size_t>(y) * width_ + x] = argb;
    }
    // Changes whenever the pixels may have changed, so a renderer knows to show them again.
    uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    // Versions are unique across all bitmaps, so one assigned over another still reads as changed.
    static uint64_t nextVersion() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    uint64_t version_ = nextVersion();
};

}  // namespace display
