/*
 * Replays vector commands and text into Cairo surfaces, and makes recoloured copies of finished
 * pictures. rasterise sizes a picture from the content's bounds, opens a context on it and hands
 * that to drawGraphics or to the text field. drawGraphics gathers shapes into one path and paints
 * it whenever the fill or line style changes. transformedCopy draws nothing: it works straight on
 * the pixels of a picture already made.
 */
#include "display/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "display/Filters.h"
#include "display/Graphics.h"
#include "display/PictureTools.h"
#include "display/TextField.h"

namespace display::render {

namespace {

// Takes red, green and blue from the low three bytes and ignores the top one: 0xFF8000 becomes 1,
// 0.502, 0. An alpha that is not finite counts as opaque.
void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0,
                          std::clamp(std::isfinite(alpha) ? alpha : 1, 0.0, 1.0));
}

}  // namespace

// The path lives in the Cairo context and the current style in the locals here. A style command
// must flush before it changes them, or shapes already gathered would be painted in the new style.
void drawGraphics(cairo_t* cr, const Graphics& g) {
    bool fillOn = false, lineOn = false;
    uint32_t fillColor = 0, lineColor = 0;
    double fillAlpha = 1, lineAlpha = 1, lineWidth = 0;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // Fills first, so that the line lies over the fill's edge. Both calls preserve the path
    // because they share it, and it is dropped only at the end.
    auto flush = [&] {
        if (fillOn) {
            setRgba(cr, fillColor, fillAlpha);
            cairo_fill_preserve(cr);
        }
        if (lineOn) {
            setRgba(cr, lineColor, lineAlpha);
            cairo_set_line_width(cr, lineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    };
    // With no current point, Cairo's line_to would only move there and the segment would be lost,
    // so the line or curve is given a start at 0, 0.
    auto ensurePoint = [&] {
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
    };
    using K = GraphicsCommand::Kind;
    for (const GraphicsCommand& c : g.commands()) {
        const double* v = c.v;
        bool finite = true;
        // One NaN or infinity drops the whole command, and the commands after it are still drawn.
        for (double x : c.v) finite = finite && std::isfinite(x);
        if (!finite) continue;
        switch (c.kind) {
            case K::BeginFill:
                flush();
                fillOn = true;
                fillColor = c.color;
                fillAlpha = c.alpha;
                break;
            case K::EndFill:
                flush();
                fillOn = false;
                break;
            case K::LineStyle:
                flush();
                // A width of zero or less turns the line off and leaves the fill as it is.
                lineOn = v[0] > 0;
                lineWidth = v[0];
                lineColor = c.color;
                lineAlpha = c.alpha;
                break;
            case K::MoveTo:
                cairo_move_to(cr, v[0], v[1]);
                break;
            case K::LineTo:
                ensurePoint();
                cairo_line_to(cr, v[0], v[1]);
                break;
            case K::CurveTo: {
                ensurePoint();
                double x0, y0;
                cairo_get_current_point(cr, &x0, &y0);
                // Cairo has only cubic curves, so each control point is put two thirds of the way
                // from an end to the quadratic's single one. From 0,0 by 30,60 to 60,0 the two
                // become 20,40 and 40,40.
                cairo_curve_to(cr, x0 + 2.0 / 3 * (v[0] - x0), y0 + 2.0 / 3 * (v[1] - y0),
                               v[2] + 2.0 / 3 * (v[0] - v[2]), v[3] + 2.0 / 3 * (v[1] - v[3]), v[2],
                               v[3]);
                break;
            }
            case K::Rect:
                cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
                break;
            case K::RoundRect: {
                // A negative width or height reaches back from the corner: x 10 with width -4 is
                // the span from 6 to 10.
                const double x = std::min(v[0], v[0] + v[2]), y = std::min(v[1], v[1] + v[3]);
                const double w = std::abs(v[2]), h = std::abs(v[3]);
                // The command holds whole corner widths and heights, halved here to radii and held
                // to half the side. On a side of 100, a value of 20 gives radius 10, and 300 gives
                // 50.
                const double rx = std::clamp(v[4] / 2, 0.0, w / 2);
                const double ry = std::clamp(v[5] / 2, 0.0, h / 2);
                if (rx <= 0 || ry <= 0) {
                    cairo_rectangle(cr, x, y, w, h);
                    break;
                }
                // Starts afresh, or the first arc would be joined by a line to the point before
                // it.
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Measured in radii, elliptical corners become unit circles: width 100 at radius
                // 10 makes W 10, with arc centres at 1 and 9. The restore leaves the path in place
                // but keeps this scale off the line width.
                cairo_scale(cr, rx, ry);
                const double W = w / rx, H = h / ry;
                // Top right, bottom right, bottom left, top left; Cairo joins each arc to the next
                // with the straight edge between them.
                cairo_arc(cr, W - 1, 1, 1, -M_PI / 2, 0);
                cairo_arc(cr, W - 1, H - 1, 1, 0, M_PI / 2);
                cairo_arc(cr, 1, H - 1, 1, M_PI / 2, M_PI);
                cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
                cairo_restore(cr);
                cairo_close_path(cr);
                break;
            }
            case K::Circle:
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], std::abs(v[2]), 0, 2 * M_PI);
                cairo_close_path(cr);
                break;
            case K::Ellipse: {
                const double w = std::abs(v[2]) / 2, h = std::abs(v[3]) / 2;
                // Scaling by zero would put the context into an error state, and nothing after it
                // would be drawn.
                if (w <= 0 || h <= 0) break;
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, std::min(v[0], v[0] + v[2]) + w,
                                std::min(v[1], v[1] + v[3]) + h);
                cairo_scale(cr, w, h);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_close_path(cr);
                break;
            }
        }
    }
    // Paints what was gathered since the last style command.
    flush();
}

