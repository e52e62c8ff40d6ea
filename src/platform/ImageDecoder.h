#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "display/BitmapData.h"

namespace platform {

enum class ImageError {
    None,
    Unreadable,   // the file could not be opened or read
    NotAPicture,  // not a jpeg, gif or png
    Broken,       // a picture's start, but it does not decode to the end
    TooLarge,     // wider or taller than MAX_IMAGE_SIDE, or a file over MAX_IMAGE_FILE_BYTES
};

// Pictures the player imports are decoded only up to this size on each side: a bigger one
// would take hundreds of megabytes to hold.
inline constexpr int MAX_IMAGE_SIDE = 8192;
inline constexpr std::uintmax_t MAX_IMAGE_FILE_BYTES = 64u * 1024u * 1024u;
// Pictures decoded at their full size (png, gif, progressive jpeg) may hold at most this many
// pixels: the decoder's buffer and the picture together then stay well under 64 MB.
inline constexpr std::uint64_t MAX_DECODE_PIXELS = 6'000'000;

// The size a picture has to cover once decoded. A jpeg is decoded at the smallest of its
// scales that still covers it; zero sides decode at full size.
struct FitSize {
    int width = 0, height = 0;
};

struct DecodedImage {
    ImageError error = ImageError::None;
    display::BitmapData bitmap;  // premultiplied ARGB32; empty unless error is None

    bool ok() const { return error == ImageError::None; }
};

// Decodes a jpeg, gif (its first picture) or png. The size is read from the header before any
// pixels are decoded, so a hostile header costs nothing.
DecodedImage decodeImage(std::span<const std::uint8_t> bytes, FitSize fit = {});
DecodedImage decodeImageFile(const std::filesystem::path& file, FitSize fit = {});

const char* imageErrorName(ImageError error);

}  // namespace platform
