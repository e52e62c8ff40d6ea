// A frame of a game-screen-like scene: a full-screen background picture, 150 vector shapes in
// 30 nested clips, 20 text fields, two tinted groups and one glow, at 480 x 800, high quality.
// Measured side by side: the renderer with the scene standing still, the renderer with every
// clip moving every frame, and the same drawing done straight with Cairo on every frame.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

namespace {

using namespace display;

constexpr uint32_t PALETTE[] = {0x1B2432, 0x263447, 0x33ACCD, 0x3CD67A,
                                0xFFD23F, 0xFF5A5F, 0xE9EEF2, 0x9FB3C8};

struct ShapeSpec {
    int kind;  // 0 rounded plate, 1 circle, 2 ellipse, 3 polygon
    double x, y, w, h;
    uint32_t color;
};

struct Scene {
    std::shared_ptr<Sprite> root;
    std::vector<std::shared_ptr<Sprite>> clips;
    std::vector<std::shared_ptr<TextField>> texts;
    std::shared_ptr<BitmapData> background;
    std::vector<ShapeSpec> shapes;  // per clip, five each, for the straight drawing
};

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
            clip->setX(depth == 0 ? 20 + (chain % 5) * 90 : 12);
            clip->setY(depth == 0 ? 60 + (chain / 5) * 330 : 70);
            auto holder = std::make_shared<Shape>();
            for (int k = 0; k < 5; ++k) {
                const int n = static_cast<int>(sc.shapes.size());
                ShapeSpec s{n % 4,
                            static_cast<double>((k % 3) * 22),
                            static_cast<double>((k / 3) * 30),
                            30 + (n % 3) * 6.0,
                            24 + (n % 2) * 8.0,
                            PALETTE[n % 8]};
                sc.shapes.push_back(s);
                auto shape = clip->addChild(std::make_shared<Shape>());
                addShape(shape->graphics(), s);
            }
            parent->addChild(clip);
            sc.clips.push_back(clip);
            parent = clip;
        }
    }
    sc.clips[0]->setColorTransform(ColorTransform::tint(0xFF5A5F, 0.5));
    sc.clips[12]->setColorTransform(ColorTransform::tint(0x3CD67A, 1));
    GlowFilter glow;
    glow.color = 0x33ACCD;
    glow.blurX = glow.blurY = 8;
    glow.quality = 2;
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
        tf->setHtmlText(i % 5 == 0 ? "<b>1500</b> dataBits"
                                   : "Charge " + std::to_string(i * 7) + "% left");
        sc.texts.push_back(tf);
    }
    return sc;
}

void moveClips(Scene& sc, int frame) {
    for (size_t i = 0; i < sc.clips.size(); ++i) {
        auto& c = sc.clips[i];
        const double phase = frame * 0.1 + static_cast<double>(i);
        c->setX(c->x() + std::sin(phase) * 0.7);
        c->setY(c->y() + std::cos(phase) * 0.7);
        c->setRotation(std::sin(phase) * 3);
    }
}

// The same scene drawn straight with Cairo and Pango every frame: paths filled and stroked
// under the clips' transforms, tints drawn as their colours, the glow blurred from its group.
struct Straight {
    Scene& sc;
    cairo_surface_t* surface;
    cairo_surface_t* bg;
    std::vector<PangoLayout*> layouts;

