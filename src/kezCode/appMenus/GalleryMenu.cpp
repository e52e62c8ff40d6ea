/*
 * Shows the saved snapshots as a two-column strip dragged behind a mask, and opens a tapped one
 * large. Pictures arrive late: buildGalleryItem queues a request and returns an empty holder, then
 * showDecoded hands the queue to a worker and fits finished pictures into their holders.
 * Thumbnails and large view each have a worker and a request list, matched by index. A press
 * starts the drag on the stage, and a move during it keeps the following click from opening a
 * picture.
 */
#include "appMenus/GalleryMenu.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "platform/PrivateStorage.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

GalleryMenu::GalleryMenu()
    : AppMenuSub(GameSymbols::timeline("GalleryMenu")),
      facebookController(std::make_shared<FacebookController>()) {
    setupBaseMenu();
    setupText();
    // The order of these three calls matters: setupBoxes creates baseDragCatcher, which
    // populateGalleryHolder resizes without a null test, and the strip must be filled before
    // setupDragStuff measures it.
    setupBoxes();
    populateGalleryHolder();
    setupDragStuff();
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &GalleryMenu::leftStage);
    addEventListener(display::Event::ENTER_FRAME, this, &GalleryMenu::showDecoded);
}

// Looked up by name at each call; null when the gallery or the strip inside it is absent, so
// callers test the result.
std::shared_ptr<display::DisplayObjectContainer> GalleryMenu::strip() const {
    auto gallery = getChildByNameAs<display::DisplayObjectContainer>("gallery");
    return gallery
               ? gallery->getChildByNameAs<display::DisplayObjectContainer>("swipeGalleryHolder")
               : nullptr;
}

std::shared_ptr<display::DisplayObject> GalleryMenu::window() const {
    auto gallery = getChildByNameAs<display::DisplayObjectContainer>("gallery");
    return gallery ? gallery->getChildByName("galleryMask") : nullptr;
}

void GalleryMenu::setupText() {
    auto gallery = getChildByNameAs<display::DisplayObjectContainer>("gallery");
    if (!gallery) return;
    if (auto tf = gallery->getChildByNameAs<display::TextField>("snapshotHeaderTF"))
        tf->setHtmlText(AllGameText::textOrEmpty("snapshotHeader"));
    if (auto hint = gallery->getChildByNameAs<display::DisplayObjectContainer>("dragHint")) {
        if (auto tf = hint->getChildByNameAs<display::TextField>("dragTF"))
            tf->setHtmlText(AllGameText::textOrEmpty("dragHint"));
        hint->setVisible(false);
    }
}

void GalleryMenu::setupBoxes() {
    baseDragCatcher = std::make_shared<StdInvisBtn>(0, 0, 260, 45);
    baseDragCatcher->setName("baseDragCatcher");
    if (auto s = strip()) s->addChild(baseDragCatcher);
}

