#pragma once
// ArtWarmUp: prepares art before it is first shown, off-screen and a slice at a time, so that the
// frame that first shows it finds its files parsed and its pictures made. SvgCache keeps both for
// the whole process, keyed by art, element, scale and quality, so a picture made here at the
// scale and quality the stage is drawn at is the very one that frame blits. Nothing drawn here
// reaches a screen, and no object made here is put on the stage.
#include <cstddef>  // before BitmapData.h, which uses size_t
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"

namespace display {

class DisplayObject;
class Renderer;
class SymbolLibrary;

class ArtWarmUp {
public:
    using Maker = std::function<std::shared_ptr<DisplayObject>()>;

    ArtWarmUp();
    ~ArtWarmUp();
    ArtWarmUp(const ArtWarmUp&) = delete;
    ArtWarmUp& operator=(const ArtWarmUp&) = delete;

    // Parses the art files of a symbol's first frame, one nested symbol a slice, the most deeply
    // nested first, so that making the symbol later parses nothing. An unknown name is skipped.
    void addSymbol(SymbolLibrary& library, const std::string& name);
    // Parses every art file that a symbol or a symbol nested in it shows on any of its frames,
    // and measures each element it shows there, a file or an element a slice: for a clip sent
    // to one of its frames after it is made (a pet's cosmetic layer), which then parses nothing.
    void addArtOf(SymbolLibrary& library, const std::string& name);
    // Runs `make` in a slice of its own, for what it parses; what it makes is let go.
    void addMaking(std::function<void()> make);
    // Makes a tree in a slice of its own (null makes nothing), then draws each of its visible
    // pictures and texts as it stands in that tree (its root at the stage's origin), a few a
    // slice. The tree is let go once drawn.
    void addTree(Maker make);

    // Works through the queue until `budgetMs` has gone by, drawing at `scale` display pixels
    // per design unit and at `quality`. A piece of work that would not fit in what is left of the
    // budget waits for the next slice, unless it is the slice's first. True once all is done.
    bool step(double budgetMs, double scale, RenderQuality quality);
    // Leaves out each picture that would take the pictures drawn past this many display pixels:
    // what the picture store cannot keep would only push out what it keeps.
    void setPixelLimit(double pixels) { pixelLimit_ = pixels; }
    // All is done, and the pictures asked of the store's worker are in.
    bool done() const;
    // Keeps every picture of art it draws from now on, so the picture store cannot let them go
    // before the screen they were prepared for shows them, until clear() or release(). The
    // pictures of art it holds are made on the store's worker thread (at the low quality, which
    // the worker does not make, on the frame loop): a slice only asks for them.
    void holdPictures() { hold_ = true; }
    void release();
    // Drops what is still queued and the scratch renderer.
    void clear();

    // Slices run, and the longest one, in milliseconds (tests and benchmarks).
    int slices() const { return slices_; }
    double longestSliceMs() const { return longestSliceMs_; }
    // Display pixels the pictures drawn so far cover: four bytes each in the picture store.
    double pixelsDrawn() const { return pixelsDrawn_; }

private:
    struct Job {
        std::function<void()> run;
        double area = 0;   // design units the picture it makes covers, for its cost
        bool art = false;  // its picture is of art, which the worker may make
    };
    void queueLeaves(const std::shared_ptr<DisplayObject>& root);
    void drawLeaf(const DisplayObject& leaf);

    std::deque<Job> jobs_;
    std::set<std::string> symbolsQueued_, artQueued_, filesQueued_;
    std::set<std::pair<std::string, std::string>> elementsQueued_;  // file, element
    std::unique_ptr<Renderer> renderer_;
    BitmapData scratch_;
    double scale_ = 1;
    RenderQuality quality_ = RenderQuality::High;
    int slices_ = 0;
    double longestSliceMs_ = 0;
    double pixelsDrawn_ = 0;
    double pixelLimit_ = 1e18;
    bool hold_ = false;
    std::shared_ptr<std::vector<PicturePtr>> held_;
};

}  // namespace display
