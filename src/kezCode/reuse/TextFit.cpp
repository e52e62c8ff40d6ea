/*
 * Measures a field's text against its box less the gutters, and steps the size down until it fits.
 */
#include "reuse/TextFit.h"

namespace {

// Pango's extents round to whole pixels; a fraction more would still show clear of the box.
constexpr double SLACK = 0.5;

bool fits(const display::TextField& field) {
    const double roomW = field.fieldWidth() - 2 * display::TextField::GUTTER;
    const double roomH = field.fieldHeight() - 2 * display::TextField::GUTTER;
    return field.textWidth() <= roomW + SLACK && field.textHeight() <= roomH + SLACK;
}

// Both formats change: one for the text in place, the other for text set later.
void setSize(display::TextField& field, double size) {
    display::TextFormat current = field.textFormat();
    current.size = size;
    field.setTextFormat(current);
    display::TextFormat later = field.defaultTextFormat();
    later.size = size;
    field.setDefaultTextFormat(later);
}

}  // namespace

bool TextFit::shrinkToFit(display::TextField& field, double largest, double smallest) {
    // Written as negations so that a NaN size is refused too; the field then keeps its size.
    if (!(smallest > 0) || !(largest >= smallest)) return fits(field);
    // From 20 down to 17.5 it tries 20, 19 and 18, then settles on 17.5 after the loop.
    for (double size = largest; size > smallest; size -= 1) {
        setSize(field, size);
        if (fits(field)) return true;
    }
    setSize(field, smallest);
    return fits(field);
}