bool GalleryMenu::isCaptureName(const std::string& name) {
    // "pic_", five or more digits, ".jpg": what the camera writes, and nothing else.
    const std::string head = "pic_", tail = ".jpg";
    // Must come first: on a shorter name the subtractions below would wrap round. The minimum is 4
    // + 5 + 4 = 13 characters, so pic_00012.jpg passes and pic_0012.jpg, with 12, does not.
    if (name.size() < head.size() + 5 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// An empty optional from listFolder is passed on as it is, while a folder with no matching names
// gives an empty list. Filtering keeps the order, on which the newest-first layout relies.
std::optional<std::vector<std::string>> GalleryMenu::getScreenCaps() const {
    auto listing = platform::PrivateStorage().listFolder(platform::PrivateStorage::CAPTURE_FOLDER);
    if (listing) std::erase_if(*listing, [](const std::string& n) { return !isCaptureName(n); });
    return listing;
}

// The caller has to keep the returned holder, normally by adding it to a parent: the request does
// not own it, and a picture whose holder has gone is dropped. Width and height give the box in the
// holder's parent's units; stretch fills that box exactly instead of keeping the picture's shape.
std::shared_ptr<ImageLoader> GalleryMenu::buildGalleryItem(const std::string& fileName,
                                                           double width, double height,
                                                           bool stretch) {
    auto holder = std::make_shared<ImageLoader>();
    holder->setName(fileName);
    // A file that does not decode leaves an empty frame; the others are not held up by it.
    asked_.push_back(Asked{holder, fileName, width, height, stretch});
    return holder;
}

// Counts requests not yet given to a worker as well, so it is already true between asking and the
// next frame. A worker that does not exist counts as finished.
bool GalleryMenu::picturesPending() const {
    return !asked_.empty() || (thumbWorker_ && !thumbWorker_->done()) ||
           (largeWorker_ && !largeWorker_->done());
}

std::unique_ptr<platform::PictureWorker> GalleryMenu::startDecoding(std::vector<Asked>& into) {
    // Decoded at the size they are shown in the display's own pixels: sharp, and no bigger
    // than they need to be.
    const auto* st = stageRaw();
    const double scale = st ? st->displayScale() : 1;
    std::vector<platform::PictureWorker::Job> jobs;
    // Jobs go in the order of the requests, because takeDecoded uses the job number as an index
    // into the same list. At a display scale of 1.5 a box of 100 by 45 asks for 150 by 68 pixels;
    // the floor of 1 keeps a tiny box from asking for none.
    for (const Asked& a : asked_)
        jobs.push_back({platform::PrivateStorage::CAPTURE_FOLDER, a.file,
                        std::max(1, static_cast<int>(std::lround(a.width * scale))),
                        std::max(1, static_cast<int>(std::lround(a.height * scale))), a.stretch});
    into = std::move(asked_);
    // A moved-from vector has no guaranteed content. Clearing it makes sure the next frame does
    // not start the same jobs again.
    asked_.clear();
    return std::make_unique<platform::PictureWorker>(platform::PrivateStorage(), std::move(jobs));
}

void GalleryMenu::takeDecoded(platform::PictureWorker& worker, const std::vector<Asked>& asked) {
    for (auto& done : worker.takeFinished()) {
        // The test for an empty picture also protects the divisions by its width and height below.
        if (done.job >= asked.size() || !done.picture || done.picture->empty()) continue;
        const Asked& a = asked[done.job];
        auto holder = a.holder.lock();
        if (!holder) continue;
        const double pw = done.picture->width(), ph = done.picture->height();
        holder->load(done.picture);
        if (a.stretch) {
            holder->setScaleX(a.width / pw);
            holder->setScaleY(a.height / ph);
        } else {
            // Its own shape, whole and centred in the box.
            const double k = std::min(a.width / pw, a.height / ph);
            holder->setScaleX(k);
            holder->setScaleY(k);
            holder->setX((a.width - pw * k) / 2);
            holder->setY((a.height - ph * k) / 2);
        }
    }
}

// Runs every frame. Leaving the start to a frame gathers all thumbnails queued by the constructor
// into one worker, and later batches replace the large view's worker together with its list.
void GalleryMenu::showDecoded(display::Event&) {
    if (!asked_.empty()) {
        // The thumbnails are asked for at the start, a large view when it opens.
        if (!thumbWorker_)
            thumbWorker_ = startDecoding(thumbsAsked_);
        else
            largeWorker_ = startDecoding(largeAsked_);
    }
    if (thumbWorker_) takeDecoded(*thumbWorker_, thumbsAsked_);
    if (largeWorker_) takeDecoded(*largeWorker_, largeAsked_);
}

void GalleryMenu::populateGalleryHolder() {
    auto s = strip();
    auto win = window();
    if (!s) return;
    const auto listing = getScreenCaps();
    if (listing) {
        // Newest first: the listing is in name order and the numbers are zero-padded.
        int placed = 0;
        for (auto it = listing->rbegin(); it != listing->rend(); ++it, ++placed) {
            auto thumb = std::make_shared<GalleryThumbnailContainer>();
            // Measured before the picture's holder goes in, so the grid spacing comes from the
            // thumbnail's own artwork.
            const double w = thumb->width();
            const double h = thumb->height();
            // The file name doubles as the object's name; showLargePic reads it back to know which
            // file to open.
            thumb->setName(*it);
            if (auto holderMC =
                    thumb->getChildByNameAs<display::DisplayObjectContainer>("holderMC")) {
                // The box a 459 x 400 snapshot fills at the thumbnail's scale; larger ones
                // (from larger displays) fill the same.
                auto pic = buildGalleryItem(*it, SNAPSHOT_W * galleryThumbnailHolderScaleX,
                                            SNAPSHOT_H * galleryThumbnailHolderScaleY, true);
                pic->setMouseEnabled(false);
                pic->setMouseChildren(false);
                holderMC->addChild(pic);
            }
            // Integer division puts two in a row: items 0 and 1 fall in row 0, items 2 and 3 in
            // row 1, with even numbers on the left.
            const int row = placed / 2;
            thumb->setX(placed % 2 == 0 ? 0 : w + galleryThumbOffsetX);
            thumb->setY((h + galleryThumbOffsetY) * row);
            s->addChild(thumb);
        }
    }
    const double stripHeight = s->height();
    if (win && stripHeight > win->height()) {
        if (auto gallery = getChildByNameAs<display::DisplayObjectContainer>("gallery"))
            if (auto hint = gallery->getChildByName("dragHint")) hint->setVisible(true);
    }
    // The catcher is stretched over the whole strip so that a press in the gaps between thumbnails
    // can start a drag too.
    baseDragCatcher->setHeight(std::max(stripHeight, 1.0));
}

void GalleryMenu::setupDragStuff() {
    auto s = strip();
    auto win = window();
    if (!s) return;
    if (win) s->setMask(win);
    const double top = win ? win->y() : s->y();
    // The part of the strip that does not fit in the window. With a strip of 900, a window of 600
    // and top at 100, the excess is 300 and y may run from -200 to 100; at -200 the strip's bottom
    // meets the window's at 700. The zero width of the bounds rules out sideways movement.
    const double excess = s->height() - (win ? win->height() : 0);
    // A strip shorter than the window has nothing to show below: it stays put.
    bounds = excess > 0 ? display::Rectangle{STRIP_X, top - excess, 0, excess}
                        : display::Rectangle{STRIP_X, top, 0, 0};
    s->setX(STRIP_X);
    s->setY(top);
    s->addEventListener(display::MouseEvent::MOUSE_DOWN, this, &GalleryMenu::dragGallery);
    s->addEventListener(display::MouseEvent::CLICK, this, &GalleryMenu::showLargePic);
}

void GalleryMenu::dragGallery(display::MouseEvent&) {
    if (viewingPic) return;
    auto s = strip();
    auto st = stage();
    if (!s || !st) return;
    // Clears what an earlier press may have left on the stage if its release was not heard.
    stopWatching();
    st->startDrag(*s, false, bounds);
    // Remembered so that the listeners can be taken off this same stage later, even when the
    // gallery is no longer on it.
    watched_ = st;
    st->addEventListener(display::MouseEvent::MOUSE_MOVE, this, &GalleryMenu::weAreDragging);
    st->addEventListener(display::MouseEvent::MOUSE_UP, this, &GalleryMenu::stopDragGallery);
}

// One move is enough to tell a drag from a tap, so the listener removes itself after setting the
// flag.
void GalleryMenu::weAreDragging(display::MouseEvent&) {
    dragging = true;
    if (auto st = watched_.lock())
        st->removeEventListener(display::MouseEvent::MOUSE_MOVE, this, &GalleryMenu::weAreDragging);
}

// Leaves the dragging flag set on purpose of the click that follows: showLargePic reads it there
// and clears it.
void GalleryMenu::stopDragGallery(display::MouseEvent&) {
    if (auto st = watched_.lock()) {
        st->stopDrag();
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this, &GalleryMenu::stopDragGallery);
        // A move only counts during its own press.
        st->removeEventListener(display::MouseEvent::MOUSE_MOVE, this, &GalleryMenu::weAreDragging);
    }
}

void GalleryMenu::stopWatching() {
    if (auto st = watched_.lock()) {
        st->removeEventListener(display::MouseEvent::MOUSE_MOVE, this, &GalleryMenu::weAreDragging);
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this, &GalleryMenu::stopDragGallery);
        // Stops the stage's drag only if it is this strip being dragged, so a drag of another
        // object goes on.
        if (auto s = strip(); s && st->dragTarget() == s) st->stopDrag();
    }
    watched_.reset();
}

