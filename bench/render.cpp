// A frame of a game-screen-like scene: a full-screen background picture, 150 vector shapes in
// 30 nested clips, 20 text fields, two tinted groups and one glow, high quality, at 1x, 2.25x
// and 3x. Measured side by side: the still scene composited whole by a cached-sprite Cairo
// compositor (the peer) and redrawn whole by the renderer; a frame where nothing changed; every
// clip moving every frame while a text and a shape change, drawn over the last frame and whole;
// and, as a no-cache baseline only, the same drawing done straight with Cairo and Pango on every
// frame.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/Filters.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"

namespace {

using namespace display;

// Builds one display scene and draws it by three routes, so that their times per frame can be set
// side by side. Scene keeps display objects and plain ShapeSpec records in step: Renderer reads
// the objects, while Straight and Sprites draw shapes from the records and take positions and text
// from the objects. Sprites borrows Straight's layouts and drawing code once, in its constructor,
// and afterwards only composites. The benchmark functions hand a frame lambda to timed, which
// stores a median by name and scale in a shared map that main reads after the run. Clip numbers 0,
// 12 and 24 carry the tints and the glow in all three routes, so a change to one must be made in
// the others.
constexpr uint32_t PALETTE[] = {0x1B2432, 0x263447, 0x33ACCD, 0x3CD67A,
                                0xFFD23F, 0xFF5A5F, 0xE9EEF2, 0x9FB3C8};

// A shape in its clip's own units, before any scale. The circle takes its diameter from w and
// ignores h, so a 36 by 24 record of kind 1 is a circle 36 across.
struct ShapeSpec {
    int kind;  // 0 rounded plate, 1 circle, 2 ellipse, 3 polygon
    double x, y, w, h;
    uint32_t color;
};

// The lists are tied together by index. Clip i is at depth i % 3 of chain i / 3, and its shapes
// are 5i to 5i + 4: clip 12 starts chain 4 and owns shapes 60 to 64. Straight and Sprites rely on
// this arithmetic, so the order of the pushes in buildScene matters.
struct Scene {
    std::shared_ptr<Sprite> root;
    std::vector<std::shared_ptr<Sprite>> clips;
    std::vector<std::shared_ptr<Shape>> shapeObjects;  // one per entry of `shapes`
    std::vector<std::shared_ptr<TextField>> texts;
    std::shared_ptr<BitmapData> background;
    std::vector<ShapeSpec> shapes;  // per clip, five each, for the straight drawing
};

// Issues the drawing commands without clearing what the Graphics already holds, so a redraw has to
// call clear first, as changeContent does. Straight::path must trace the same outlines for the
// comparison to hold.
void addShape(Graphics& g, const ShapeSpec& s) {
    g.lineStyle(3, 0x0E141C);
    g.beginFill(s.color);
    switch (s.kind) {
        case 0:
            g.drawRoundRect(s.x, s.y, s.w, s.h, 16, 16);
            break;
        case 1:
            g.drawCircle(s.x + s.w / 2, s.y + s.w / 2, s.w / 2);
            break;
        case 2:
            g.drawEllipse(s.x, s.y, s.w, s.h);
            break;
        default:
            g.moveTo(s.x, s.y + s.h);
            g.lineTo(s.x + s.w / 2, s.y);
            g.curveTo(s.x + s.w, s.y, s.x + s.w, s.y + s.h);
            g.lineTo(s.x, s.y + s.h);
    }
    g.endFill();
}

Scene buildScene() {
    Scene sc;
    sc.root = std::make_shared<Sprite>();
    sc.background = std::make_shared<BitmapData>(480, 800);
    for (int y = 0; y < 800; ++y) {
        // A vertical gradient: t climbs from 0 in the top row to 45 in the last one (799 * 46 /
        // 800). The largest blue is 0x62 + 45 + 6 = 149, so no channel carries into its neighbour.
        const uint32_t t = static_cast<uint32_t>(y * 46 / 800);
        for (int x = 0; x < 480; ++x) {
            sc.background->setPixel32(x, y,
                                      0xFF000000u | ((0x2E + t) << 16) | ((0x4A + t) << 8) |
                                          (0x62 + t + ((x / 40) & 1) * 6));
        }
    }
    sc.root->addChild(std::make_shared<Bitmap>(sc.background));
    // Ten chains of three clips, each clip with five shapes.
    for (int chain = 0; chain < 10; ++chain) {
        std::shared_ptr<Sprite> parent = sc.root;
        for (int depth = 0; depth < 3; ++depth) {
            auto clip = std::make_shared<Sprite>();
            // The first clip of a chain is placed on a grid of five columns and two rows, and the
            // deeper ones are offset from their parent. Chain 7 starts at 200, 390, which puts its
            // second clip at 212, 460 and its third at 224, 530 in the root.
            clip->setX(depth == 0 ? 20 + (chain % 5) * 90 : 12);
            clip->setY(depth == 0 ? 60 + (chain / 5) * 330 : 70);
            auto holder = std::make_shared<Shape>();
            for (int k = 0; k < 5; ++k) {
                const int n = static_cast<int>(sc.shapes.size());
                // The remainders vary kind, size and colour from shape to shape in a repeatable
                // way. Shape 7, the third of clip 1, is a polygon at 44, 0, sized 36 by 32, in the
                // last palette colour.
                ShapeSpec s{n % 4,
                            static_cast<double>((k % 3) * 22),
                            static_cast<double>((k / 3) * 30),
                            30 + (n % 3) * 6.0,
                            24 + (n % 2) * 8.0,
                            PALETTE[n % 8]};
                sc.shapes.push_back(s);
                auto shape = clip->addChild(std::make_shared<Shape>());
                addShape(shape->graphics(), s);
                sc.shapeObjects.push_back(shape);
            }
            parent->addChild(clip);
            sc.clips.push_back(clip);
            parent = clip;
        }
    }
    // A tint on the first clip of a chain also colours the two clips nested in it, so this one
    // reaches clips 0 to 2 and the next one 12 to 14. Straight::drawClip and the Sprites
    // constructor repeat both colours and amounts by hand.
    sc.clips[0]->setColorTransform(ColorTransform::tint(0xFF5A5F, 0.5));
    sc.clips[12]->setColorTransform(ColorTransform::tint(0x3CD67A, 1));
    GlowFilter glow;
    glow.color = 0x33ACCD;
    glow.blurX = glow.blurY = 8;
    glow.quality = 2;
    // Clip 24 begins chain 8, so the glow is taken around clips 24 to 26 together.
    // Straight::glowing sets the same colour, blur and quality again.
    sc.clips[24]->setFilters({glow});
    for (int i = 0; i < 20; ++i) {
        auto tf = sc.root->addChild(std::make_shared<TextField>());
        TextFormat f;
        f.size = i % 4 == 0 ? 22 : 14 + (i % 3) * 2;
        f.bold = i % 4 == 0;
        f.color = i % 5 == 0 ? 0xFFD23F : 0xF4F8FB;
        tf->setDefaultTextFormat(f);
        tf->setFieldSize(200, 30);
        tf->setX(12 + (i % 2) * 240);
        tf->setY(20 + (i / 2) * 76);
        // Fields 0, 5, 10 and 15 get markup and the rest a plain percentage. changeContent leaves
        // these four alone by the same i % 5 test.
        tf->setHtmlText(i % 5 == 0 ? "<b>1500</b> dataBits"
                                   : "Charge " + std::to_string(i * 7) + "% left");
        sc.texts.push_back(tf);
    }
    return sc;
}

// Position is changed by a step and so builds up, while rotation is set outright to at most 3
// degrees either way. The steps of 0.7 turn by 0.1 radian a frame, so a clip circles with a radius
// of about 7 units and comes back after some 63 frames instead of drifting away. Adding i to the
// phase keeps the clips out of step with each other.
void moveClips(Scene& sc, int frame) {
    for (size_t i = 0; i < sc.clips.size(); ++i) {
        auto& c = sc.clips[i];
        const double phase = frame * 0.1 + static_cast<double>(i);
        c->setX(c->x() + std::sin(phase) * 0.7);
        c->setY(c->y() + std::cos(phase) * 0.7);
        c->setRotation(std::sin(phase) * 3);
    }
}

// What changes besides the moves: one text and one shape's colour a frame.
std::string chargeText(int frame) {
    return "Charge " + std::to_string(frame % 100) + "% left";
}
void changeContent(Scene& sc, int frame) {
    const size_t t = static_cast<size_t>(frame) % sc.texts.size();
    // On a frame whose field holds markup the text stays as it is and the shape alone changes.
    if (t % 5 != 0) sc.texts[t]->setText(chargeText(frame));
    // 7 and 150 share no factor, so 150 frames in a row reach each shape once. Frame 1 recolours
    // shape 7, frame 2 shape 14, and frame 22 wraps round to shape 4.
    const size_t k = static_cast<size_t>(frame * 7) % sc.shapes.size();
    // The record is changed along with the display object, because Straight paints from the record
    // and would otherwise keep showing the old colour.
    sc.shapes[k].color = PALETTE[static_cast<size_t>(frame) % 8];
    sc.shapeObjects[k]->graphics().clear();
    addShape(sc.shapeObjects[k]->graphics(), sc.shapes[k]);
}

// The same scene drawn straight with Cairo and Pango every frame: paths filled and stroked
// under the clips' transforms, tinted clips in their tinted colours, the glowing clip drawn into
// a group, blurred and drawn with its glow.
struct Straight {
    Scene& sc;
    double scale;
    int width, height;
    cairo_surface_t* surface;
    cairo_surface_t* bg;
    std::vector<PangoLayout*> layouts;

