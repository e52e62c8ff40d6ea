/*
 * Takes its bounds from shared art once, at construction; null art or an unknown id leaves them
 * unset and the shape invalid.
 */
#include "display/SvgShape.h"

namespace display {

SvgShape::SvgShape(const std::filesystem::path& file, std::string elementId)
    : SvgShape(SvgCache::shared().art(file), std::move(elementId)) {}

SvgShape::SvgShape(std::shared_ptr<SvgArt> art, std::string elementId)
    : art_(std::move(art)), elementId_(std::move(elementId)) {
    if (art_) bounds_ = art_->bounds(elementId_);
}

}  // namespace display