void GalleryMenu::resetDragging() {
    dragging = false;
}

void GalleryMenu::showLargePic(display::MouseEvent& event) {
    // This click ended a drag, so it resets the flag and opens nothing.
    if (dragging) {
        resetDragging();
        return;
    }
    auto st = watched_.lock();
    if (st)
        st->removeEventListener(display::MouseEvent::MOUSE_MOVE, this, &GalleryMenu::weAreDragging);
    if (viewingPic) return;
    // The tapped thumbnail: the target itself or the thumbnail around it.
    std::shared_ptr<display::DisplayObject> hit = event.targetAs<display::DisplayObject>();
    std::shared_ptr<GalleryThumbnailContainer> thumb;
    // Climbs from the clicked object towards the gallery, since the click may have landed on
    // something inside a thumbnail. Reaching the gallery or running out of parents leaves thumb
    // null.
    for (auto o = hit; o && o.get() != this; o = o->parent()) {
        thumb = std::dynamic_pointer_cast<GalleryThumbnailContainer>(o);
        if (thumb) break;
    }
    if (!thumb) return;  // the drag catcher
    // Blocks both dragging and a second large view until closeLargeView clears it.
    viewingPic = true;
    largePic = std::make_shared<LargeGalleryPic>();
    largePic->setName("largePic");
    largePic->setX(0);
    largePic->setY(198);
    if (auto holderMC = largePic->getChildByNameAs<display::DisplayObjectContainer>("holderMC")) {
        largeWorker_.reset();  // a view closed before its picture came wants it no more
        holderMC->addChild(buildGalleryItem(thumb->name(), SNAPSHOT_W, SNAPSHOT_H, false));
        holderMC->setMouseEnabled(false);
        holderMC->setMouseChildren(false);
    }
    largePic->closeBtn->addEventListener(display::MouseEvent::CLICK, this,
                                         &GalleryMenu::closeThisLargeWindow);
    facebookController->picToPostToFB = thumb->name();
    largePic->postToFB->addEventListener(display::MouseEvent::CLICK, facebookController,
                                         &FacebookController::postPicToFB);
    // Added beside the gallery, not inside it, so removing the gallery does not take the view
    // along; leftStage has to close it.
    if (auto holder = parent()) holder->addChild(largePic);
}