    Straight(Scene& s, double sc_) : sc(s), scale(sc_) {
        width = static_cast<int>(std::lround(480 * scale));
        height = static_cast<int>(std::lround(800 * scale));
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Wraps the scene's own pixels without copying them; the rows are taken to be 480 * 4
        // bytes apart with no padding. The pixels are opaque, so Cairo's premultiplied format
        // reads them as they are.
        bg = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(sc.background->data()), CAIRO_FORMAT_ARGB32, 480, 800,
            480 * 4);
        cairo_t* cr = cairo_create(surface);
        for (auto& tf : sc.texts) {
            PangoLayout* l = pango_cairo_create_layout(cr);
            PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans");
            // An absolute size is in device units, not points, and Pango counts in 1/1024 of a
            // unit: size 22 becomes 22528. The layouts are made at scale 1, and the cairo_scale in
            // force when they are shown enlarges them.
            pango_font_description_set_absolute_size(d, tf->defaultTextFormat().size * PANGO_SCALE);
            if (tf->defaultTextFormat().bold)
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
            pango_layout_set_font_description(l, d);
            pango_font_description_free(d);
            pango_layout_set_text(l, tf->text().c_str(), -1);
            // Layout i belongs to text i; setText and both drawing loops depend on that order.
            layouts.push_back(l);
        }
        cairo_destroy(cr);
    }
    ~Straight() {
        for (auto* l : layouts) g_object_unref(l);
        cairo_surface_destroy(bg);
        cairo_surface_destroy(surface);
    }

