/*
 * Unpacks premultiplied ARGB32 pixels into tight RGB rows, has TurboJPEG compress them in memory
 * and copies the result into a vector.
 */
#include "platform/JpegEncoder.h"

#include <turbojpeg.h>

#include <algorithm>

namespace platform {

std::vector<std::uint8_t> encodeJpeg(const display::BitmapData& bitmap, int quality) {
    if (bitmap.empty()) return {};
    const int w = bitmap.width(), h = bitmap.height();
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    const std::uint32_t* src = bitmap.data();
    for (std::size_t i = 0, n = std::size_t(w) * h; i < n; ++i) {
        const std::uint32_t p = src[i];
        const std::uint32_t a = p >> 24;
        // Division by alpha undoes the premultiplying, rounded to nearest: 100 at alpha 128 gives
        // 25564 / 128 = 199. Alpha 0 would divide by zero, and a colour above its alpha would pass
        // 255 without the min.
        auto un = [a](std::uint32_t c) -> unsigned char {
            if (a == 255) return static_cast<unsigned char>(c);
            if (a == 0) return 0;
            return static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        rgb[i * 3] = un((p >> 16) & 0xff);
        rgb[i * 3 + 1] = un((p >> 8) & 0xff);
        rgb[i * 3 + 2] = un(p & 0xff);
    }

    tjhandle handle = tjInitCompress();
    if (!handle) return {};
    // Starting from null lets TurboJPEG allocate the buffer, so it must go back through tjFree
    // after the copy.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Full colour resolution: captures are small and kept at the best quality.
    const int rc = tjCompress2(handle, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_444,
                               std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    std::vector<std::uint8_t> out;
    if (rc == 0 && jpeg) out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

}  // namespace platform
