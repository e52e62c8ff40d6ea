#include "headless/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "display/Renderer.h"
#include "display/ScrollBar.h"
#include "display/TextField.h"
#include "platform/desktop/DesktopHost.h"
#include "reuse/StdInvisBtn.h"
#include "headless/HelpCheck.h"
#include "headless/LookChecks.h"
#include "headless/StageHarness.h"

namespace headless {

using display::DisplayObject;
using display::Matrix;
using display::Point;
using display::Rectangle;

std::string LayoutFault::describe() const {
    char px[32];
    std::snprintf(px, sizeof px, "%.1f", pixels);
    return kind + " " + path + ": " + detail + " (" + px + " px)";
}

const std::vector<std::string>& layersOverOthers() {
    // The game screen's holders of menus over it; a pop-up's dimmed backdrop and card; what holds
    // the player while a screen is busy, and the loading ring's dimmed screen; a help page laid
    // over what it explains; the purchase page over its grid and its confirmation over PURCHASE;
    // the CPU stack of the upgrade diagram, the fan on the heat sink on the core; the face of the
    // chosen option of a switch or a row. (And, by rule below, a menu's help over the game
    // screen's icon rows.) A banner (a new high score) lies over the game for a while. The
    // gallery's large view lies over the gallery with its own CLOSE; the install page greys the
    // programs not owned with a cover.
    static const std::vector<std::string> names = {
        "holderIGM",  "holderTopMenus", "holderCamera",       "stasisHolder", "dim",
        "card",       "blocker",        "blockerHolder",      "tuteWindow",   "ageBlocker",
        "topBlocker", "bottomBlocker",  "holderPurchasePage", "confirmPopup", "confirmBtn",
        "Heatsink",   "CPUFan",         "chosenFace",         "banner",
        "largePic",   "programButtonsGreyed", "loadingOverlay"};
    return names;
}

namespace {

constexpr double TEXT_SLACK = 0.5;  // antialiasing of a glyph's edge, in design pixels
constexpr double STAGE_W = 480, STAGE_H = 800;
constexpr double PLATE_MARGIN = 2;           // plate round a label's ink, design pixels
constexpr double MAX_TILE_AREA = 160 * 160;  // the largest tile or control that hears taps

struct Node {
    DisplayObject* obj = nullptr;
    std::string path;
    double alpha = 1;
    std::optional<Rectangle> clip;     // stage rectangle of the masks above it
    std::optional<Rectangle> content;  // stage bounds of what it draws itself
    int order = 0, end = 0;            // paint order; the subtree is [order, end)
    int parent = -1;
    DisplayObject* layer = nullptr;  // the nearest enclosing layer laid over others on purpose
};

bool isLayerName(const std::string& n) {
    const auto& names = layersOverOthers();
    return std::find(names.begin(), names.end(), n) != names.end();
}

// A pop-up (a message box, the rating box): a dimmed backdrop and a card, and what is on them.
bool isPopUp(DisplayObject& o) {
    auto* c = o.asContainer();
    return c && c->getChildByName("dim") && c->getChildByName("card");
}

std::optional<Rectangle> intersect(const Rectangle& a, const Rectangle& b) {
    const double l = std::max(a.left(), b.left()), t = std::max(a.top(), b.top());
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= l || btm <= t) return std::nullopt;
    return Rectangle{l, t, r - l, btm - t};
}

double matrixScale(const Matrix& m) {
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

class Checker {
public:
    Checker(display::Stage& stage, int windowW, int windowH)
        : stage_(stage), view_(platform::Viewport::fit(windowW, windowH)) {
        scale_ = view_.scale;
        collectMasks(stage_);
        walk(stage_, "", 1, std::nullopt, -1, nullptr);
        for (const auto& n : nodes_) {
            if (auto* bar = dynamic_cast<display::ScrollBar*>(n.obj))
                if (auto t = bar->scrollTarget()) scrolled_.insert(t.get());
            if (auto* c = n.obj->asContainer())
                if (n.obj->name() == "holderIGM" && c->numChildren() > 0) menuOpen_ = true;
        }
    }

    std::vector<LayoutFault> run() {
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const Node& n = nodes_[i];
            if (auto* tf = dynamic_cast<display::TextField*>(n.obj)) text(n, *tf);
            if (isButton(n)) button(n);
        }
        return std::move(faults_);
    }

private:
    void collectMasks(DisplayObject& o) {
        if (auto m = o.mask()) masks_.insert(m.get());
        if (auto* c = o.asContainer())
            for (const auto& ch : c->children()) collectMasks(*ch);
    }

    void walk(DisplayObject& o, const std::string& parentPath, double alpha,
              std::optional<Rectangle> clip, int parent, DisplayObject* layer) {
        if (!o.visible() || masks_.count(&o)) return;
        Node n;
        n.obj = &o;
        n.path = parentPath.empty() ? (o.name().empty() ? "stage" : o.name())
                                    : parentPath + "." + (o.name().empty() ? "?" : o.name());
        n.alpha = alpha * std::clamp(o.alpha(), 0.0, 1.0) *
                  std::clamp(o.colorTransform().alphaMultiplier, 0.0, 1.0);
        if (auto m = o.mask()) {
            const auto mb = m->stageBounds();
            clip = mb ? (clip ? intersect(*clip, *mb) : mb) : clip;
            if (!clip) clip = Rectangle{0, 0, 0, 0};
        }
        n.clip = clip;
        if (auto cb = o.contentBounds()) n.content = o.concatenatedMatrix().transformBounds(*cb);
        n.parent = parent;
        if (isLayerName(o.name()) || isPopUp(o)) layer = &o;
        n.layer = layer;
        n.order = static_cast<int>(nodes_.size());
        const int index = n.order;
        nodes_.push_back(n);
        if (auto* c = o.asContainer()) {
            const auto kids = c->children();
            for (const auto& ch : kids)
                walk(*ch, nodes_[index].path, nodes_[index].alpha, clip, index, layer);
        }
        nodes_[static_cast<size_t>(index)].end = static_cast<int>(nodes_.size());
    }

    // Whether the node's own drawing is opaque at a stage point.
    bool opaqueAt(const Node& n, Point p) {
        if (n.alpha < 0.5 || !n.content || !n.content->contains(p.x, p.y)) return false;
        if (n.clip && !n.clip->contains(p.x, p.y)) return false;
        if (n.obj->asContainer() && !dynamic_cast<display::TextField*>(n.obj)) {
            // A container's own drawing only: its children are nodes of their own.
            auto* c = n.obj->asContainer();
            std::vector<bool> shown;
            for (const auto& ch : c->children()) {
                shown.push_back(ch->visible());
                ch->setVisible(false);
            }
            const bool hit = pixelAt(n, p);
            size_t i = 0;
            for (const auto& ch : c->children()) ch->setVisible(shown[i++]);
            return hit;
        }
        return pixelAt(n, p);
    }

    bool pixelAt(const Node& n, Point p) {
        display::BitmapData px(1, 1);
        const Matrix m = Matrix{1, 0, 0, 1, 0.5 - p.x * scale_, 0.5 - p.y * scale_} *
                         Matrix{scale_, 0, 0, scale_, 0, 0} * n.obj->concatenatedMatrix();
        renderer_.drawObject(*n.obj, px, m);
        return (px.getPixel32(0, 0) >> 24) * n.alpha >= 128;
    }

    bool inside(int node, int ancestor) const {
        const Node& a = nodes_[static_cast<size_t>(ancestor)];
        return node >= a.order && node < a.end;
    }

    // The topmost node drawn over `target` (outside it) that is opaque at the point; -1 if none,
    // or if what covers it is a layer laid over the target on purpose.
    int coverAt(const Node& target, Point p) {
        for (int i = static_cast<int>(nodes_.size()) - 1; i >= target.end; --i) {
            const Node& c = nodes_[static_cast<size_t>(i)];
            if (!c.content || !c.content->contains(p.x, p.y)) continue;
            if (!opaqueAt(c, p)) continue;
            if (c.layer && c.layer != target.layer && !inLayer(target, c.layer)) return -1;
            if (menuHelpOverIconRows(target, c)) return -1;
            return i;
        }
        return -1;
    }

    // The help of a menu over the game screen sits its buttons on the screen's icon rows, which
    // that help does not explain and its blocker holds.
    bool menuHelpOverIconRows(const Node& target, const Node& over) const {
        if (!menuOpen_ || !ancestorNamed(target, "holderBTNs")) return false;
        for (int i = over.order; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
            auto* c = nodes_[static_cast<size_t>(i)].obj->asContainer();
            if (c && c->getChildByName("tuteWindow") && c->getChildByName("clusterPos"))
                return true;
        }
        return false;
    }

    bool ancestorNamed(const Node& n, const std::string& name) const {
        for (int i = n.order; i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
            if (nodes_[static_cast<size_t>(i)].obj->name() == name) return true;
        return false;
    }

    bool inLayer(const Node& n, DisplayObject* layer) const {
        for (int i = n.order; i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
            if (nodes_[static_cast<size_t>(i)].obj == layer) return true;
        return false;
    }

    // The topmost node drawn under `target` that is opaque at the point (its plate).
    int plateAt(const Node& target, Point p) {
        for (int i = target.order - 1; i >= 0; --i) {
            const Node& c = nodes_[static_cast<size_t>(i)];
            if (!c.content || !c.content->contains(p.x, p.y)) continue;
            if (opaqueAt(c, p)) return i;
        }
        return -1;
    }

    void fault(const std::string& kind, const Node& n, const std::string& detail, double px) {
        faults_.push_back({kind, n.path, detail, std::round(px * 10) / 10});
    }

    void covered(const Node& target, const std::vector<Point>& samples, const Rectangle& area) {
        for (const Point& p : samples) {
            const int c = coverAt(target, p);
            if (c < 0) continue;
            const Node& cover = nodes_[static_cast<size_t>(c)];
            const auto o = intersect(*cover.content, area);
            const double px = o ? std::min(o->width, o->height) : 0;
            fault("covered", target, "under " + cover.path, px);
            return;
        }
    }

    void text(const Node& n, display::TextField& tf) {
        if (n.alpha < 0.5 || tf.text().find_first_not_of(" \n\t") == std::string::npos) return;
        const Matrix m = tf.concatenatedMatrix();
        const double unit = matrixScale(m);
        const auto laid = tf.laidOut(scale_ * unit);
        const Rectangle& box = laid.box;
        std::optional<Rectangle> ink;
        int cut = 0;
        double cutBelow = 0, inPart = 0;
        for (const auto& line : laid.lines) {
            if (line.ink.width <= 0) continue;
            if (!line.shown) {
                ++cut;
                cutBelow = std::max(cutBelow, line.ink.bottom() - box.bottom());
                // The field draws what of a hidden line lies in its box: a strip of half letters.
                if (line.ink.top() < box.bottom() && line.ink.bottom() > box.top())
                    inPart = std::max(inPart, std::min(box.bottom(), line.ink.bottom()) -
                                                  std::max(box.top(), line.ink.top()));
                continue;
            }
            ink = ink ? ink->united(line.ink) : line.ink;
        }
        if (!ink) return;
        const Rectangle onStage = m.transformBounds(*ink);
        if (!intersect(onStage, {0, 0, STAGE_W, STAGE_H})) return;  // off screen, slid away
        if (n.clip && !intersect(onStage, *n.clip)) return;         // masked away

        if (cut > 0 && !scrolled_.count(&tf))
            fault("text", n,
                  std::to_string(cut) + " of " + std::to_string(laid.lines.size()) +
                      " lines cut off \"" + tf.text().substr(0, 40) + "\"",
                  cutBelow * unit);
        if (inPart * unit > TEXT_SLACK)
            fault("text", n, "a line shows in part \"" + tf.text().substr(0, 40) + "\"",
                  inPart * unit);
        const double over = std::max({box.left() - ink->left(), ink->right() - box.right(),
                                      box.top() - ink->top(), ink->bottom() - box.bottom()});
        if (over > TEXT_SLACK / unit)
            fault("text", n, "glyphs beyond the box \"" + tf.text().substr(0, 40) + "\"",
                  over * unit);
        const double offStage = std::max({-onStage.left(), onStage.right() - STAGE_W,
                                          -onStage.top(), onStage.bottom() - STAGE_H});
        if (offStage > TEXT_SLACK)
            fault("text", n, "glyphs beyond the screen \"" + tf.text().substr(0, 40) + "\"",
                  offStage);
        if (laid.ellipsized || tf.text().find("\xE2\x80\xA6") != std::string::npos)
            fault("text", n, "an ellipsis the text did not ask for", 0);
        if (const int boxes = tf.unknownGlyphs())
            fault("text", n, std::to_string(boxes) + " characters no font draws", 0);

        std::vector<Point> samples;
        for (const auto& line : laid.lines) {
            if (!line.shown || line.ink.width <= 0) continue;
            const double y = line.ink.top() + line.ink.height / 2;
            for (double f : {0.15, 0.5, 0.85})
                samples.push_back(m.apply({line.ink.left() + f * line.ink.width, y}));
        }
        covered(n, samples, onStage);
        plate(n, onStage);
    }

    // A label on a plate keeps within it: the middle of each edge of its ink lies on the plate.
    void plate(const Node& n, const Rectangle& ink) {
        const Point centre{ink.left() + ink.width / 2, ink.top() + ink.height / 2};
        const int pi = plateAt(n, centre);
        if (pi < 0) return;
        const Node& p = nodes_[static_cast<size_t>(pi)];
        if (dynamic_cast<display::TextField*>(p.obj)) return;
        if (p.content->width * p.content->height > STAGE_W * STAGE_H / 4) return;  // a panel
        // A little of the plate shows round the ink: a label touching the outline reads as
        // spilling over it.
        const Point edges[] = {{ink.left() - PLATE_MARGIN, centre.y},
                               {ink.right() + PLATE_MARGIN, centre.y},
                               {centre.x, ink.top() - PLATE_MARGIN},
                               {centre.x, ink.bottom() + PLATE_MARGIN}};
        for (const Point& e : edges) {
            if (opaqueAt(p, e)) continue;
            const Rectangle& b = *p.content;
            const double px = std::max({b.left() - ink.left(), ink.right() - b.right(),
                                        b.top() - ink.top(), ink.bottom() - b.bottom(), 0.0}) +
                              PLATE_MARGIN;
            fault("plate", n, "spills off its plate " + p.path, px);
            return;
        }
    }

    bool isButton(const Node& n) const {
        if (!n.obj->mouseEnabled()) return false;
        const bool invis = dynamic_cast<StdInvisBtn*>(n.obj) != nullptr;
        if (!invis && !n.obj->hasEventListener(display::MouseEvent::CLICK) &&
            !n.obj->hasEventListener(display::MouseEvent::MOUSE_DOWN) &&
            !n.obj->hasEventListener(display::MouseEvent::MOUSE_UP))
            return false;
        if (n.obj == &stage_ || n.layer == n.obj) return false;  // a blocker is no button
        const auto b = n.obj->stageBounds();
        if (!b || b->width <= 0 || b->height <= 0) return false;
        if (b->width * b->height > STAGE_W * STAGE_H / 2) return false;  // a blocker, a page
        if (!invis) {
            // A holder that hears the taps of the buttons in it (a grid, a strip, the pet) is
            // no button itself.
            if (b->width * b->height > MAX_TILE_AREA) return false;
            int holders = 0;
            for (int i = n.order + 1; i < n.end; ++i) {
                const Node& d = nodes_[static_cast<size_t>(i)];
                if (dynamic_cast<StdInvisBtn*>(d.obj)) return false;
                if (d.parent == n.order && d.obj->asContainer()) ++holders;
            }
            if (holders >= 2) return false;  // a holder of tiles
        }
        // Hidden by a fade (its own drawing may be clear: an invisible hit rectangle).
        for (int i = n.parent; i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
            if (nodes_[static_cast<size_t>(i)].obj->alpha() <= 0) return false;
        return true;
    }

    void button(const Node& n) {
        const Rectangle b = *n.obj->stageBounds();
        const Point centre{b.left() + b.width / 2, b.top() + b.height / 2};
        if (centre.x < 0 || centre.x > STAGE_W || centre.y < 0 || centre.y > STAGE_H) return;
        if (n.clip && !n.clip->contains(centre.x, centre.y)) return;
        // The tap as the window delivers it: a whole drawable pixel mapped into the design space.
        const Point tap = view_.toDesign(std::floor(centre.x * view_.scale + view_.offsetX) + 0.5,
                                         std::floor(centre.y * view_.scale + view_.offsetY) + 0.5);
        auto hit = stage_.objectUnderPoint(tap.x, tap.y);
        bool ok = false;
        for (auto* o = hit.get(); o && !ok; o = o->parentRaw()) ok = o == n.obj;
        // A holder that takes its children's taps as its own.
        for (auto* o = n.obj->parentRaw(); o && !ok; o = o->parentRaw())
            ok = o == hit.get() && !o->mouseChildren();
        if (!ok) {
            int hitNode = -1;
            for (const auto& m : nodes_)
                if (m.obj == hit.get()) hitNode = m.order;
            const Node* h = hitNode >= 0 ? &nodes_[static_cast<size_t>(hitNode)] : nullptr;
            if (h && h->layer && !inLayer(n, h->layer)) return;  // held on purpose
            if (h && menuHelpOverIconRows(n, *h)) return;
            const auto hb = hit ? hit->stageBounds() : std::nullopt;
            const auto o = hb ? intersect(*hb, b) : std::nullopt;
            fault("tap", n,
                  "a tap at its centre goes to " + (h     ? h->path
                                                    : hit ? StageHarness::pathOf(*hit)
                                                          : std::string("nothing")),
                  o ? std::min(o->width, o->height) : 0);
        }
        // An invisible hit rectangle shows nothing to cover: the face of its button is art of
        // its own, often laid above it; what matters is that its taps arrive.
        if (dynamic_cast<StdInvisBtn*>(n.obj)) return;
        std::vector<Point> samples;
        for (double fy : {0.25, 0.5, 0.75})
            for (double fx : {0.25, 0.5, 0.75})
                samples.push_back({b.left() + fx * b.width, b.top() + fy * b.height});
        covered(n, samples, b);
    }

    display::Stage& stage_;
    platform::Viewport view_;
    double scale_ = 1;
    display::Renderer renderer_;
    std::vector<Node> nodes_;
    std::set<const DisplayObject*> masks_;
    std::set<const DisplayObject*> scrolled_;
    std::vector<LayoutFault> faults_;
    bool menuOpen_ = false;  // an in-game menu over the game screen
};

}  // namespace

std::vector<LayoutFault> checkLayout(display::Stage& stage, int windowW, int windowH) {
    auto faults = Checker(stage, windowW, windowH).run();
    for (auto& f : checkHelp(stage)) faults.push_back(std::move(f));
    appendLookChecks(stage, windowW, windowH, faults);
    return faults;
}

}  // namespace headless
