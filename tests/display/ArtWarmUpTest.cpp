#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/ArtWarmUp.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgCache.h"
#include "display/SvgShape.h"
#include "display/SymbolLibrary.h"

namespace {

using display::ArtWarmUp;
using display::RenderQuality;
using display::SvgCache;

const char* ART =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <rect id="plate" x="10" y="5" width="120" height="60" fill="#1B2432"/>
  <circle id="dot" cx="150" cy="50" r="30" fill="#FFD23F"/>
  <path id="wedge" d="M0 0 L30 5 L10 30 Z" fill="#3FA9F5"/>
</svg>)";

// Three pieces of art at three depths of the tree, each under its own scale and turn, and one
// hidden (which the stage does not draw, so neither does the warm-up).
std::shared_ptr<display::Sprite> makeTree() {
    auto art = SvgCache::shared().artFromData("warmUpArt", ART);
    auto root = std::make_shared<display::Sprite>();
    auto outer = std::make_shared<display::Sprite>();
    outer->setX(40);
    outer->setScaleX(0.7);
    outer->setScaleY(0.7);
    root->addChild(outer);
    outer->addChild(std::make_shared<display::SvgShape>(art, "plate"));
    auto inner = std::make_shared<display::Sprite>();
    inner->setScaleX(1.3);
    inner->setScaleY(1.3);
    inner->setRotation(12);
    outer->addChild(inner);
    inner->addChild(std::make_shared<display::SvgShape>(art, "dot"));
    root->addChild(std::make_shared<display::SvgShape>(art, "wedge"));
    auto hidden = std::make_shared<display::SvgShape>(art, "dot");
    hidden->setScaleX(3);
    hidden->setVisible(false);
    root->addChild(hidden);
    return root;
}

// Pictures the stage's first frame of the tree still has to make.
int madeByFirstFrame(const std::shared_ptr<display::Sprite>& tree, double scale,
                     const std::string& quality) {
    auto stage = std::make_shared<display::Stage>();
    stage->setQuality(quality);
    stage->addChild(tree);
    display::Renderer renderer;
    display::BitmapData frame;
    const int before = SvgCache::shared().rasterisations();
    renderer.update(*stage, frame, scale);
    return SvgCache::shared().rasterisations() - before;
}

// Steps the warm-up until it is done, its worker's pictures in; false if that never comes.
bool finish(ArtWarmUp& warm, double scale, RenderQuality quality) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!warm.step(1e9, scale, quality)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ArtWarmUp, MakesThePicturesTheStageDrawsAtItsScaleAndQuality) {
    struct Case {
        double scale;
        RenderQuality quality;
        const char* qualityName;
        bool held;  // held pictures are made on the store's worker, but for the low quality's
    };
    for (const Case c :
         {Case{1, RenderQuality::High, "high", false},
          Case{2.25, RenderQuality::High, "high", false},
          Case{2.25, RenderQuality::Low, "low", false}, Case{3, RenderQuality::Best, "best", false},
          Case{2.25, RenderQuality::High, "high", true}, Case{3, RenderQuality::Best, "best", true},
          Case{2.25, RenderQuality::Low, "low", true}}) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.qualityName << " " << c.held);
        SvgCache::shared().clear();
        auto tree = makeTree();
        ArtWarmUp warm;
        if (c.held) warm.holdPictures();
        warm.addTree([tree] { return tree; });
        const int before = SvgCache::shared().rasterisations();
        ASSERT_TRUE(finish(warm, c.scale, c.quality));
        EXPECT_EQ(SvgCache::shared().rasterisations() - before, 3) << "the hidden one is left";
        EXPECT_EQ(madeByFirstFrame(tree, c.scale, c.qualityName), 0);
        warm.release();
    }
    // The same tree warmed at another scale leaves the frame all of its pictures to make.
    SvgCache::shared().clear();
    auto tree = makeTree();
    ArtWarmUp warm;
    warm.addTree([tree] { return tree; });
    warm.step(1e9, 1, RenderQuality::High);
    EXPECT_EQ(madeByFirstFrame(tree, 2, "high"), 3);
}

TEST(ArtWarmUp, SpreadsTheWorkOverSlicesAndLeavesOutWhatTheStoreCannotKeep) {
    SvgCache::shared().clear();
    ArtWarmUp warm;
    warm.addTree(&makeTree);
    warm.addTree([] { return nullptr; });
    // With no time to spare a slice does one piece of work: the tree's making, each of its
    // three pictures, letting go of its scratch renderer, then the second tree's making.
    int slices = 0;
    while (!warm.step(0, 2, RenderQuality::High)) ASSERT_LT(++slices, 100);
    EXPECT_EQ(warm.slices(), 6);
    EXPECT_TRUE(warm.done());
    EXPECT_TRUE(warm.step(0, 2, RenderQuality::High)) << "nothing left is done at once";

    // At scale 2 the plate covers 168 x 84 pixels, the turned dot about 130 x 130 and the wedge
    // 60 x 60: a limit the plate and the dot together pass leaves out the dot, and goes on to
    // the wedge, which still fits.
    SvgCache::shared().clear();
    ArtWarmUp limited;
    limited.addTree(&makeTree);
    limited.setPixelLimit(20000);
    const int before = SvgCache::shared().rasterisations();
    EXPECT_TRUE(limited.step(1e9, 2, RenderQuality::High));
    EXPECT_EQ(SvgCache::shared().rasterisations() - before, 2);
    EXPECT_LE(limited.pixelsDrawn(), 20000);
}

