#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/BitmapFilter.h"
#include "display/ColorTransform.h"
#include "display/EventDispatcher.h"
#include "display/Geometry.h"

namespace display {

class Bitmap;
class DisplayObjectContainer;
class Graphics;
class MovieClip;
class Stage;
class SvgShape;
class TextField;

// A node of the display tree: a transform, visibility, a name, and optional content of its
// own. Parents own their children; an object knows its parent without owning it.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    // Renaming an object in a tree changes what a lookup by name finds: counted as a change of
    // the tree's shape (see treeEpoch).
    void setName(std::string n);

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, -180..180
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Size of the bounds of the content and children, in the parent's space; setting one
    // scales the object to it.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Objects that take no taps let them through (see DisplayObjectContainer::hitTarget).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    std::shared_ptr<DisplayObjectContainer> parent() const;
    std::shared_ptr<Stage> stage() const;
    bool onStage() const { return stageRaw() != nullptr; }

    // The transform from this object's space into its parent's, and into the stage's.
    Matrix transformMatrix() const;
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of what this object draws itself, in its own space; none for no content.
    virtual std::optional<Rectangle> contentBounds() const { return std::nullopt; }
    // Whether a point of its own space lies on its content.
    virtual bool hitTestContent(Point local) const;
    // Bounds of content and children in the space of `space` (null: the stage's space).
    std::optional<Rectangle> boundsIn(const DisplayObject* space) const;
    Rectangle getBounds(const DisplayObject* space) const;
    std::optional<Rectangle> stageBounds() const { return boundsIn(nullptr); }
    // Whether the stage-space bounds of both objects overlap; no content overlaps nothing.
    bool hitTestObject(const DisplayObject& other) const;
    // Whether a stage point lies within the bounds, or on the content with shapeFlag.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // Quick kind tests for the runtime's walks over the tree, which visit every object every
    // frame: a virtual call costs far less than a dynamic_cast through a deep class tree.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }
    // What an object draws of its own, for the renderer: vector drawing (shapes and sprites),
    // a text field, SVG art or a bitmap, each found by the one matching call.
    virtual const Graphics* drawnGraphics() const { return nullptr; }
    virtual const TextField* asTextField() const { return nullptr; }
    virtual const SvgShape* asSvgShape() const { return nullptr; }
    virtual const Bitmap* asBitmap() const { return nullptr; }

    // Leaf kinds that are only drawn (shapes, bitmaps) pass taps to their parent.
    virtual bool isInteractive() const { return true; }

    // Renderer-facing state.
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& c) {
        if (c == colorTransform_) return;
        colorTransform_ = c;
        markChanged();
    }
    const std::vector<BitmapFilter>& filters() const { return filters_; }
    void setFilters(std::vector<BitmapFilter> f) {
        filters_ = std::move(f);
        markChanged();
    }
    std::shared_ptr<DisplayObject> mask() const { return mask_.lock(); }
    // Whether a mask is set and alive, without taking a reference (the renderer asks every
    // object every frame).
    bool hasMask() const { return !mask_.expired(); }
    void setMask(const std::shared_ptr<DisplayObject>& m) {
        mask_ = m;
        reshaped();
        markChanged();
    }
    // Counts every change of any tree's shape (a child added or taken away) and of any mask:
    // while it stays the same, so does which objects serve as masks.
    static uint64_t shapeEpoch();
    // Counts every change of any tree's shape, of the order of any container's children and of
    // the name of any object in a tree: while it stays the same, so does every tree's walk
    // order and what a path of names leads to.
    static uint64_t treeEpoch();

    // Changes whenever something of this object or of any object below it that its drawing
    // depends on changes: place, scale, turn, alpha, visibility, colour transform, filters,
    // mask, children and their order (not content, which has versions of its own: a drawing's
    // revision, a text's content version, a bitmap's pixels). A renderer that listed the
    // subtree may use that list again while it stays the same.
    uint64_t subtreeRevision() const { return revision_; }
    // Said by a renderer as it starts listing a tree: from then on a change marks every object
    // above it again, until it meets one already marked since.
    static void listingStarts();

    // Removed from the tree by removeChild (itself or an ancestor) and not added again.
    bool removedFromTree() const;
    bool receivesEvents() const override { return !removedFromTree(); }

    template <class T>
    std::shared_ptr<T> as() {
        return std::dynamic_pointer_cast<T>(std::static_pointer_cast<DisplayObject>(selfRef()));
    }
    std::shared_ptr<DisplayObject> selfObject() {
        return std::static_pointer_cast<DisplayObject>(selfRef());
    }

    // For the runtime: the parent and the stage without taking a reference.
    DisplayObjectContainer* parentRaw() const { return parent_; }
    Stage* stageRaw() const;

protected:
    static void reshaped();
    // Marks this object and those above it as changed.
    void markChanged();
    static void reordered();
    std::shared_ptr<EventDispatcher> bubbleParent() override;
    // Adds the bounds of the children, for containers.
    virtual void addChildBounds(const Matrix& toSpace, std::optional<Rectangle>& acc) const;
    // Adds the bounds of content and children, under a transform into the wanted space.
    void addBounds(const Matrix& toSpace, std::optional<Rectangle>& acc) const;
    // Properties set by a timeline, which leave the object under the timeline's control.
    void setTimelineProperties(double x, double y, double sx, double sy, double rot, double a,
                               bool vis);

private:
    friend class DisplayObjectContainer;
    friend class MovieClip;
    void touched() { scriptControlled_ = true; }
    void touchedVisibility() { scriptVisibility_ = true; }

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    DisplayObjectContainer* parent_ = nullptr;
    uint64_t revision_ = 0;
    bool removed_ = false;
    // Set once code moves a timeline child; from then on its timeline leaves it where it is.
    bool scriptControlled_ = false;
    // The same for visibility alone: a hidden child still follows its tweens.
    bool scriptVisibility_ = false;
    ColorTransform colorTransform_;
    std::vector<BitmapFilter> filters_;
    std::weak_ptr<DisplayObject> mask_;
};

}  // namespace display