    void setText(size_t i, const std::string& text) {
        pango_layout_set_text(layouts[i], text.c_str(), -1);
    }

    static void path(cairo_t* cr, const ShapeSpec& s) {
        cairo_new_path(cr);
        switch (s.kind) {
            case 0: {
                // Half of the 16 that addShape passes to drawRoundRect, which is the full width of
                // the corner's ellipse and not its radius.
                const double r = 8;
                cairo_new_sub_path(cr);
                // Cairo joins each arc to the end of the one before with a straight line, so the
                // right, bottom and left sides need no calls of their own. Closing the path adds
                // the top side.
                cairo_arc(cr, s.x + s.w - r, s.y + r, r, -M_PI / 2, 0);
                cairo_arc(cr, s.x + s.w - r, s.y + s.h - r, r, 0, M_PI / 2);
                cairo_arc(cr, s.x + r, s.y + s.h - r, r, M_PI / 2, M_PI);
                cairo_arc(cr, s.x + r, s.y + r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
                break;
            }
            case 1:
                cairo_arc(cr, s.x + s.w / 2, s.y + s.w / 2, s.w / 2, 0, 2 * M_PI);
                break;
            case 2:
                // The unit circle is stretched into the ellipse, and the scale is undone before
                // the caller strokes. The path keeps its points, while the line stays 3 wide all
                // round instead of being stretched too.
                cairo_save(cr);
                cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
                cairo_scale(cr, s.w / 2, s.h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                break;
            default:
                cairo_move_to(cr, s.x, s.y + s.h);
                cairo_line_to(cr, s.x + s.w / 2, s.y);
                // The cubic form of the quadratic curve in addShape: each control point lies two
                // thirds of the way from an end to the quadratic's control point at the top right
                // corner. For a 30 by 24 shape at 0, 0 that gives 25, 0 and 30, 8, ending at 30,
                // 24.
                cairo_curve_to(cr, s.x + s.w / 2 + s.w / 3, s.y, s.x + s.w, s.y + s.h / 3,
                               s.x + s.w, s.y + s.h);
                cairo_close_path(cr);
        }
    }

    // A colour under the tints of the clips above it, each mixing in its colour by its amount.
    struct Tint {
        uint32_t rgb = 0;
        double amount = 0;
    };
    static uint32_t tinted(uint32_t c, const std::vector<Tint>& tints) {
        double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // drawClip pushes the outer tints first, so the list is walked backwards to apply a clip's
        // own tint before those of its parents. With amount 1 the factor k is 0 and nothing of the
        // former colour remains.
        for (auto it = tints.rbegin(); it != tints.rend(); ++it) {  // the innermost first
            const double k = 1 - it->amount;
            r = r * k + std::floor(((it->rgb >> 16) & 0xFF) * it->amount + 0.5);
            g = g * k + std::floor(((it->rgb >> 8) & 0xFF) * it->amount + 0.5);
            b = b * k + std::floor((it->rgb & 0xFF) * it->amount + 0.5);
        }
        return (uint32_t(std::lround(r)) << 16) | (uint32_t(std::lround(g)) << 8) |
               uint32_t(std::lround(b));
    }

    // Draws a clip and, through contents, the rest of its chain. The tints are taken by value, so
    // one added here reaches the nested clips but not the next chain. The transform is nested in
    // the same way by the save and restore around the call.
    void drawClip(cairo_t* cr, size_t index, std::vector<Tint> tints) {
        const auto& c = sc.clips[index];
        if (index == 0) tints.push_back({0xFF5A5F, 0.5});
        if (index == 12) tints.push_back({0x3CD67A, 1});
        cairo_save(cr);
        cairo_translate(cr, c->x(), c->y());
        cairo_rotate(cr, c->rotation() * M_PI / 180);
        if (index == 24) {
            glowing(cr, index, tints);
        } else {
            contents(cr, index, tints);
        }
        cairo_restore(cr);
    }

    void contents(cairo_t* cr, size_t index, const std::vector<Tint>& tints) {
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int k = 0; k < 5; ++k) {
            const ShapeSpec& s = sc.shapes[index * 5 + static_cast<size_t>(k)];
            path(cr, s);
            const uint32_t col = tinted(s.color, tints);
            cairo_set_source_rgb(cr, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            // The path is kept so that the stroke below can follow the same outline; the stroke
            // then lies over the edge of the fill, half inside and half outside.
            cairo_fill_preserve(cr);
            const uint32_t line = tinted(0x0E141C, tints);
            cairo_set_source_rgb(cr, ((line >> 16) & 0xFF) / 255.0, ((line >> 8) & 0xFF) / 255.0,
                                 (line & 0xFF) / 255.0);
            cairo_stroke(cr);
        }
        // Clips with index % 3 == 2 end a chain. Starting from 12 the calls go to 13 and 14 and
        // stop there. The child is drawn after its parent's shapes and so lies over them.
        if (index % 3 != 2) drawClip(cr, index + 1, tints);
    }

    // The clip and its children into a surface with room for the blur, the glow under them.
    void glowing(cairo_t* cr, size_t index, const std::vector<Tint>& tints) {
        double x = -24, y = -24;
        // Takes the corner 24 units left of and above the clip's origin into device pixels. With
        // the clip at 290, 390 and scale 1 the corner is 266, 366.
        cairo_user_to_device(cr, &x, &y);
        const int gx = static_cast<int>(std::floor(x)), gy = static_cast<int>(std::floor(y));
        const int side = static_cast<int>(std::ceil(190 * scale));
        cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* tc = cairo_create(tmp);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // The temporary surface gets the caller's whole transform, moved by the corner: an origin
        // at 290 lands at 24. Since the corner was rounded to whole pixels, painting the surface
        // back at gx, gy puts each pixel in its place without resampling.
        m.x0 -= gx;
        m.y0 -= gy;
        cairo_set_matrix(tc, &m);
        cairo_set_antialias(tc, CAIRO_ANTIALIAS_GOOD);
        contents(tc, index, tints);
        cairo_destroy(tc);
        // Cairo must finish its pending drawing before the filter touches the pixels directly, and
        // must be told afterwards, by mark_dirty, that they have changed.
        cairo_surface_flush(tmp);
        GlowFilter f;
        f.color = 0x33ACCD;
        f.blurX = f.blurY = 8;
        f.quality = 2;
        applyFilter(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tmp)), side, side,
                    cairo_image_surface_get_stride(tmp), f, scale);
        cairo_surface_mark_dirty(tmp);
        cairo_save(cr);
        // gx and gy are already device pixels, so the clip's transform and the scale must not be
        // applied to them a second time.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, tmp, gx, gy);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(tmp);
    }

