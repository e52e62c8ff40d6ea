/*
 * Finds the visible tutorial overlays on a stage and reports where they get in the way of what
 * they explain. checkHelp holds each subject's area against the overlay's card and against its
 * dimming, which is drawn alone into a bitmap and sampled. helpClusterCovers measures overlap in
 * the same way for the button cluster, but returns lines of text instead of faults.
 */
#include "headless/HelpCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "TutorialOverlay.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"

namespace headless {

namespace {

using display::Rectangle;

std::vector<std::shared_ptr<TutorialOverlay>> overlaysOn(display::Stage& stage) {
    std::vector<std::shared_ptr<display::DisplayObject>> all;
    for (const auto& c : stage.children()) display::collectTree(c, all);
    std::vector<std::shared_ptr<TutorialOverlay>> found;
    for (const auto& o : all)
        if (auto t = std::dynamic_pointer_cast<TutorialOverlay>(o); t && t->visible())
            found.push_back(t);
    return found;
}

// The shorter side of the shared rectangle, so an overlap of 100 by 3 counts as 3; areas that are
// apart or only touch give 0.
double overlapSide(const Rectangle& a, const Rectangle& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

std::string pageOf(const TutorialOverlay& t) {
    return t.whatScreen + " page " + std::to_string(t.currentPage());
}

}  // namespace

std::vector<LayoutFault> checkHelp(display::Stage& stage) {
    std::vector<LayoutFault> faults;
    display::Renderer renderer;
    for (const auto& t : overlaysOn(stage)) {
        const auto card = t->cardOnStage();
        // The dimming alone, as the player sees it laid over the screen.
        display::BitmapData dimmed(480, 800);
        if (auto dim = t->getChildByName("dim"); dim && dim->visible())
            renderer.drawObject(*dim, dimmed, dim->concatenatedMatrix());
        for (const auto& s : t->subjects()) {
            // Reported apart from the area tests, which still run if the subject has one.
            if (!s.exists)
                faults.push_back({"helpSubject", s.path,
                                  pageOf(*t) + " explains what the screen does not have", 0});
            if (!s.area) continue;
            const Rectangle& a = *s.area;
            // An overlay without a card counts as no overlap, and a sliver of up to half a pixel
            // is let pass.
            if (const double px = card ? overlapSide(*card, a) : 0; px > 0.5)
                faults.push_back({"helpCard", s.path, pageOf(*t) + " has its card over it", px});
            // Points inside its edges, and its centre.
            int dark = 0, samples = 0;
            // Nine points at 10, 50 and 90 percent of each side: left 100 and width 50 give x 105,
            // 125 and 145.
            for (double fy : {0.1, 0.5, 0.9})
                for (double fx : {0.1, 0.5, 0.9}) {
                    const int x = static_cast<int>(std::floor(a.left() + fx * a.width));
                    const int y = static_cast<int>(std::floor(a.top() + fy * a.height));
                    // Points off the bitmap are not counted, so the total reported can be below
                    // nine; an area wholly outside gives no fault.
                    if (x < 0 || y < 0 || x >= 480 || y >= 800) continue;
                    ++samples;
                    // The top byte is alpha; up to 8 of 255 still counts as undimmed.
                    if ((dimmed.getPixel32(x, y) >> 24) > 8) ++dark;
                }
            // One dark point is enough for a fault, and the text tells how many there were.
            if (dark > 0)
                faults.push_back({"helpDim", s.path,
                                  pageOf(*t) + " dims it at " + std::to_string(dark) + " of " +
                                      std::to_string(samples) + " points",
                                  0});
        }
    }
    return faults;
}

std::vector<std::string> helpClusterCovers(display::Stage& stage) {
    std::vector<std::string> covers;
    for (const auto& t : overlaysOn(stage)) {
        // An overlay lacking the holder, the cluster or its bounds is passed over without a word.
        auto pos = t->getChildByNameAs<display::DisplayObjectContainer>("clusterPos");
        auto cluster = pos ? pos->getChildByName("buttonCluster") : nullptr;
        const auto c = cluster ? cluster->stageBounds() : std::nullopt;
        if (!c) continue;
        for (const auto& s : t->subjects())
            if (s.area && overlapSide(*c, *s.area) > 0.5)
                covers.push_back(pageOf(*t) + ": " + s.path);
    }
    return covers;
}

}  // namespace headless