void GalleryMenu::closeThisLargeWindow(display::MouseEvent&) {
    closeLargeView();
}

// Reached from the close button, from leftStage and from removeListeners, so it must cope with no
// view being open. Listeners come off while largePic still holds the buttons; the pointer is
// released last.
void GalleryMenu::closeLargeView() {
    viewingPic = false;
    largeWorker_.reset();
    if (!largePic) return;
    largePic->closeBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                            &GalleryMenu::closeThisLargeWindow);
    largePic->postToFB->removeEventListener(display::MouseEvent::CLICK, facebookController,
                                            &FacebookController::postPicToFB);
    DIYGCClass::properlyStopMCs(largePic.get());
    DIYGCClass::properlyRemoveMCs(largePic.get());
    largePic.reset();
}

void GalleryMenu::leftStage(display::Event& event) {
    // The screen's holder clean-up takes the gallery away: its large view goes with it.
    if (event.target().get() != this) return;
    stopWatching();
    closeLargeView();
}

// Repeats the work of leftStage because that listener is removed here too; both helpers do nothing
// harmful when called a second time. Dropping the workers means pictures not yet collected stay
// unshown.
void GalleryMenu::removeListeners() {
    stopWatching();
    closeLargeView();
    if (auto s = strip()) {
        s->removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &GalleryMenu::dragGallery);
        s->removeEventListener(display::MouseEvent::CLICK, this, &GalleryMenu::showLargePic);
    }
    removeEventListener(display::Event::REMOVED_FROM_STAGE, this, &GalleryMenu::leftStage);
    removeEventListener(display::Event::ENTER_FRAME, this, &GalleryMenu::showDecoded);
    thumbWorker_.reset();
    largeWorker_.reset();
    AppMenuSub::removeListeners();
}