    void frame() {
        cairo_t* cr = cairo_create(surface);
        // The surface is kept from frame to frame, so the last picture is wiped first. The
        // operator then has to go back to OVER, or the drawing that follows would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        for (size_t chain = 0; chain < 10; ++chain) drawClip(cr, chain * 3, {});
        for (size_t i = 0; i < layouts.size(); ++i) {
            const auto& tf = sc.texts[i];
            const uint32_t col = tf->defaultTextFormat().color;
            cairo_save(cr);
            // Cuts the text at the field's 200 by 30 box, and the restore below lifts the clip
            // before the next text. The text itself starts 2 units inside the box.
            cairo_rectangle(cr, tf->x(), tf->y(), 200, 30);
            cairo_clip(cr);
            cairo_move_to(cr, tf->x() + 2, tf->y() + 2);
            cairo_set_source_rgb(cr, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            pango_cairo_show_layout(cr, layouts[i]);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
};

// The peer a game would write by hand: a cached-sprite compositor on Cairo. Every clip's own
// shapes (tints baked in), every text and the background are rasterised once at the device
// scale; the glowing clip and its children, which do not change, are one sprite with their glow.
// A frame of the still scene composites the sprites whole.
struct Sprites {
    Scene& sc;
    double scale;
    int width, height;
    cairo_surface_t* surface;
    cairo_surface_t* bg;
    cairo_surface_t* glowLayer;  // the frame's size, inked only where the glowing clip lies
    int glowX = 0, glowY = 0, glowSide = 0;
    // Inside Sprites this name hides display::Sprite. x and y are the top left corner in whole
    // device pixels, and the surface is freed by the destructor of Sprites.
    struct Sprite {
        cairo_surface_t* s;
        int x, y;
    };
    std::vector<Sprite> sprites;
    static constexpr double PAD = 4;

    Sprites(Scene& s, double sc_) : sc(s), scale(sc_) {
        // Lives only as long as the constructor. Its layouts, background wrapper and drawing
        // functions are used to fill the surfaces here, and nothing of it is kept.
        Straight straight(s, sc_);
        width = straight.width;
        height = straight.height;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        bg = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        {
            cairo_t* cr = cairo_create(bg);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, straight.bg, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        for (size_t i = 0; i < sc.clips.size(); ++i) {
            if (i >= 24 && i <= 26) continue;  // in the glow's sprite
            std::vector<Straight::Tint> tints;
            // Walks from the chain's first clip down to this one, collecting tints outermost
            // first, as tinted expects. For clip 14 it visits 12, 13 and 14 and finds the tint of
            // 12.
            for (size_t a = i - i % 3; a <= i; ++a) {
                if (a == 0) tints.push_back({0xFF5A5F, 0.5});
                if (a == 12) tints.push_back({0x3CD67A, 1});
            }
            // The clip's own five shapes reach at most 86 across and about 72 down, and PAD leaves
            // room on each side for the outer half of the 3-wide line. At scale 2.25 the sprite is
            // 266 by 187 pixels.
            const int w = static_cast<int>(std::ceil((110 + 2 * PAD) * scale));
            const int h = static_cast<int>(std::ceil((75 + 2 * PAD) * scale));
            cairo_surface_t* sp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(sp);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, PAD, PAD);
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (int k = 0; k < 5; ++k) {
                const ShapeSpec& shape = sc.shapes[i * 5 + static_cast<size_t>(k)];
                Straight::path(cr, shape);
                const uint32_t col = Straight::tinted(shape.color, tints);
                cairo_set_source_rgb(cr, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                     (col & 0xFF) / 255.0);
                cairo_fill_preserve(cr);
                const uint32_t line = Straight::tinted(0x0E141C, tints);
                cairo_set_source_rgb(cr, ((line >> 16) & 0xFF) / 255.0,
                                     ((line >> 8) & 0xFF) / 255.0, (line & 0xFF) / 255.0);
                cairo_stroke(cr);
            }
            cairo_destroy(cr);
            const Matrix m = sc.clips[i]->concatenatedMatrix();
            // PAD is taken off again, since the drawing was shifted by it. Whole pixels let the
            // sprite be copied without resampling: clip 1 at 32, 130 and scale 2.25 goes to 63,
            // 284 (283.5 rounded).
            sprites.push_back({sp, static_cast<int>(std::lround((m.tx - PAD) * scale)),
                               static_cast<int>(std::lround((m.ty - PAD) * scale))});
        }
        glowLayer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        {
            cairo_t* cr = cairo_create(glowLayer);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
            cairo_scale(cr, scale, scale);
            // The parent's matrix is used here because drawClip applies the clip's own position
            // itself.
            const Matrix m = sc.clips[24]->parentRaw()->concatenatedMatrix();
            cairo_translate(cr, m.tx, m.ty);
            straight.drawClip(cr, 24, {});
            cairo_destroy(cr);
            const Matrix g = sc.clips[24]->concatenatedMatrix();
            // The same corner and side as the temporary surface in Straight::glowing, so frame can
            // paint this area of the layer and skip the empty rest. At scale 2.25 it begins at
            // 598, 823 and is 428 pixels wide.
            glowX = static_cast<int>(std::floor((g.tx - 24) * scale));
            glowY = static_cast<int>(std::floor((g.ty - 24) * scale));
            glowSide = static_cast<int>(std::ceil(190 * scale));
        }
        for (size_t i = 0; i < straight.layouts.size(); ++i) {
            const auto& tf = sc.texts[i];
            const int w = static_cast<int>(std::ceil(200 * scale));
            const int h = static_cast<int>(std::ceil(30 * scale));
            // The surface has the size of the field, so its edges cut the text just as the clip
            // rectangle does in Straight::frame.
            cairo_surface_t* sp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(sp);
            cairo_scale(cr, scale, scale);
            cairo_move_to(cr, 2, 2);
            const uint32_t col = tf->defaultTextFormat().color;
            cairo_set_source_rgb(cr, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            pango_cairo_show_layout(cr, straight.layouts[i]);
            cairo_destroy(cr);
            sprites.push_back({sp, static_cast<int>(std::lround(tf->x() * scale)),
                               static_cast<int>(std::lround(tf->y() * scale))});
        }
    }
    ~Sprites() {
        for (auto& sp : sprites) cairo_surface_destroy(sp.s);
        cairo_surface_destroy(glowLayer);
        cairo_surface_destroy(bg);
        cairo_surface_destroy(surface);
    }

    void frame() {
        cairo_t* cr = cairo_create(surface);
        // SOURCE replaces the last frame outright, and the background covers the whole surface, so
        // no clearing is needed before it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The text sprites come last, as the texts lie over the clips.
        const size_t clips = sprites.size() - sc.texts.size();
        for (size_t i = 0; i < clips; ++i) {
            cairo_set_source_surface(cr, sprites[i].s, sprites[i].x, sprites[i].y);
            cairo_paint(cr);
        }
        cairo_set_source_surface(cr, glowLayer, 0, 0);
        cairo_rectangle(cr, glowX, glowY, glowSide, glowSide);
        cairo_fill(cr);
        for (size_t i = clips; i < sprites.size(); ++i) {
            cairo_set_source_surface(cr, sprites[i].s, sprites[i].x, sprites[i].y);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
};

std::map<std::string, double>& medians() {
    static std::map<std::string, double> m;
    return m;
}

// Sorts the caller's list in place and takes the element at half the count: index 100 of 200
// times, or index 1 of 3. An even count gives the upper of the two middle values, not their mean.
void record(const std::string& name, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    medians()[name] = ms[ms.size() / 2];
}

template <class Fn>
void timed(benchmark::State& state, const std::string& name, Fn&& fn) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const auto t1 = std::chrono::steady_clock::now();
        const double d = std::chrono::duration<double, std::milli>(t1 - t0).count();
        ms.push_back(d);
        state.SetIterationTime(d / 1000);
    }
    record(name, ms);
    state.counters["median_ms"] = medians()[name];
}

void fonts() {
    registerFonts(platform::assetPath("fonts"));
}

double scaleOf(const benchmark::State& state) {
    return static_cast<double>(state.range(0)) / 100;
}
// Makes the key that main looks up later, such as still@225. A name changed in a benchmark must be
// changed in main too.
std::string at(const char* name, const benchmark::State& state) {
    return std::string(name) + "@" + std::to_string(state.range(0));
}

// Iterations of each case: BENCH_SHORT (the test suite's short run) takes a few.
int iterations() {
    // Being set is enough, whatever the value. The BENCHMARK lines call this during static
    // initialisation, so the variable has to be in the environment before the program starts.
    return std::getenv("BENCH_SHORT") ? 3 : 200;
}

// No cache at all: every frame drawn from the paths and layouts.
void BM_StraightCairoNoCache(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Straight s(sc, scaleOf(state));
    int frame = 0;
    timed(state, at("straight", state), [&] {
        moveClips(sc, frame);
        changeContent(sc, frame);
        const size_t t = static_cast<size_t>(frame) % sc.texts.size();
        // The layout holds its own copy of the text, so the change made to the field by
        // changeContent is repeated here under the same test.
        if (t % 5 != 0) s.setText(t, chargeText(frame));
        ++frame;
        s.frame();
    });
}

// The still scene composited whole from sprites made once: the renderer's true peer.
void BM_CairoSprites(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Sprites s(sc, scaleOf(state));
    timed(state, at("sprites", state), [&] { s.frame(); });
}

// The still scene redrawn whole from the renderer's pictures.
void BM_RendererStill(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Renderer r;
    r.setQuality(RenderQuality::High);
    BitmapData out;
    // One draw before the timing, so that the cost of a first frame does not enter the median.
    r.render(*sc.root, out, scaleOf(state));
    timed(state, at("still", state), [&] { r.render(*sc.root, out, scaleOf(state)); });
}

// The still scene drawn over its last frame: nothing to do.
void BM_RendererUnchanged(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Renderer r;
    r.setQuality(RenderQuality::High);
    BitmapData out;
    // update works from the frame already in out, so the first one is made untimed and the same
    // renderer and bitmap are passed again each time.
    r.update(*sc.root, out, scaleOf(state));
    timed(state, at("unchanged", state), [&] { r.update(*sc.root, out, scaleOf(state)); });
}

void moving(benchmark::State& state, bool whole) {
    fonts();
    Scene sc = buildScene();
    Renderer r;
    r.setQuality(RenderQuality::High);
    BitmapData out;
    r.render(*sc.root, out, scaleOf(state));
    int frame = 0;
    timed(state, at(whole ? "moving whole" : "moving", state), [&] {
        moveClips(sc, frame);
        // The count goes up after its value is taken, so the moves and the content change of one
        // frame see the same number.
        changeContent(sc, frame++);
        if (whole)
            r.render(*sc.root, out, scaleOf(state));
        else
            r.update(*sc.root, out, scaleOf(state));
    });
}
void BM_RendererMoving(benchmark::State& state) {
    moving(state, false);
}
void BM_RendererMovingWhole(benchmark::State& state) {
    moving(state, true);
}

#define SCALES ->Arg(100)->Arg(225)->Arg(300)
// A fixed iteration count takes each moving case through the same sequence of frame numbers, so
// their medians cover the same work.
#define CASE SCALES->UseManualTime()->Iterations(iterations())->Unit(benchmark::kMillisecond)
BENCHMARK(BM_StraightCairoNoCache) CASE;
BENCHMARK(BM_CairoSprites) CASE;
BENCHMARK(BM_RendererStill) CASE;
BENCHMARK(BM_RendererUnchanged) CASE;
BENCHMARK(BM_RendererMoving) CASE;
BENCHMARK(BM_RendererMovingWhole) CASE;

}  // namespace

// With BENCH_RENDER_PNG set to a folder, the three drawings of the first frame are written there
// to be compared by eye.
void writeFrames(const char* dir) {
    fonts();
    Scene sc = buildScene();
    Straight s(sc, 1);
    s.frame();
    Sprites sp(sc, 1);
    sp.frame();
    const auto copy = [](cairo_surface_t* surface) {
        BitmapData b(480, 800);
        const auto* px = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 480; ++x)
                b.setPixel32(x, y, reinterpret_cast<const uint32_t*>(px + y * stride)[x]);
        return b;
    };
    BitmapData straight = copy(s.surface), sprites = copy(sp.surface);
    Renderer r;
    BitmapData out;
    r.render(*sc.root, out, 1);
    for (auto [name, bmp] : {std::pair{"straight.png", &straight},
                             std::pair{"sprites.png", &sprites}, std::pair{"renderer.png", &out}}) {
        const auto png = platform::encodePng(*bmp);
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
}

int main(int argc, char** argv) {
    // Runs before the benchmarks and on a scene of its own, so the pictures show the scene
    // unmoved.
    if (const char* dir = std::getenv("BENCH_RENDER_PNG")) writeFrames(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = medians();
    for (int scale : {100, 225, 300}) {
        const std::string k = "@" + std::to_string(scale);
        // A benchmark filter can leave cases out, so a scale is summed up only if its straight,
        // still and moving cases have left a median.
        if (!m.count("straight" + k) || !m.count("still" + k) || !m.count("moving" + k)) continue;
        const double straight = m["straight" + k], still = m["still" + k],
                     unchanged = m["unchanged" + k], moving = m["moving" + k],
                     whole = m["moving whole" + k], sprites = m["sprites" + k];
        std::printf(
            "at %.2fx, median frame: cached-sprite Cairo compositor %.3f ms, still redrawn whole "
            "%.3f ms, unchanged %.3f ms, moving %.3f ms, moving redrawn whole %.3f ms; no-cache "
            "baseline (straight Cairo every frame) %.3f ms\n",
            scale / 100.0, sprites, still, unchanged, moving, whole, straight);
        std::printf(
            "  still / sprites = %.2f, still / 33 ms = %.1f%%, moving / sprites = %.2f, "
            "moving / 33 ms = %.1f%%; still / no-cache baseline = %.2f\n",
            still / sprites, still / 33.0 * 100, moving / sprites, moving / 33.0 * 100,
            still / straight);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is the peak of the whole
    // process, over the cases that ran and any pictures written before them, and cannot be
    // assigned to a single one.
    std::printf("peak memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
    return 0;
}