// The copy keeps the origin and scale of the source, the empty one included, so it can be placed
// just as the source is. The surface from wholeSurface is released on each way out, while the new
// one passes to the Picture.
PicturePtr transformedCopy(const Picture& src, const ColorTransform& ct) {
    const int w = src.width(), h = src.height();
    const auto empty = [&] {
        return std::make_shared<Picture>(nullptr, src.originX, src.originY, src.scale);
    };
    cairo_surface_t* whole = src.wholeSurface();
    if (!whole) return empty();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Drawing still pending must reach the pixels before they are read directly.
    cairo_surface_flush(whole);
    const int ss = cairo_image_surface_get_stride(whole);
    const int ds = cairo_image_surface_get_stride(s);
    const unsigned char* from = cairo_image_surface_get_data(whole);
    unsigned char* to = cairo_image_surface_get_data(s);
    // Cairo reports a failed creation through the surface's status, not by a null pointer, so the
    // failed surface is destroyed like a good one.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || !from || !to) {
        cairo_surface_destroy(s);
        cairo_surface_destroy(whole);
        return empty();
    }
    // Goes row by row because the two strides may differ; the transform then works in place on the
    // copied row, leaving the source untouched.
    for (int y = 0; y < h; ++y) {
        std::copy(from + static_cast<ptrdiff_t>(y) * ss,
                  from + static_cast<ptrdiff_t>(y) * ss + w * 4,
                  to + static_cast<ptrdiff_t>(y) * ds);
        applyColorTransform(reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * ds),
                            static_cast<size_t>(w), ct);
    }
    // Cairo has to be told that the pixels were changed without it.
    cairo_surface_mark_dirty(s);
    cairo_surface_destroy(whole);
    auto copy = std::make_shared<Picture>(s, src.originX, src.originY, src.scale);
    // A tint that leaves clear pixels clear leaves a picture in pieces mostly clear.
    if (src.inPieces()) copy->compact();
    return copy;
}

// The drawing wins when both are given; `tf` must not be null when `g` is.
PicturePtr rasterise(const Graphics* g, const TextField* tf, double scale, RenderQuality quality) {
    const auto bounds = g ? g->bounds() : tf->contentBounds();
    if (!bounds) return nullptr;
    const auto grid = pictureGridFor(*bounds, scale);
    if (!grid) return nullptr;
    PicturePtr pic = newPicture(*grid, scale);
    if (!pic) return nullptr;
    cairo_t* cr = pictureContext(*pic, quality);
    if (g)
        drawGraphics(cr, *g);
    else
        tf->drawContent(cr);
    cairo_destroy(cr);
    return pic;
}

}  // namespace display::render
