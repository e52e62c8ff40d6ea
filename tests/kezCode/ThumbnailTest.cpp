#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/SvgShape.h"
#include "inventory/ItemTile.h"
#include "storeItems/ItemTables.h"

namespace {

// The thumbnail of an item as its store tile draws it.
std::shared_ptr<display::SvgShape> thumbnail(const std::string& ref) {
    auto item = ItemTile::create(ref);
    return item ? item->getChildByNameAs<display::SvgShape>("thumb") : nullptr;
}

display::BitmapData draw(const display::SvgShape& shape, double scale) {
    display::BitmapData out(static_cast<int>(80 * scale), static_cast<int>(80 * scale));
    display::Renderer renderer;
    renderer.drawObject(shape, out, display::Matrix{scale, 0, 0, scale, 0, 0});
    return out;
}

std::vector<uint32_t> pixels(const display::BitmapData& b) {
    return {b.data(), b.data() + static_cast<size_t>(b.width()) * b.height()};
}

// The picture box of a store tile: 80 x 80 at (10, 5).
constexpr double BOX_X = 10, BOX_Y = 5;

// Whether a child of a store tile belongs to its picture (not the plate, caption, veil or
// badge holder). A modification's picture is the pet's part wearing it: several drawings.
bool inPicture(const display::DisplayObject& child) {
    for (const char* frame : {"plate", "name_TF", "purch", "overlayHolder"})
        if (child.name() == frame) return false;
    return true;
}

// The bounds of a tile's picture in its box, and the picture drawn at half size.
std::pair<std::optional<display::Rectangle>, display::BitmapData> picture(StoreItem& item) {
    std::optional<display::Rectangle> bounds;
    for (int i = 0; i < item.numChildren(); ++i) {
        auto child = item.getChildAt(i);
        if (!inPicture(*child)) {
            child->setVisible(false);
            continue;
        }
        auto b = child->boundsIn(&item);
        if (!b) continue;
        bounds = bounds ? bounds->united(*b) : *b;
    }
    if (bounds) {
        bounds->x -= BOX_X;
        bounds->y -= BOX_Y;
    }
    display::BitmapData out(40, 40);
    display::Renderer renderer;
    renderer.drawObject(item, out, display::Matrix{0.5, 0, 0, 0.5, -BOX_X / 2, -BOX_Y / 2});
    return {bounds, std::move(out)};
}

TEST(Thumbnail, EveryItemIsDrawnInsideItsBoxAndDiffersFromItsSiblings) {
    std::map<std::string, std::vector<std::pair<std::string, std::vector<uint32_t>>>> families;
    for (const auto& type : ItemTables::instance().types()) {
        auto shape = thumbnail(type.reference);
        ASSERT_TRUE(shape && shape->valid()) << type.reference;
        auto item = ItemTile::create(type.reference);
        auto [b, drawn] = picture(*item);
        // The tile lays its caption out below the 80 x 80 box; a drawing that spills over
        // would cover it (strokes may stand out by half their width).
        ASSERT_TRUE(b);
        EXPECT_GE(b->left(), -2) << type.reference;
        EXPECT_GE(b->top(), -2) << type.reference;
        EXPECT_LE(b->left() + b->width, 82) << type.reference;
        EXPECT_LE(b->top() + b->height, 82) << type.reference;
        families[type.family].emplace_back(type.reference, pixels(drawn));
    }
    EXPECT_EQ(families.size(), 32u);
    for (const auto& [family, members] : families)
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = i + 1; j < members.size(); ++j)
                EXPECT_NE(members[i].second, members[j].second)
                    << members[i].first << " looks like " << members[j].first;
}

TEST(Thumbnail, TheEmptySlotsHavePicturesOfTheirOwn) {
    auto stock = thumbnail("Stock"), unmodified = thumbnail("Unmodified");
    ASSERT_TRUE(stock && stock->valid());
    ASSERT_TRUE(unmodified && unmodified->valid());
    EXPECT_NE(pixels(draw(*stock, 0.5)), pixels(draw(*unmodified, 0.5)));
}

TEST(Thumbnail, AnEyeColourShowsItsOwnTint) {
    int checked = 0;
    for (const auto& type : ItemTables::instance().types()) {
        if (!type.tint) continue;
        auto shape = thumbnail(type.reference);
        ASSERT_TRUE(shape);
        const auto b = draw(*shape, 1);
        // Inside the left eye, clear of its highlight.
        const uint32_t argb = b.getPixel32(31, 42);
        EXPECT_EQ(argb, 0xFF000000u | *type.tint) << type.reference;
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

}  // namespace
