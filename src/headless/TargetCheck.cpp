#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "headless/LookChecks.h"
#include "reuse/StdInvisBtn.h"

namespace headless {

namespace {

bool hearsTaps(display::DisplayObject& o);

struct Target {
    display::DisplayObject* obj;
    std::string path;
    display::Rectangle area;
};

bool holdsButtons(display::DisplayObject& o) {
    auto* c = o.asContainer();
    if (!c) return false;
    for (const auto& ch : c->children())
        if (dynamic_cast<StdInvisBtn*>(ch.get()) || hearsTaps(*ch) || holdsButtons(*ch))
            return true;
    return false;
}

// A drawn control that hears its own taps (an arrow, a tile), not a holder that hears the taps
// of the buttons in it.
bool hearsTaps(display::DisplayObject& o) {
    if (!o.hasEventListener(display::MouseEvent::CLICK) &&
        !o.hasEventListener(display::MouseEvent::MOUSE_DOWN))
        return false;
    return !holdsButtons(o);
}

void collect(display::DisplayObject& o, const std::string& parentPath, std::vector<Target>& out) {
    if (!o.visible() || o.alpha() <= 0) return;
    const std::string path = parentPath.empty()
                                 ? (o.name().empty() ? "stage" : o.name())
                                 : parentPath + "." + (o.name().empty() ? "?" : o.name());
    const auto& layers = layersOverOthers();  // a blocker holds taps; it is no button
    if ((dynamic_cast<StdInvisBtn*>(&o) || hearsTaps(o)) && o.mouseEnabled() &&
        std::find(layers.begin(), layers.end(), o.name()) == layers.end())
        if (auto b = o.stageBounds())
            if (b->width > 0 && b->height > 0 && b->width * b->height < 480 * 800 / 2)
                out.push_back({&o, path, *b});  // bigger ones are blockers, not buttons
    if (auto* c = o.asContainer())
        for (const auto& ch : c->children()) collect(*ch, path, out);
}

}  // namespace

std::vector<LayoutFault> checkTargets(display::Stage& stage, int, int) {
    std::vector<Target> all;
    collect(stage, "", all);
    // Only buttons a player can tap: the one a tap at its centre reaches.
    std::vector<Target> live;
    for (const auto& t : all) {
        const double cx = t.area.left() + t.area.width / 2, cy = t.area.top() + t.area.height / 2;
        if (cx < 0 || cx > 480 || cy < 0 || cy > 800) continue;
        auto hit = stage.objectUnderPoint(cx, cy);
        for (auto* o = hit.get(); o; o = o->parentRaw())
            if (o == t.obj) {
                live.push_back(t);
                break;
            }
    }
    std::vector<LayoutFault> faults;
    char detail[160];
    for (size_t i = 0; i < live.size(); ++i) {
        const auto& a = live[i].area;
        const double least = std::min(a.width, a.height);
        if (least < FINGERTIP - 0.5) {
            std::snprintf(detail, sizeof detail, "hit area %.0f x %.0f", a.width, a.height);
            faults.push_back(
                {"target", live[i].path, detail, std::round((FINGERTIP - least) * 10) / 10});
        }
        for (size_t j = 0; j < i; ++j) {
            const auto& b = live[j].area;
            const double ow = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            const double oh = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            if (ow < 1 || oh < 1) continue;  // edges that touch share no tap
            // A control lying wholly on a bigger one (a tile on the strip it is dragged along,
            // the charge monitor on the pet) is laid there on purpose; a tap on it is its own.
            const bool nested = (ow >= a.width - 0.5 && oh >= a.height - 0.5) ||
                                (ow >= b.width - 0.5 && oh >= b.height - 0.5);
            if (nested) continue;
            faults.push_back({"target", live[i].path, "hit area overlaps " + live[j].path,
                              std::round(std::min(ow, oh) * 10) / 10});
        }
    }
    return faults;
}

}  // namespace headless
