/*
 * Turns the bytes of a png, gif or jpeg into premultiplied ARGB32 pixels. The format is told from
 * the leading bytes, and a small parser for that format finds the dimensions, so oversize or
 * cut-short input is refused before a decoder runs. Jpegs go first to TurboJPEG, which can shrink
 * while it decodes; the other formats, and jpegs it turns down, go through SDL_image and are
 * converted and premultiplied here. The file entry point only checks and reads the file, then
 * hands its bytes to the in-memory one.
 */
#include "platform/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>

#include <fstream>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The values index the table of type names in decodeImage, so the order here and there must stay
// the same.
enum class Format { Png, Gif, Jpeg };

struct Header {
    Format format;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;  // unset when unreadable
};

// Png and jpeg store the high byte first. The caller must have checked that two bytes are there.
std::uint32_t be16(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}
// Gif stores the low byte first: 0x40 0x01 reads as 0x0140, a width of 320.
std::uint32_t le16(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}
std::uint32_t be32(const std::uint8_t* p) {
    return (be16(p) << 16) | be16(p + 2);
}

std::optional<Format> sniff(std::span<const std::uint8_t> b) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) return Format::Png;
    if (b.size() >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' &&
        (b[4] == '7' || b[4] == '9') && b[5] == 'a')
        return Format::Gif;
    // The third byte already belongs to the next marker, which is why jpegSize starts at offset 2.
    if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return Format::Jpeg;
    return std::nullopt;
}

// The first chunk of a png is its header: width and height right after the signature.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(std::span<const std::uint8_t> b) {
    // Signature 8, chunk length 4 and chunk name 4 put the width at 16 and the height at 20, so 24
    // bytes are needed.
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    return std::pair{be32(&b[16]), be32(&b[20])};
}

// The decoder sizes its picture from the first image block, which may be larger than the
// screen the file declares, so both are checked: the larger of each side counts.
std::optional<std::pair<std::uint32_t, std::uint32_t>> gifSize(std::span<const std::uint8_t> b) {
    // Six bytes of signature and seven of screen description come before anything optional.
    if (b.size() < 13) return std::nullopt;
    std::uint32_t w = le16(&b[6]), h = le16(&b[8]);
    std::size_t at = 13;
    // The top bit announces a colour table, and the low three bits n give 2^(n+1) entries of three
    // bytes. A flag byte of 0xf7 means 256 entries, so the walk goes on at 13 + 768 = 781.
    if (b[10] & 0x80) at += 3u * (1u << ((b[10] & 0x07) + 1));
    while (at < b.size()) {
        const std::uint8_t kind = b[at];
        if (kind == 0x2c) {  // image block
            // Separator, left, top, width, height and flags take 1 + 2 + 2 + 2 + 2 + 1 = 10 bytes.
            if (at + 10 > b.size()) return std::nullopt;
            return std::pair{std::max(w, le16(&b[at + 5])), std::max(h, le16(&b[at + 7]))};
        }
        if (kind != 0x21 || at + 2 > b.size()) return std::nullopt;  // trailer or junk
        at += 2;                                                     // extension and its label
        while (at < b.size() && b[at] != 0) at += b[at] + 1u;        // its sub-blocks
        // Steps over the zero byte that ends the sub-blocks. If the data ran out first, this only
        // moves further past the end and the outer loop stops without a size.
        ++at;
    }
    return std::nullopt;
}

// Walks the markers to the frame header. A jpeg cut short still decodes on its own (the rest
// is painted grey), so the end marker must follow the first scan for the file to count whole.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegSize(std::span<const std::uint8_t> b,
                                                                bool& whole, bool& progressive) {
    whole = false;
    progressive = false;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const std::uint8_t m = b[at + 1];
        // Padding may put several 0xff before a marker; moving one byte at a time pairs the last
        // of them with the marker's code.
        if (m == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (m == 0x01 || (m >= 0xd0 && m <= 0xd7)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::uint32_t len = be16(&b[at + 2]);
        // The length counts its own two bytes but not the marker. When a later segment is cut off,
        // a size already found is still returned with whole left false, so the caller can tell a
        // picture that is too large from a broken one.
        if (len < 2 || at + 2 + len > b.size()) return size ? size : std::nullopt;
        // 0xc4, 0xc8 and 0xcc lie in the range of the frame headers but are not frames.
        const bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
        if (frame && !size) {
            // Length 2, precision 1, height 2 and width 2 make 7. The height comes first in the
            // file, so the pair below reads the later offset first.
            if (len < 7) return std::nullopt;
            // Every frame kind but the sequential ones keeps the whole picture's coefficients.
            progressive = m != 0xc0 && m != 0xc1;
            size = std::pair{be16(&b[at + 7]), be16(&b[at + 5])};
        }
        if (m == 0xda) {  // start of scan: the coded data follows, in which 0xff is escaped
            for (std::size_t i = at + 2 + len; i + 1 < b.size(); ++i)
                if (b[i] == 0xff && b[i + 1] == 0xd9) {
                    whole = true;
                    break;
                }
            return size;
        }
        at += 2 + len;
    }
    return size;
}

DecodedImage failure(ImageError e) {
    return DecodedImage{e, {}};
}

display::BitmapData premultipliedCopy(SDL_Surface* argb) {
    display::BitmapData out(argb->w, argb->h);
    const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so rows are found by
        // bytes and not by pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(rows + std::size_t(y) * argb->pitch);
        std::uint32_t* dst = out.data() + std::size_t(y) * out.width();
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 255) {
                dst[x] = p;
                continue;
            }
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. No
            // result exceeds alpha, and alpha 0 clears the colour.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (mul((p >> 16) & 0xff) << 16) | (mul((p >> 8) & 0xff) << 8) |
                     mul(p & 0xff);
        }
    }
    return out;
}

