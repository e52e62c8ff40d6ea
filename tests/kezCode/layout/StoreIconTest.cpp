// The buttons of a store category page are told apart by their icons, not only by their labels.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "headless/ScreenTour.h"

namespace {

// Walks the tree depth first and appends matches in child order, so out keeps whatever it already
// held. Visibility is tested on the field itself, not on its ancestors.
void labels(display::DisplayObject& o, std::vector<display::TextField*>& out) {
    if (auto* tf = dynamic_cast<display::TextField*>(&o)) {
        const auto& n = tf->name();
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (n.rfind("storePage", 0) == 0 && n != "storePageHeaderTF" && n != "storePageTipTF" &&
            n != "storePageSubHeaderTF" && tf->visible())
            out.push_back(tf);
        return;
    }
    if (auto* c = o.asContainer())
        for (const auto& ch : c->children()) labels(*ch, out);
}

TEST(StoreIconTest, EveryButtonOfACategoryPageHasAnIconOfItsOwn) {
    int pages = 0;
    for (const auto& screen : headless::tourScreens()) {
        // The length test must come first: size() is unsigned, so for a three-letter name size() -
        // 4 would wrap and compare would throw.
        if (screen.area != "store" || screen.name.size() < 4 ||
            screen.name.compare(screen.name.size() - 4, 4, "Page") != 0)
            continue;
        headless::TourRig rig;
        screen.open(rig);
        std::vector<display::TextField*> found;
        labels(rig.stage(), found);
        if (found.size() < 2) continue;  // a page of one button keeps its category's icon
        ++pages;
        display::BitmapData shot;
        display::Renderer().render(rig.stage(), shot, 1);
        // The icon stands above its label, within the label's width.
        std::map<size_t, std::string> seen;
        for (auto* tf : found) {
            const auto b = *tf->stageBounds();
            std::string pixels;
            // A label at y 200 is sampled over rows 160 to 195. Coordinates stay out of the
            // string, so equal pixels under two labels give equal hashes.
            for (int y = static_cast<int>(b.y) - 40; y < static_cast<int>(b.y) - 4; ++y)
                for (int x = static_cast<int>(b.x) + 10; x < static_cast<int>(b.right()) - 10; ++x)
                    pixels += std::to_string(shot.getPixel32(x, y)) + ",";
            const size_t h = std::hash<std::string>()(pixels);
            EXPECT_FALSE(seen.count(h))
                << screen.name << ": " << tf->text() << " shows the icon of " << seen[h];
            seen[h] = tf->text();
        }
    }
    // Without this floor the test would pass having compared nothing, should the name filter or
    // the label prefix stop matching.
    EXPECT_GE(pages, 8);
}

}  // namespace
