// tile-sheet OUT.png [store|tile|owned|worn] [FILTER] [columns] [scale]
// Draws the item tiles side by side into one PNG, so that the thumbnails can be looked at
// together: "store" draws the store tiles (captioned with their
// reference where they have no thumb name), "tile" the counted tiles, each with a count of 3,
// "owned" the store tiles marked as owned and counted, "worn" each cosmetic's store tile beside
// the pet wearing it at every stage it is worn at (columns counts those rows of pictures; 2
// when not given). FILTER keeps the references that contain it, or "@first:count" a run of
// frames (not in "worn").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KezMain.h"
#include "ToolArguments.h"
#include "display/BitmapData.h"
#include "display/ColorTransform.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "inventory/ItemTile.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"
#include "reuse/GameSymbols.h"
#include "storeItems/ItemTables.h"

namespace {

// The same strings are stored in KezMain::lifeStage and appended to "SVSynthMIV_" to name the
// pet's symbol, so a changed spelling must suit both uses.
const std::vector<std::string> ALL_STAGES = {"larva", "young", "adult", "mature"};
const std::vector<std::string> FROM_YOUNG = {"young", "adult", "mature"};

// The slots a cosmetic family is worn in and the stages that show it.
struct Wearing {
    // Pointers to KezMain's static strings. wornSheet writes the item's reference through each, so
    // one body decal fills the body and both wings.
    std::vector<std::string*> slots;
    // Pictures follow this order from left to right. The cell has room for four, so a longer list
    // would run into the next cell.
    std::vector<std::string> stages;
};

// Keyed by ItemType::family. A family without an entry here is left off the worn sheet, whatever
// the filter says.
const std::map<std::string, Wearing>& wearings() {
    static const std::map<std::string, Wearing> m = {
        {"body colours", {{&KezMain::bodyColour}, ALL_STAGES}},
        {"head colours", {{&KezMain::headColour}, ALL_STAGES}},
        {"eye colours", {{&KezMain::currentEyeColour}, ALL_STAGES}},
        {"halo colours", {{&KezMain::haloColour}, {"mature"}}},
        {"wing colours", {{&KezMain::wingColour}, {"mature"}}},
        {"body decals",
         {{&KezMain::bodyDecal, &KezMain::wingDecalLeft, &KezMain::wingDecalRight}, ALL_STAGES}},
        {"body modifications", {{&KezMain::bodyMod}, FROM_YOUNG}},
        {"head modifications", {{&KezMain::headMod}, FROM_YOUNG}},
        {"eye modifications", {{&KezMain::eyeMod}, FROM_YOUNG}},
        {"leg modifications", {{&KezMain::legMod}, {"adult", "mature"}}},
        {"wing modifications", {{&KezMain::wingMod}, {"mature"}}},
        {"halo modifications", {{&KezMain::haloMod}, {"mature"}}},
    };
    return m;
}

// The room the sheet gives the pet of each stage, and its scale there.
constexpr double PET_W = 150, PET_H = 200, PET_SCALE = 0.1;
constexpr double TILE_W = 100, TILE_H = 104, GAP = 6;

// Each cosmetic's store tile, then the pet wearing it at each stage that shows it.
int wornSheet(const std::string& out, const std::string& filter, int columns, double scale) {
    // These point into the item table rather than copying from it, so the table must stay
    // unchanged until the drawing is done.
    std::vector<const ItemType*> items;
    // The filter is plain text here, so a leading "@" has no special meaning and is searched for
    // like any other character.
    for (const auto& type : ItemTables::instance().types())
        if (wearings().count(type.family) &&
            (filter.empty() || type.reference.find(filter) != std::string::npos))
            items.push_back(&type);
    const double petW = PET_W, petH = PET_H;
    // A cell is 100 + 6 + 4 * 156 = 730 wide and 200 high. Items with fewer stages leave the rooms
    // at the right empty.
    const double cellW = TILE_W + GAP + 4 * (petW + GAP), cellH = std::max(TILE_H, petH);
    // Rounds up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, and no items give 0. The caller
    // must pass columns of at least 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    display::BitmapData pixels(static_cast<int>(std::ceil((columns * (cellW + GAP) + GAP) * scale)),
                               static_cast<int>(std::ceil((rows * (cellH + GAP) + GAP) * scale)),
                               0xFF2E4A62);
    display::Renderer renderer;
    headless::FakeServices services;
    headless::StageHarness harness;
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemType& type = *items[i];
        const Wearing& wearing = wearings().at(type.family);
        // Layout is in unscaled units. In 2 columns, item 3 falls in column 1 of row 1, so x = 6 +
        // 736 = 742 and y = 6 + 206 = 212.
        const double x = GAP + (i % columns) * (cellW + GAP),
                     y = GAP + (i / columns) * (cellH + GAP);
        // Without a tile its place stays blank, but the pets are still drawn.
        if (auto tile = ItemTile::create(type.reference)) {
            auto tf = tile->getChildByNameAs<display::TextField>("name_TF");
            // Drops the first eight characters of the reference. A reference shorter than that
            // makes substr throw, which main reports as a failure.
            if (tf && tf->text().empty()) tf->setText(type.reference.substr(8));
            renderer.drawObject(*tile, pixels,
                                display::Matrix{scale, 0, 0, scale, x * scale, y * scale});
        }
        // The slots are static and outlive each pass, so without this reset a pet would also wear
        // the items drawn before it.
        KezMain::resetRecordForTests();
        for (std::string* slot : wearing.slots) *slot = type.reference;
        // Set for every family, since the eyes are tinted below whatever the item is. An item
        // without a tint gets the first eye colour.
        KezMain::eyeColour = type.tint ? *type.tint : KezMain::eyeColours[0];
        for (size_t s = 0; s < wearing.stages.size(); ++s) {
            // Set before the pet is created and stepped, so that code reading it then finds the
            // stage being drawn.
            KezMain::lifeStage = wearing.stages[s];
            auto pet = GameSymbols::library().createPlain("SVSynthMIV_" + wearing.stages[s]);
            pet->stop();
            // Takes the previous pet off, so that the step below runs with only this one on the
            // stage.
            harness.stage().removeChildren();
            harness.stage().addChild(pet);
            harness.step();
            if (auto eyes = headless::StageHarness::find(pet, "head.eyes.eyeState.eyeInstance"))
                eyes->setColorTransform(display::ColorTransform::tint(
                    static_cast<uint32_t>(KezMain::eyeColour) & 0xFFFFFFu, 1));
            // The pet's drawn parts, centred in its room (its clip also holds the charger's
            // parts and the pop, unseen until they play).
            std::optional<display::Rectangle> drawn;
            // Bounds are taken in the pet's own coordinates so they can be joined and then used in
            // its matrix. Parts that are missing or have no bounds are skipped.
            for (const char* part : {"halo", "lWing", "rWing", "tailFin", "tail", "legs", "body",
                                     "hands", "head", "antenna"})
                if (auto o = headless::StageHarness::find(pet, part))
                    if (auto b = o->boundsIn(pet.get())) drawn = drawn ? drawn->united(*b) : *b;
            if (!drawn) continue;
            // Centre of the room for stage s. With x = 6 and s = 0 this is 6 + 100 + 6 + 75 = 187.
            const double px = x + TILE_W + GAP + s * (petW + GAP) + petW / 2;
            const double py = y + petH / 2;
            const double cx = drawn->x + drawn->width / 2, cy = drawn->y + drawn->height / 2;
            const double k = PET_SCALE * scale;
            // Moves the centre of the drawn parts onto (px, py). At scale 1, k is 0.1, so cx = 200
            // and px = 187 give an offset of 167, and 200 * 0.1 + 167 = 187. PET_SCALE shrinks the
            // pet but not its position.
            renderer.drawObject(
                *pet, pixels,
                display::Matrix{k, 0, 0, k, px * scale - cx * k, py * scale - cy * k});
        }
    }
    KezMain::resetRecordForTests();
    const auto png = platform::encodePng(pixels);
    std::ofstream f(out, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::printf("%zu items\n", items.size());
    // The stream tests false if opening failed or a write error has been met, and main returns
    // this value as the exit code.
    return f ? 0 : 1;
}

