#pragma once
// The snapshot gallery: the camera's pictures two to a row in a strip dragged up and down
// behind a window, and one picture large on a tap. It only reads the capture folder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appMenus/AppMenuSub.h"
#include "appMenus/FacebookController.h"
#include "display/Geometry.h"
#include "reuse/GalleryThumbnailContainer.h"
#include "reuse/ImageLoader.h"
#include "reuse/LargeGalleryPic.h"

class GalleryMenu : public AppMenuSub {
public:
    GalleryMenu();

    void setupText();
    void setupBoxes();
    void populateGalleryHolder();
    // The camera's own files in the capture folder, in name order, or nothing when there is no
    // folder; anything else that lies there is not the gallery's to show.
    static bool isCaptureName(const std::string& name);
    std::optional<std::vector<std::string>> getScreenCaps() const;
    // A picture holder named by the file, showing the file's picture when it decodes.
    std::shared_ptr<ImageLoader> buildGalleryItem(const std::string& fileName) const;
    void setupDragStuff();
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> baseDragCatcher;
    double galleryThumbOffsetX = 24;
    double galleryThumbOffsetY = 16;
    double galleryThumbnailHolderScaleX = 0.2485;
    double galleryThumbnailHolderScaleY = 0.215;
    display::Rectangle bounds;
    bool viewingPic = false;
    bool dragging = false;
    std::shared_ptr<FacebookController> facebookController;
    std::shared_ptr<LargeGalleryPic> largePic;

    static constexpr double STRIP_X = 108;

private:
    std::shared_ptr<display::DisplayObjectContainer> strip() const;
    std::shared_ptr<display::DisplayObject> window() const;
    void dragGallery(display::MouseEvent& event);
    void stopDragGallery(display::MouseEvent& event);
    void weAreDragging(display::MouseEvent& event);
    void resetDragging();
    void showLargePic(display::MouseEvent& event);
    void closeThisLargeWindow(display::MouseEvent& event);
    void closeLargeView();
    void stopWatching();
    void leftStage(display::Event& event);

    std::weak_ptr<display::Stage> watched_;
};
