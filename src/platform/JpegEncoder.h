#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/BitmapData.h"

namespace platform {

// Encodes a picture as JPEG at `quality` (1..100, clamped). Transparency has no place in a
// JPEG: colours are taken back out of their premultiplied form and alpha is dropped. Gives no
// bytes for an empty picture or when the encoder fails.
std::vector<std::uint8_t> encodeJpeg(const display::BitmapData& bitmap, int quality);

}  // namespace platform
