#include "display/Picture.h"

#include <algorithm>
#include <cmath>

namespace display {

Picture::~Picture() {
    if (surface) cairo_surface_destroy(surface);
}

int Picture::width() const {
    return surface ? cairo_image_surface_get_width(surface) : 0;
}
int Picture::height() const {
    return surface ? cairo_image_surface_get_height(surface) : 0;
}

double pictureScaleFor(double wanted) {
    if (!std::isfinite(wanted) || wanted <= 0) return 1;
    const double steps = std::ceil(std::log2(wanted) * 4 - 1e-6);
    return std::clamp(std::exp2(steps / 4), 1.0 / 64, 64.0);
}

}  // namespace display
