/*
 * Turns a bitmap into PNG bytes in memory: Cairo wraps the pixels in a surface without copying
 * them and passes the encoded stream, chunk by chunk, to a callback that appends it to a vector.
 */
#include "platform/PngEncoder.h"

#include <cairo.h>

namespace platform {
namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const display::BitmapData& bitmap) {
    if (bitmap.empty()) return {};
    // The bitmap already has Cairo's pixel layout; Cairo only reads from it here.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(), bitmap.strideBytes());
    std::vector<std::uint8_t> out;
    // A failure midway leaves the start of a PNG in out, which must not pass for a picture.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace platform
