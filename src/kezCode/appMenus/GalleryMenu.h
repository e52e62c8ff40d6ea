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
#include "platform/PictureWorker.h"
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
    // A picture holder named by the file; the file's picture shows in it once it is decoded,
    // off the frame loop, at the size of `width` x `height` design units on the display
    // (stretched to fill them, or fitted whole inside), in the display's own pixels.
    std::shared_ptr<ImageLoader> buildGalleryItem(const std::string& fileName, double width,
                                                  double height, bool stretch);
    // Pictures asked for and not shown yet.
    bool picturesPending() const;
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
    // A snapshot's size on the screen, in design units: what the camera takes on 480 x 800.
    static constexpr double SNAPSHOT_W = 459, SNAPSHOT_H = 400;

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
    // A picture asked for: its holder, and the box it fills on the screen (design units).
    struct Asked {
        std::weak_ptr<ImageLoader> holder;
        std::string file;
        double width = 0, height = 0;
        bool stretch = false;
    };
    // The pictures asked for since the last start go to a worker of their own.
    std::unique_ptr<platform::PictureWorker> startDecoding(std::vector<Asked>& into);
    void showDecoded(display::Event& event);
    static void takeDecoded(platform::PictureWorker& worker, const std::vector<Asked>& asked);

    std::vector<Asked> asked_;
    std::unique_ptr<platform::PictureWorker> thumbWorker_, largeWorker_;
    std::vector<Asked> thumbsAsked_, largeAsked_;
    std::weak_ptr<display::Stage> watched_;
};