    explicit Straight(Scene& s) : sc(s) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 800);
        bg = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(sc.background->data()), CAIRO_FORMAT_ARGB32, 480, 800,
            480 * 4);
        cairo_t* cr = cairo_create(surface);
        for (auto& tf : sc.texts) {
            PangoLayout* l = pango_cairo_create_layout(cr);
            PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans");
            pango_font_description_set_absolute_size(d, tf->defaultTextFormat().size * PANGO_SCALE);
            if (tf->defaultTextFormat().bold)
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
            pango_layout_set_font_description(l, d);
            pango_font_description_free(d);
            pango_layout_set_text(l, tf->text().c_str(), -1);
            layouts.push_back(l);
        }
        cairo_destroy(cr);
    }
    ~Straight() {
        for (auto* l : layouts) g_object_unref(l);
        cairo_surface_destroy(bg);
        cairo_surface_destroy(surface);
    }

    static void path(cairo_t* cr, const ShapeSpec& s) {
        cairo_new_path(cr);
        switch (s.kind) {
            case 0: {
                const double r = 8;
                cairo_new_sub_path(cr);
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
                cairo_save(cr);
                cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
                cairo_scale(cr, s.w / 2, s.h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                break;
            default:
                cairo_move_to(cr, s.x, s.y + s.h);
                cairo_line_to(cr, s.x + s.w / 2, s.y);
                cairo_curve_to(cr, s.x + s.w / 2 + s.w / 3, s.y, s.x + s.w, s.y + s.h / 3,
                               s.x + s.w, s.y + s.h);
                cairo_close_path(cr);
        }
    }

    void drawClip(cairo_t* cr, size_t index, uint32_t tint, bool tinted) {
        const auto& c = sc.clips[index];
        cairo_save(cr);
        cairo_translate(cr, c->x(), c->y());
        cairo_rotate(cr, c->rotation() * M_PI / 180);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int k = 0; k < 5; ++k) {
            const ShapeSpec& s = sc.shapes[index * 5 + static_cast<size_t>(k)];
            path(cr, s);
            const uint32_t col = tinted ? tint : s.color;
            cairo_set_source_rgb(cr, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0x0E / 255.0, 0x14 / 255.0, 0x1C / 255.0);
            cairo_stroke(cr);
        }
        const bool chainEnd = index % 3 == 2;
        if (!chainEnd) {
            const bool glow = index + 1 == 24;
            if (glow) {
                cairo_push_group(cr);
                drawClip(cr, index + 1, tint, tinted);
                cairo_pattern_t* g = cairo_pop_group(cr);
                cairo_surface_t* gs = nullptr;
                cairo_pattern_get_surface(g, &gs);
                cairo_surface_flush(gs);
                // The glow's blur over a region the size of the clip's reach.
                cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
                cairo_t* tc = cairo_create(tmp);
                cairo_set_source_surface(tc, gs, -c->x(), -c->y());
                cairo_paint(tc);
                cairo_destroy(tc);
                cairo_surface_flush(tmp);
                GlowFilter f;
                f.color = 0x33ACCD;
                f.blurX = f.blurY = 8;
                f.quality = 2;
                applyFilter(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tmp)), 160,
                            160, cairo_image_surface_get_stride(tmp), f, 1);
                cairo_surface_mark_dirty(tmp);
                cairo_set_source(cr, g);
                cairo_paint(cr);
                cairo_pattern_destroy(g);
                cairo_surface_destroy(tmp);
            } else {
                drawClip(cr, index + 1, index + 1 == 12 ? 0x3CD67A : tint,
                         tinted || index + 1 == 12);
            }
        }
        cairo_restore(cr);
    }

    void frame() {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        for (size_t chain = 0; chain < 10; ++chain) {
            drawClip(cr, chain * 3, 0xFF5A5F, chain == 0);
        }
        for (size_t i = 0; i < layouts.size(); ++i) {
            const auto& tf = sc.texts[i];
            const uint32_t col = tf->defaultTextFormat().color;
            cairo_save(cr);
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

std::map<std::string, double>& medians() {
    static std::map<std::string, double> m;
    return m;
}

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

void BM_StraightCairo(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Straight s(sc);
    int frame = 0;
    timed(state, "straight", [&] {
        moveClips(sc, frame++);
        s.frame();
    });
}

void BM_RendererStill(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Renderer r;
    r.setQuality(RenderQuality::High);
    BitmapData out;
    r.render(*sc.root, out, 1);
    timed(state, "still", [&] { r.render(*sc.root, out, 1); });
}

void BM_RendererMoving(benchmark::State& state) {
    fonts();
    Scene sc = buildScene();
    Renderer r;
    r.setQuality(RenderQuality::High);
    BitmapData out;
    r.render(*sc.root, out, 1);
    int frame = 0;
    timed(state, "moving", [&] {
        moveClips(sc, frame++);
        r.render(*sc.root, out, 1);
    });
}

BENCHMARK(BM_StraightCairo)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererStill)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererMoving)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = medians();
    if (m.count("straight") && m.count("still") && m.count("moving")) {
        const double straight = m["straight"], still = m["still"], moving = m["moving"];
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("median frame: straight Cairo %.3f ms, still %.3f ms, moving %.3f ms\n",
                    straight, still, moving);
        std::printf(
            "still / straight = %.2f (at most 0.5), still / 33 ms = %.1f%% (at most 10%%)\n",
            still / straight, still / 33.0 * 100);
        std::printf("moving / straight = %.2f (at most 1.3)\n", moving / straight);
        std::printf("peak memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
    }
    return 0;
}