constexpr const char* USAGE =
    "usage: tile-sheet OUT.png [store|tile|owned|worn] [FILTER] [columns] [scale]\n"
    "  Draws the item tiles side by side into OUT.png.\n"
    "  store       the store tiles, captioned with their reference where they have none (default)\n"
    "  tile        the inventory tiles, each with a count of 3\n"
    "  owned       the store tiles marked as owned and counted\n"
    "  worn        each cosmetic's store tile beside the pet wearing it at every stage\n"
    "  FILTER      the references that contain it, or @first:count a run of frames (not worn)\n"
    "  columns     tiles a row, 12 by default (rows of pictures with worn, 2 by default)\n"
    "  scale       above 0 up to 8; 1 by default\n"
    "  -h, --help  this text\n";

}  // namespace

int main(int argc, char** argv) {
    const ToolArguments args(argc, argv);
    if (args.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    const auto& p = args.positional;
    const std::string kind = p.size() > 1 ? p[1] : "store";
    const std::string filter = p.size() > 2 ? p[2] : "";
    // The default depends on the kind, so the kind is read first. A fourth argument replaces it.
    int columns = kind == "worn" ? 2 : 12;
    double scale = 1;
    // The size tests come first in each pair, so p[3] and p[4] are read only when present. The
    // scale test is written as a negated range, which also turns away NaN.
    if (args.unknownOption || p.empty() || p.size() > 5 ||
        !(kind == "store" || kind == "tile" || kind == "owned" || kind == "worn") ||
        (p.size() > 3 && !(ToolArguments::whole(p[3], columns) && columns >= 1)) ||
        (p.size() > 4 && !ToolArguments::number(p[4], scale)) || !(scale > 0 && scale <= 8)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string& out = p[0];
    try {
        display::registerFonts(platform::assetPath("fonts"));
        auto& lib = GameSymbols::library();
        if (kind == "worn") return wornSheet(out, filter, columns, scale);
        const std::string symbol = kind == "tile" ? "InventoryTile" : "InventoryTileStore";
        // Never drawn: its frame labels supply the references, which are then handed to ItemTile.
        auto probe = lib.createPlain(symbol);
        std::vector<std::string> refs;
        // "@first:count" takes a run of frames instead.
        int first = 1, count = 1 << 30;
        // sscanf leaves unread values alone, so "@40" keeps the huge default count and runs from
        // frame 40 to the end. "@5:3" takes frames 5, 6 and 7.
        if (!filter.empty() && filter[0] == '@')
            std::sscanf(filter.c_str(), "@%d:%d", &first, &count);
        for (const auto& l : probe->labels()) {
            const bool inRun = l.frame >= first && l.frame < first + count;
            if (filter.empty() ||
                (filter[0] == '@' ? inRun : l.name.find(filter) != std::string::npos))
                refs.push_back(l.name);
        }
        const double w = kind == "tile" ? 272 : 100, h = kind == "tile" ? 256 : 112, gap = 6;
        // Rounds up as in wornSheet: 13 tiles in 12 columns take 2 rows.
        const int rows = (static_cast<int>(refs.size()) + columns - 1) / columns;
        display::BitmapData pixels(static_cast<int>(std::ceil((columns * (w + gap) + gap) * scale)),
                                   static_cast<int>(std::ceil((rows * (h + gap) + gap) * scale)),
                                   0xFF2E4A62);
        display::Renderer renderer;
        for (size_t i = 0; i < refs.size(); ++i) {
            std::shared_ptr<display::MovieClip> clip;
            if (kind == "tile") {
                auto tile = ItemTile::inventoryTile(refs[i]);
                // Two increments reach 3 from a starting count of 1, and setTextCount follows them
                // so that the text shows the final number.
                tile->incrementCount();
                tile->incrementCount();
                tile->setTextCount();
                clip = tile;
            } else {
                clip = ItemTile::create(refs[i]);
                // The position comes from i, so a skipped reference leaves a gap in the grid and
                // still counts in the printed total.
                if (!clip) continue;
                // The caption the store writes, or the reference where the item has none.
                auto tf = clip->getChildByNameAs<display::TextField>("name_TF");
                // Cuts the caption to 13 characters. Shorter references pass whole, since substr
                // stops at the end.
                if (tf && tf->text().empty()) tf->setText(refs[i].substr(0, 13));
                if (kind == "owned") {
                    clip->getChildByName("purch")->setAlpha(0.9);
                    // The cast is not checked at run time, so it relies on create having returned
                    // a StoreItem.
                    ItemTile::setTextCount(*std::static_pointer_cast<StoreItem>(clip), 2);
                }
            }
            const double x = gap + (i % columns) * (w + gap), y = gap + (i / columns) * (h + gap);
            display::Matrix m{scale, 0, 0, scale, x * scale, y * scale};
            renderer.drawObject(*clip, pixels, m);
        }
        const auto png = platform::encodePng(pixels);
        std::ofstream f(out, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        std::printf("%zu tiles\n", refs.size());
    } catch (const std::exception& e) {
        // Exceptions from either kind of sheet end here with exit code 1, while bad arguments give
        // 2.
        std::fprintf(stderr, "tile-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
