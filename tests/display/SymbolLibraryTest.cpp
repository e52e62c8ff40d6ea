/*
 * Loads folders of symbol files and art through SymbolLibrary and checks the clips it builds. One
 * test loads the game's real assets and holds them to the names and frame counts the code needs;
 * the others write small libraries into a temporary folder. A load reads and checks the whole
 * folder and throws SymbolError at a fault, and after it create() builds clips by name. The clips
 * are then moved along their timelines, hit-tested through the stage harness or drawn to a bitmap.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "display/Renderer.h"
#include "display/SvgShape.h"
#include "display/SymbolLibrary.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "headless/StageHarness.h"

namespace {

namespace fs = std::filesystem;
using display::MovieClip;
using display::SymbolError;
using display::SymbolLibrary;

// A folder of symbol files and art for one test.
struct TempLibrary {
    fs::path root, symbols, art;
    TempLibrary() {
        // mkdtemp() writes the unique name over the X's in place, so it needs a writable string,
        // and `root` can be set from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "miv-symbols-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
        root = tmpl;
        symbols = root / "symbols";
        art = root / "art";
        fs::create_directories(symbols);
        fs::create_directories(art);
        write(art / "a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                             R"(<rect id="box" width="10" height="10" fill="#FFD23F"/></svg>)");
    }
    // Runs as well when an ASSERT leaves the test early or an exception passes through, so the
    // folder does not stay behind.
    ~TempLibrary() { fs::remove_all(root); }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    void symbol(const std::string& name, const std::string& text) {
        write(symbols / (name + ".json"), text);
    }
};

// Every symbol the game's code builds by name, with what the code reaches inside it.
TEST(SymbolLibrary, EverySymbolOfTheGameLoadsWithWhatTheCodeRelliesOn) {
    SymbolLibrary lib;
    ASSERT_NO_THROW(lib.load(platform::assetPath("symbols"), platform::assetPath("art")));
    struct Need {
        const char* symbol;
        int frames;
        std::vector<const char*> children;
    };
    const Need needs[] = {
        {"StdInvisBtn", 1, {}},
        {"StdFaderIn", 8, {}},
        {"StdFaderOut", 7, {}},
        {"DataBitCoinBonus", 30, {}},
        {"HighScore", 360, {"score"}},
        {"HighScoreScore", 1, {"hiScoreTF"}},
        {"LoadingOverlay", 1, {"loadAnim"}},
        {"BlockerForServiceBay", 1, {}},
        {"CornerOverlay", 1, {"howMany"}},
        {"MiniButton", 1, {"btnText"}},
        {"StandardOnOffBtn", 1, {"btnText"}},
        {"GalleryThumbnailContainer", 1, {"holderMC"}},
        {"LargeGalleryPic", 1, {"holderMC", "shareBtnTF", "closeBtnTF"}},
        {"MessageBox", 1, {"messageText", "okayBtnTF"}},
    };
    for (const auto& n : needs) {
        SCOPED_TRACE(n.symbol);
        ASSERT_TRUE(lib.has(n.symbol));
        EXPECT_EQ(lib.definition(n.symbol).frames, n.frames);
        auto clip = lib.create(n.symbol);
        // A new clip stands on its first frame, so these children have to be there from the start
        // and not come in later on the timeline.
        for (const char* c : n.children) EXPECT_TRUE(clip->getChildByName(c)) << c;
    }
    // Every symbol builds, and every text field the code writes is a text field.
    for (const auto& name : lib.names()) EXPECT_TRUE(lib.create(name)) << name;
    // Finding the name is not enough here: the child also has to be a TextField.
    EXPECT_TRUE(lib.create("MessageBox")->getChildByNameAs<display::TextField>("messageText"));
    EXPECT_TRUE(lib.create("HighScoreScore")->getChildByNameAs<display::TextField>("hiScoreTF"));
}

TEST(SymbolLibrary, BadReferencesFailTheLoadNamingFileAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"A", R"({"children": [{"symbol": "Nowhere"}]})", "symbols/A.json", "children[0].symbol"},
        {"A", R"({"children": [{"art": "missing.svg"}]})", "symbols/A.json", "children[0].art"},
        {"A", R"({"children": [{"art": "../a.svg"}]})", "symbols/A.json", "children[0].art"},
        {"A", R"({"children": [{"art": "a.svg", "element": "nope"}]})", "symbols/A.json",
         "children[0].element"},
        {"A", R"({"children": [{"hit": [1, 1], "mask": {"art": "a.svg", "element": "nope"}}]})",
         "symbols/A.json", "children[0].mask.element"},
        {"A", R"({"children": [{"symbol": "A"}]})", "symbols/A.json", "children[0].symbol"},
        {"A", R"({"frames": "x"})", "symbols/A.json", "frames"},
        {"A-b", R"({})", "symbols/A-b.json", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case, so that the broken file of one case cannot make the next one
        // fail.
        TempLibrary t;
        // A valid symbol beside the broken one. After the failed load it must be missing too,
        // which shows that a load takes in everything or nothing.
        t.symbol("Good", R"({"children": [{"art": "a.svg", "element": "box"}]})");
        t.symbol(c.name, c.text);
        SymbolLibrary lib;
        try {
            lib.load(t.symbols, t.art);
            ADD_FAILURE() << "loaded";
        } catch (const SymbolError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        EXPECT_FALSE(lib.has("Good"));  // a failed load leaves nothing half loaded
    }
    // A loop through another symbol is found as well.
    TempLibrary t;
    // A needs B and B needs A, so building either would never end. The load has to refuse this by
    // following the references, as neither file is wrong by itself.
    t.symbol("A", R"({"children": [{"symbol": "B"}]})");
    t.symbol("B", R"({"children": [{"hit": [1, 1]}, {"symbol": "A"}]})");
    SymbolLibrary lib;
    EXPECT_THROW(lib.load(t.symbols, t.art), SymbolError);
}

TEST(SymbolLibrary, BuildsTimelinesWithTweensNestedSymbolsTextMasksAndClasses) {
    headless::StageHarness h;
    TempLibrary t;
    t.symbol("Inner",
             R"({"frames": 4, "children": [{"name": "box", "art": "a.svg", "element": "box"}]})");
    t.symbol("Outer", R"({
        "frames": 10, "labels": {"go": 5},
        "children": [
            {"name": "inner", "symbol": "Inner", "x": 0, "alpha": 1,
             "keys": [{"frame": 5, "x": 100, "alpha": 0.5, "tween": false}, {"frame": 10, "x": 200}]},
            {"name": "late", "frames": [6, 10], "hit": [20, 10], "y": 100},
            {"name": "label", "text": {"width": 50, "height": 20, "size": 22, "bold": true,
             "color": "#FFD23F", "align": "right", "value": "Hi"},
             "mask": {"rect": [0, 0, 25, 20]}},
            {"name": "button", "symbol": "Button", "x": 300, "y": 0}
        ]})");
    t.symbol("Button", R"({"children": [{"name": "hitArea", "hit": [40, 40]}]})");

    struct Button : MovieClip {
        explicit Button(std::shared_ptr<const display::TimelineDescription> tl)
            : MovieClip(std::move(tl)) {}
    };
    SymbolLibrary lib;
    lib.load(t.symbols, t.art);
    // The factory asks for the timeline when a Button is made, so the subclass gets the children
    // described in its file. It holds `lib` by reference and must not run after the library is
    // gone.
    lib.registerClass("Button",
                      [&lib] { return std::make_shared<Button>(lib.timeline("Button")); });

    auto clip = lib.create("Outer");
    h.stage().addChild(clip);
    EXPECT_EQ(clip->totalFrames(), 10);
    EXPECT_EQ(clip->frameOfLabel("go"), 5);
    auto inner = clip->getChildByNameAs<MovieClip>("inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->totalFrames(), 4);
    EXPECT_TRUE(inner->getChildByNameAs<display::SvgShape>("box"));
    // This child spans frames 6 to 10, and the clip is still on frame 1.
    EXPECT_FALSE(clip->getChildByName("late"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(clip->getChildByName("button")));

    clip->gotoAndStop(3);  // tweening from frame 1 toward frame 5
    // Frame 3 is halfway from 1 to 5: x is 0 + (100 - 0) / 2 = 50 and alpha is 1 - (1 - 0.5) / 2 =
    // 0.75.
    EXPECT_DOUBLE_EQ(inner->x(), 50);
    EXPECT_DOUBLE_EQ(inner->alpha(), 0.75);
    clip->gotoAndStop(7);  // frame 5 holds: no tween after it
    // With a tween, frame 7 would be two fifths of the way from 100 to 200, at 140.
    EXPECT_DOUBLE_EQ(inner->x(), 100);
    EXPECT_EQ(clip->getChildByName("inner"), inner);  // same child all along
    ASSERT_TRUE(clip->getChildByName("late"));
    // A hit area is invisible yet takes taps.
    EXPECT_EQ(h.objectAt(5, 105), clip);  // the clip holding it is the target
    EXPECT_EQ(h.objectAt(5, 125), h.stagePtr());
    EXPECT_EQ(h.objectAt(310, 10), clip->getChildByName("button"));

    // A text child with a mask is wrapped: the name belongs to a container, and the field is its
    // first child. Code that looks up "label" as a TextField would not find one here.
    auto holder = clip->getChildByNameAs<display::DisplayObjectContainer>("label");
    ASSERT_TRUE(holder);
    auto tf = std::dynamic_pointer_cast<display::TextField>(holder->getChildAt(0));
    ASSERT_TRUE(tf);
    EXPECT_TRUE(tf->mask());
    EXPECT_EQ(tf->text(), "Hi");
    EXPECT_EQ(tf->defaultTextFormat().color, 0xFFD23Fu);
    EXPECT_DOUBLE_EQ(tf->defaultTextFormat().size, 22);
    EXPECT_TRUE(tf->defaultTextFormat().bold);
    EXPECT_EQ(tf->defaultTextFormat().align, display::TextAlign::Right);
    EXPECT_DOUBLE_EQ(tf->fieldWidth(), 50);

    EXPECT_THROW(lib.create("NoSuchSymbol"), SymbolError);

    // A clip outlives a reload that drops what it nests: the missing piece is just not made.
    auto kept = lib.create("Outer");
    fs::remove(t.symbols / "Inner.json");
    // The new Outer must not mention Inner, or the reload would fail on the missing symbol. `kept`
    // goes on with the timeline it was built from, so "late" still appears at frame 9 although the
    // new definition has no children.
    t.symbol("Outer", R"({"frames": 10, "children": []})");
    lib.load(t.symbols, t.art);
    kept->gotoAndStop(1);
    kept->gotoAndStop(9);
    EXPECT_TRUE(kept->getChildByName("late"));
}

TEST(SymbolLibrary, AMaskClipsItsChildToTheMaskShape) {
    TempLibrary t;
    t.symbol("Masked", R"({"children": [{"name": "box", "art": "a.svg", "element": "box",
        "x": 10, "y": 10, "scaleX": 2, "scaleY": 2, "mask": {"rect": [0, 0, 5, 10]}}]})");
    SymbolLibrary lib;
    lib.load(t.symbols, t.art);
    auto clip = lib.create("Masked");
    display::BitmapData out(40, 40);
    display::Renderer().drawObject(*clip, out);
    // The mask is in the child's own units and is placed and scaled with it. The drawing covers 10
    // to 30 both ways; the mask, 5 by 10 at scale 2, covers x 10 to 20 and y 10 to 30. So x 15 is
    // inside both, and x 25 is inside the drawing alone.
    EXPECT_EQ(out.getPixel32(15, 20) >> 24, 0xFFu);  // inside the mask: the drawing
    EXPECT_EQ(out.getPixel32(25, 20) >> 24, 0x00u);  // under the drawing but outside the mask
}

}  // namespace