// The art a symbol shows on any of its frames, and its nested symbols' on theirs, is parsed and
// measured: a clip sent to one of those frames later parses nothing, so it finds its art even
// once the files are gone. Without the warm-up it finds none.
TEST(ArtWarmUp, ParsesTheArtOfEveryFrameOfASymbolAndItsNestedOnes) {
    namespace fs = std::filesystem;
    for (bool warmed : {false, true}) {
        SCOPED_TRACE(warmed ? "warmed" : "cold");
        std::string dir = (fs::temp_directory_path() / "miv-warm-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(dir.data()));
        const fs::path root = dir;
        fs::create_directories(root / "symbols");
        fs::create_directories(root / "art");
        std::ofstream(root / "art" / "looks.svg") << ART;
        std::ofstream(root / "art" / "later.svg") << ART;
        std::ofstream(root / "symbols" / "Slot.json") << R"({"frames": 3, "children": [
            {"name": "a", "art": "looks.svg", "element": "plate", "frames": [1, 1]},
            {"name": "b", "art": "later.svg", "element": "dot", "frames": [2, 2]},
            {"name": "c", "art": "looks.svg", "element": "wedge", "frames": [3, 3]}]})";
        std::ofstream(root / "symbols" / "Pet.json")
            << R"({"children": [{"name": "slot", "symbol": "Slot"}]})";
        display::SymbolLibrary library;
        library.load(root / "symbols", root / "art");
        SvgCache::shared().clear();
        if (warmed) {
            ArtWarmUp warm;
            warm.addArtOf(library, "Pet");
            ASSERT_TRUE(finish(warm, 1, RenderQuality::High));
        }
        fs::remove_all(root / "art");
        auto slot = library.createPlain("Pet")->getChildByNameAs<display::MovieClip>("slot");
        ASSERT_TRUE(slot);
        for (int frame = 1; frame <= 3; ++frame) {
            slot->gotoAndStop(frame);
            ASSERT_EQ(slot->numChildren(), 1);
            const auto* shape = slot->getChildAt(0)->asSvgShape();
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->valid(), warmed) << "frame " << frame;
        }
        fs::remove_all(root);
    }
    SvgCache::shared().clear();
}

// A picture the frame needs while the worker still has it to make is made once: taken back from
// the worker's queue, or waited for when it is being made.
TEST(ArtWarmUp, APictureStillComingFromTheWorkerIsNotMadeTwice) {
    SvgCache& cache = SvgCache::shared();
    cache.clear();
    auto art = cache.artFromData("warmUpTwice", ART);
    const std::vector<double> scales = {4, 4.5, 5, 5.5, 6, 6.5};
    for (double s : scales)
        EXPECT_FALSE(art->pictureWhenMade("plate", s, RenderQuality::Best).has_value());
    // The frame asks for them all at once, the first likely under way on the worker.
    for (double s : scales) EXPECT_NE(art->picture("plate", s, RenderQuality::Best), nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cache.picturesPending() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(cache.picturesPending(), 0);
    EXPECT_EQ(cache.rasterisations(), static_cast<int>(scales.size()));
}

// Art prepared for a screen that is not shown yet stays prepared while other pictures come and
// go over a tight budget, when it is held; once let go, the store may drop it again.
TEST(ArtWarmUp, HeldPicturesOutlastATightStoreUntilReleased) {
    SvgCache& cache = SvgCache::shared();
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "held" : "not held");
        cache.clear();
        const size_t budget = cache.pictureBudget();
        auto tree = makeTree();
        ArtWarmUp warm;
        if (hold) warm.holdPictures();
        warm.addTree([tree] { return tree; });
        ASSERT_TRUE(finish(warm, 2, RenderQuality::High));
        // The screen still showing (the intro) makes pictures of its own over a budget that has
        // no room for the prepared ones.
        cache.setPictureBudget(1);
        auto other = cache.artFromData("warmUpOther", ART);
        for (double s : {1.1, 1.2, 1.3}) other->picture("plate", s, RenderQuality::High);
        cache.setPictureBudget(budget);
        EXPECT_EQ(madeByFirstFrame(tree, 2, "high"), hold ? 0 : 3);
        warm.release();
    }
}

}  // namespace
