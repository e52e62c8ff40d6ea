#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/BitmapData.h"

namespace platform {

// Encodes a picture as PNG with its transparency. Gives no bytes for an empty picture or when
// the encoder fails.
std::vector<std::uint8_t> encodePng(const display::BitmapData& bitmap);

}  // namespace platform