// A baseline jpeg streams through the decoder row by row, so only the scaled picture is held.
std::optional<DecodedImage> scaledJpeg(std::span<const std::uint8_t> bytes, FitSize fit) {
    // An unset result is no final error: decodeImage then tries SDL_image.
    tjhandle tj = tjInitDecompress();
    if (!tj) return std::nullopt;
    int w = 0, h = 0, sub = 0, space = 0;
    std::optional<DecodedImage> out;
    if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h,
                            &sub, &space) == 0 &&
        space != TJCS_CMYK && space != TJCS_YCCK && w > 0 && h > 0) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        // Full size is the fallback, so a picture smaller than the fit is never enlarged.
        tjscalingfactor best{1, 1};
        const bool scale = fit.width > 0 && fit.height > 0;
        for (int i = 0; scale && factors && i < count; ++i) {
            const tjscalingfactor f = factors[i];
            if (f.num > f.denom) continue;
            const int sw = TJSCALED(w, f), sh = TJSCALED(h, f);
            const int bw = TJSCALED(w, best), bh = TJSCALED(h, best);
            // The least area that still covers both sides wins. For 4000x3000 and a fit of
            // 900x700, 1/4 gives 1000x750 and is taken, while 1/8 gives 500x375 and is too small.
            if (sw >= fit.width && sh >= fit.height &&
                sw * std::int64_t(sh) < bw * std::int64_t(bh))
                best = f;
        }
        const int sw = TJSCALED(w, best), sh = TJSCALED(h, best);
        display::BitmapData bitmap(sw, sh);
        // BGRA bytes are ARGB32 words on a little-endian machine; a jpeg is opaque, so they
        // are premultiplied as they stand.
        if (tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()),
                          reinterpret_cast<unsigned char*>(bitmap.data()), sw, sw * 4, sh,
                          SDL_BYTEORDER == SDL_LIL_ENDIAN ? TJPF_BGRA : TJPF_ARGB,
                          TJFLAG_ACCURATEDCT) == 0)
            out = DecodedImage{ImageError::None, std::move(bitmap)};
    }
    tjDestroy(tj);
    return out;
}

}  // namespace

DecodedImage decodeImage(std::span<const std::uint8_t> bytes, FitSize fit) {
    const auto format = sniff(bytes);
    if (!format) return failure(ImageError::NotAPicture);

    // Only jpegSize judges wholeness, so the other formats keep true.
    bool whole = true, progressive = false;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    switch (*format) {
        case Format::Png:
            size = pngSize(bytes);
            break;
        case Format::Gif:
            size = gifSize(bytes);
            break;
        case Format::Jpeg:
            size = jpegSize(bytes, whole, progressive);
            break;
    }
    if (!size || size->first == 0 || size->second == 0) return failure(ImageError::Broken);
    // The limit is cast, not the size: a png side above 2^31 would turn negative as an int and
    // pass.
    if (size->first > std::uint32_t(MAX_IMAGE_SIDE) || size->second > std::uint32_t(MAX_IMAGE_SIDE))
        return failure(ImageError::TooLarge);
    if (!whole) return failure(ImageError::Broken);
    // A baseline jpeg of 8000x6000 passes here because it may be scaled down; a png of that size
    // is refused.
    const bool fullSize = *format != Format::Jpeg || progressive;
    if (fullSize && std::uint64_t(size->first) * size->second > MAX_DECODE_PIXELS)
        return failure(ImageError::TooLarge);
    if (*format == Format::Jpeg)
        if (auto scaled = scaledJpeg(bytes, fit)) return std::move(*scaled);
    // What the jpeg decoder turned down (a CMYK picture, say) goes the full-size way.
    if (std::uint64_t(size->first) * size->second > MAX_DECODE_PIXELS)
        return failure(ImageError::TooLarge);

    static const char* const types[] = {"PNG", "GIF", "JPG"};
    // The stream reads the caller's bytes in place, and is closed before this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return failure(ImageError::Broken);
    // The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, types[static_cast<int>(*format)]);
    if (!surface) return failure(ImageError::Broken);
    // The decoder's own size is checked as well, since the one above came from the parsers here.
    if (surface->w > MAX_IMAGE_SIDE || surface->h > MAX_IMAGE_SIDE || surface->w <= 0 ||
        surface->h <= 0) {
        SDL_FreeSurface(surface);
        return failure(ImageError::TooLarge);
    }
    // Palette and 24-bit surfaces become the 32-bit words that premultipliedCopy reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return failure(ImageError::Broken);
    DecodedImage result{ImageError::None, premultipliedCopy(argb)};
    SDL_FreeSurface(argb);
    return result;
}

DecodedImage decodeImageFile(const std::filesystem::path& file, FitSize fit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return failure(ImageError::Unreadable);
    const auto length = std::filesystem::file_size(file, ec);
    if (ec) return failure(ImageError::Unreadable);
    // Checked before the buffer is allocated.
    if (length > MAX_IMAGE_FILE_BYTES) return failure(ImageError::TooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(ImageError::Unreadable);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after it was measured gives fewer bytes and ends here.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return failure(ImageError::Unreadable);
    return decodeImage(bytes, fit);
}

const char* imageErrorName(ImageError error) {
    switch (error) {
        case ImageError::None:
            return "none";
        case ImageError::Unreadable:
            return "unreadable";
        case ImageError::NotAPicture:
            return "not a picture";
        case ImageError::Broken:
            return "broken";
        case ImageError::TooLarge:
            return "too large";
    }
    return "unknown";
}

}  // namespace platform
