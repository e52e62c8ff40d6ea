/*
 * Builds text formats, filters and fields from plain values and keeps no state of its own. A
 * format from newTextFormat can go straight into createTextField, which has the last word on
 * alignment. Filters are returned apart, for the caller to put on a field.
 */
#include "games/CustomTextFormat.h"

namespace {
// The filters' medium quality.
constexpr int MEDIUM_QUALITY = 2;
}  // namespace

display::TextFormat CustomTextFormat::newTextFormat(std::optional<std::string> font,
                                                    std::optional<double> size,
                                                    std::optional<bool> bold,
                                                    std::optional<std::uint32_t> colour,
                                                    std::optional<std::string> align) const {
    display::TextFormat f;
    // Each value falls back on its own: giving only a size of 30 still yields bold, centred Arial
    // in the default colour.
    f.font = font.value_or(FONT_TYPE);
    f.size = size.value_or(FONT_SIZE);
    f.bold = bold.value_or(FONT_BOLD);
    f.color = colour.value_or(FONT_COLOUR);
    f.align = display::textAlignFromName(align.value_or(FONT_ALIGN));
    return f;
}

std::optional<display::BitmapFilter> CustomTextFormat::textFilter(
    const std::string& kind, std::uint32_t colour, double distance, double angle, double alpha,
    double blurX, double blurY, double strength) const {
    // The kind must match exactly, including case and the space in "drop shadow".
    if (kind == "outline") {
        display::GlowFilter g;
        g.color = colour;
        g.alpha = alpha;
        g.blurX = blurX;
        g.blurY = blurY;
        g.strength = strength;
        g.quality = MEDIUM_QUALITY;
        return g;
    }
    if (kind == "drop shadow") {
        display::DropShadowFilter d;
        d.distance = distance;
        d.angle = angle;
        d.color = colour;
        d.alpha = alpha;
        d.blurX = blurX;
        d.blurY = blurY;
        d.strength = strength;
        d.quality = MEDIUM_QUALITY;
        return d;
    }
    // An unknown kind is no error, so the caller must check for a filter before using the result.
    return std::nullopt;
}

std::shared_ptr<display::TextField> CustomTextFormat::createTextField(
    double x, double y, double width, double height, display::TextFormat& format,
    const std::string& align, bool selectable, bool wordWrap, bool multiline) const {
    // Must come before the format is handed to the field, or the field would take the old
    // alignment. One format reused for several fields keeps the alignment of the last call.
    format.align = display::textAlignFromName(align);
    auto tf = std::make_shared<display::TextField>();
    tf->setType(display::TextFieldType::Dynamic);
    tf->setDefaultTextFormat(format);
    tf->setX(x);
    tf->setY(y);
    tf->setFieldSize(width, height);
    tf->setSelectable(selectable);
    tf->setWordWrap(wordWrap);
    tf->setMultiline(multiline);
    return tf;
}
