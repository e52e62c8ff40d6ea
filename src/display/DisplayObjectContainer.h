#pragma once
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/DisplayObject.h"

namespace display {

// What lies under a point: a target that takes the tap, a hit on something that takes none
// (its holder may take it), or nothing.
struct HitResult {
    enum class Kind { Miss, PassToParent, Target };
    Kind kind = Kind::Miss;
    std::shared_ptr<DisplayObject> target;
};

// A display object with children, drawn in index order (the last on top).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adds on top (or at an index), taking the child from its old parent; returns the child.
    template <class T>
    std::shared_ptr<T> addChild(const std::shared_ptr<T>& child) {
        insertChild(child, INT_MAX);
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(const std::shared_ptr<T>& child, int index) {
        insertChild(child, index);
        return child;
    }
    // Detaches a child and returns it (null when it is not a child here).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // The object a path of names joined by dots leads to ("head.headNubs": the child "head",
    // then its child "headNubs"), or null when a name on the way is missing or not a container.
    std::shared_ptr<DisplayObject> getChildByPath(std::string_view path) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
        setChildIndex(child.get(), index);
    }
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for itself and every object below it.
    bool contains(const DisplayObject* other) const;
    bool contains(const std::shared_ptr<DisplayObject>& other) const {
        return contains(other.get());
    }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // With false, a tap on any child makes this container the target.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // The innermost object under a point of this container's parent space that takes taps.
    virtual HitResult hitTarget(Point parentPoint);

protected:
    void addChildBounds(const Matrix& toSpace, std::optional<Rectangle>& acc) const override;
    // Places a child; the timeline uses it to put its children at their depth.
    void insertChild(const std::shared_ptr<DisplayObject>& child, int index);

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

// While one is in place, every object taken out of any tree lives on until the last one ends
// (the stage's frame walks keep plain pointers to the tree as it stood when they began).
class RemovalHold {
public:
    RemovalHold();
    ~RemovalHold();
    RemovalHold(const RemovalHold&) = delete;
    RemovalHold& operator=(const RemovalHold&) = delete;
    static bool active();
    static void keep(std::shared_ptr<DisplayObject> removed);
};

// Sends an event to an object and every object below it, parents first, over the tree as it
// stands before the first one hears it.
void broadcastDown(const std::shared_ptr<DisplayObject>& root, Event& event);

// The objects of a subtree, parents first.
void collectTree(const std::shared_ptr<DisplayObject>& root,
                 std::vector<std::shared_ptr<DisplayObject>>& out);

}  // namespace display
