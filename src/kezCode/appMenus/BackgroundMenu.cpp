/*
 * Lets the player pick an owned background or crop a picture of their own, on pages that are shown
 * by changing their x. Choices stay in the menu's own fields until acceptChanges or
 * addNewBackground writes them to KezMain and has the game screen rebuild its background. Clicks
 * bubble to one listener per page, which compares the target with its buttons. An import runs
 * through bgController: pick, per-frame polling, cropper, then a redraw into a bitmap. Listeners
 * on the stage are removed through watched_, so closing works after the menu has left it.
 */
#include "appMenus/BackgroundMenu.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "BGs/BackgroundBuilder.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/InventoryController.h"
#include "controllers/SaveLoadController.h"
#include "display/Bitmap.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "overlays/BackgroundHost.h"
#include "reuse/GameSymbols.h"

namespace {
constexpr double SHOWN_X_PAGE1 = 0;
constexpr double SHOWN_X = 221;
constexpr double HIDDEN_X[] = {-500, -510, -510};
constexpr double PREVIEW_SCALE = 0.4;
constexpr double OFF_PAGE = 1000;
// The import step's controls: SELECT YOUR IMAGE in the middle of the empty cropper, and the
// crop tools in a column below the header, beside the cropper.
constexpr double SELECT_IMAGE_Y = 188;
constexpr double TOOLS_Y = 110;
const char* const PAGE_NAMES[] = {"subPage1", "subPage2", "subPage3"};

void label(const std::shared_ptr<display::DisplayObjectContainer>& in, const char* field,
           const char* key) {
    if (!in) return;
    if (auto tf = in->getChildByNameAs<display::TextField>(field))
        tf->setHtmlText(AllGameText::textOrEmpty(key));
}

// The button is returned even when its container is missing, so the members filled by setupBtns
// are not null and later calls such as setVisible or setX need no check.
std::shared_ptr<StdInvisBtn> button(const std::shared_ptr<display::DisplayObjectContainer>& in,
                                    const char* name, double x, double y, double w, double h) {
    auto b = std::make_shared<StdInvisBtn>(x, y, w, h);
    b->setName(name);
    if (in) in->addChild(b);
    return b;
}
}  // namespace

BackgroundMenu::BackgroundMenu() : AppMenuSub(GameSymbols::timeline("BackgroundMenu")) {
    currentBackground = KezMain::currentBackground;
    tempDepthBool = KezMain::backgroundDepth;
    tempAnimBool = KezMain::backgroundAnimation;
    setupBaseMenu();
    sortArray();
    const auto at = std::find(bgArray.begin(), bgArray.end(), currentBackground);
    // -1 stands for a background that isn't in the owned lists. cycledToBG copes with it: next
    // goes to 0 and previous to the last entry.
    startIndex = at == bgArray.end() ? -1 : static_cast<int>(at - bgArray.begin());
    setupTextAndGFX();
    setupBtns();
    page1();
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &BackgroundMenu::leftStage);
}

// n must be 1 to 3, as it indexes PAGE_NAMES unchecked. The result is null when the artwork lacks
// the page, and piece() passes that null on.
std::shared_ptr<display::DisplayObjectContainer> BackgroundMenu::page(int n) const {
    return getChildByNameAs<display::DisplayObjectContainer>(PAGE_NAMES[n - 1]);
}

std::shared_ptr<display::DisplayObjectContainer> BackgroundMenu::piece(
    int pageNo, const std::string& name) const {
    auto p = page(pageNo);
    return p ? p->getChildByNameAs<display::DisplayObjectContainer>(name) : nullptr;
}

void BackgroundMenu::sortArray() {
    // A path without an inventory gives an empty list rather than a null one. The merged order is
    // static, animated, interactive, and it sets the order in which the arrows step.
    auto owned = [](const std::vector<kez::Int>& path) {
        auto list = InventoryController::getInventory("workshopInventory", path);
        return list ? std::vector<std::string>(list->begin(), list->end())
                    : std::vector<std::string>{};
    };
    bgArrayStatic = owned(bgArrayReferenceStatic);
    bgArrayAnimated = owned(bgArrayReferenceAnimated);
    bgArrayInteractive = owned(bgArrayReferenceInteractive);
    bgArray.clear();
    for (const auto* list : {&bgArrayStatic, &bgArrayAnimated, &bgArrayInteractive})
        bgArray.insert(bgArray.end(), list->begin(), list->end());
}

void BackgroundMenu::setupTextAndGFX() {
    label(page(1), "bgMenuSelectBGTF", "bgMenuSelectBG");
    label(page(1), "bgMenuImportBGTF", "bgMenuImportBG");
    label(page(2), "bgMenuSelectBGTF2", "bgMenuSelectBG");
    label(page(2), "bgMenuAcceptChangesTF", "bgMenuAcceptChanges");
    label(page(2), "bgMenuImportBGTF2", "bgMenuImportBG2");
    auto settings = piece(2, "bgSettigns");
    label(settings, "bgMenuDOnTF", "on");
    label(settings, "bgMenuDOffTF", "off");
    label(settings, "bgMenuAOnTF", "on");
    label(settings, "bgMenuAOffTF", "off");
    label(settings, "bgMenuDepthLayerToggleTF", "bgMenuDepthLayerToggle");
    label(settings, "bgMenuAnimToggleTF", "bgMenuAnimToggle");
    label(page(3), "bgMenuImportBGTF", "bgMenuImportBG");
    label(page(3), "bgMenuSelectTF", "bgMenuSelectBG2");
    if (auto select = piece(3, "selectYourImage"))
        label(select, "selectImageTF", "bgMenuSelectImage");
    if (auto done = piece(3, "doneEditing")) label(done, "doneTF", "done");
    dOn = std::make_shared<StandardOnOffBtn>(-29, 370, true);
    dOff = std::make_shared<StandardOnOffBtn>(51, 370, false);
    aOn = std::make_shared<StandardOnOffBtn>(-29, 433, true);
    aOff = std::make_shared<StandardOnOffBtn>(51, 433, false);
    // The markers are pictures only. With the mouse off they can't become a click's target, so the
    // press is left to the invisible buttons of setupBtns that share their place.
    for (const auto& m : {dOn, dOff, aOn, aOff}) {
        m->setMouseEnabled(false);
        m->setMouseChildren(false);
        if (settings) settings->addChild(m);
    }
}

void BackgroundMenu::setupBtns() {
    auto p1 = page(1);
    page1Btn1SelectBG = button(p1, "page1Btn1SelectBG", 145, -1, 190, 45);
    page1Btn1ImportBG = button(p1, "page1Btn1ImportBG", 145, 49, 190, 45);
    if (p1) p1->addEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page1Clicked);

    auto p2 = page(2);
    bgPrev = button(p2, "bgPrev", -136, 91, 50, 80);
    bgNext = button(p2, "bgNext", 124, 91, 50, 80);
    acceptChangesBtn = button(p2, "acceptChangesBtn", -75, 486, 190, 45);
    importBG = button(p2, "importBG", -75, 556, 190, 45);
    auto settings = piece(2, "bgSettigns");
    depthOn = button(settings, "depthOn", -30, 366, 65, 48);
    depthOff = button(settings, "depthOff", 50, 366, 65, 48);
    animationOn = button(settings, "animationOn", -30, 428, 65, 48);
    animationOff = button(settings, "animationOff", 50, 428, 65, 48);
    if (settings) {
        // The panel itself ignores the mouse while its buttons still take it. Their clicks reach
        // setBGOptions and bubble on to page2Clicked, where they match nothing.
        settings->setMouseEnabled(false);
        settings->addEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::setBGOptions);
    }
    if (p2) p2->addEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page2Clicked);

    auto p3 = page(3);
    selectBG = button(p3, "selectBG", -75, 497, 190, 45);
    // Both start at the origin and get their places from positionButtons, which runs at the end.
    step1 = button(p3, "step1", 0, 0, 190, 45);
    step2 = button(p3, "step2", 0, 0, 190, 45);
    if (p3) p3->addEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page3Clicked);
    auto manipulation = piece(3, "imageManipulation");
    scaleUp = button(manipulation, "scaleUp", 0, 0, 80, 70);
    scaleDown = button(manipulation, "scaleDown", 0, 82, 80, 70);
    rotateRight = button(manipulation, "rotateRight", 0, 162, 80, 70);
    rotateLeft = button(manipulation, "rotateLeft", 0, 242, 80, 70);
    // Pressing and not clicking starts these tools, because they work for as long as the button is
    // held.
    if (manipulation)
        manipulation->addEventListener(display::MouseEvent::MOUSE_DOWN, this,
                                       &BackgroundMenu::addManipulationFunction);
    if (auto cropper = piece(3, "croppingTool")) {
        // Otherwise the window could take the press that should reach loaderHolder and start the
        // drag.
        if (auto window = cropper->getChildByName("cropWindow")) window->setMouseEnabled(false);
        if (auto holder =
                cropper->getChildByNameAs<display::DisplayObjectContainer>("loaderHolder"))
            holder->addEventListener(display::MouseEvent::MOUSE_DOWN, this,
                                     &BackgroundMenu::dragCropPane);
    }
    positionButtons(1);
}

// Pages are moved, not hidden: showPage(2) puts page 2 at 221, page 1 at -500 and page 3 at -510.
void BackgroundMenu::showPage(int n) {
    for (int i = 1; i <= 3; ++i) {
        auto p = page(i);
        if (!p) continue;
        if (i == n)
            p->setX(i == 1 ? SHOWN_X_PAGE1 : SHOWN_X);
        else
            p->setX(HIDDEN_X[i - 1]);
    }
}

void BackgroundMenu::page1() {
    showPage(1);
}

// Preview and toggles are refreshed before the page appears, so they match the menu's fields
// whether the player comes from page 1 or from the import page.
void BackgroundMenu::page2(display::MouseEvent*) {
    setCurrentBG();
    updateBGOptionToggles();
    showPage(2);
}

// Returns to the first import step, so tools left from an earlier crop are put away.
void BackgroundMenu::page3(display::MouseEvent*) {
    positionButtons(1);
    showPage(3);
}

void BackgroundMenu::page1Clicked(display::MouseEvent& event) {
    auto t = event.targetAs<display::DisplayObject>();
    if (t == page1Btn1SelectBG)
        page2(&event);
    else if (t == page1Btn1ImportBG)
        page3(&event);
}

void BackgroundMenu::page2Clicked(display::MouseEvent& event) {
    auto t = event.targetAs<display::DisplayObject>();
    if (t == bgPrev || t == bgNext)
        cycleBGs(event);
    else if (t == acceptChangesBtn)
        acceptChanges(event);
    else if (t == importBG)
        page3(&event);
}

void BackgroundMenu::page3Clicked(display::MouseEvent& event) {
    auto t = event.targetAs<display::DisplayObject>();
    if (t == selectBG)
        page2(&event);
    else if (t == step1)
        selectExternalBG(event);
    else if (t == step2)
        redrawThisBG(event);
}

// Each setting shows one marker and the opposite button. With depth on, dOn and depthOff are
// visible, so the next press can only turn it off.
void BackgroundMenu::updateBGOptionToggles() {
    dOn->setVisible(tempDepthBool);
    dOff->setVisible(!tempDepthBool);
    aOn->setVisible(tempAnimBool);
    aOff->setVisible(!tempAnimBool);
    depthOn->setVisible(!tempDepthBool);
    depthOff->setVisible(tempDepthBool);
    animationOn->setVisible(!tempAnimBool);
    animationOff->setVisible(tempAnimBool);
}

void BackgroundMenu::setCurrentBG() {
    auto holder = piece(2, "bg");
    if (!holder) return;
    // The holder's mask lives in it and keeps the preview inside its frame.
    const auto mask = holder->mask();
    // Counts down because each removal shifts the later children. The old preview goes before the
    // new one is built, so a background that createRecord can't make leaves the frame empty.
    for (int i = holder->numChildren() - 1; i >= 0; --i)
        if (holder->getChildAt(i) != mask) holder->removeChildAt(i);
    // Only the base picture: the preview has no animation or overlay.
    currentBG = BackgroundBuilder::createRecord(currentBackground);
    if (!currentBG) return;
    currentBG->setScaleX(PREVIEW_SCALE);
    currentBG->setScaleY(PREVIEW_SCALE);
    holder->addChildAt(currentBG, 0);
}

// Wraps at both ends: with three backgrounds, next from 2 gives 0 and previous from 0 gives 2.
// From -1, previous computes -2 and also lands on 2. An empty list returns early, before bgArray
// is indexed.
int BackgroundMenu::cycledToBG(int direction) {
    const int n = static_cast<int>(bgArray.size());
    if (n == 0) return startIndex;
    if (direction > 0)
        startIndex = startIndex + 1 < n ? startIndex + 1 : 0;
    else
        startIndex = startIndex - 1 >= 0 ? startIndex - 1 : n - 1;
    currentBackground = bgArray[static_cast<size_t>(startIndex)];
    return startIndex;
}

void BackgroundMenu::cycleBGs(display::MouseEvent& event) {
    cycledToBG(event.targetAs<display::DisplayObject>() == bgNext ? 1 : -1);
    setCurrentBG();
}

// Changes only the menu's copies; KezMain gets them in acceptChanges, so closing the menu drops
// them.
void BackgroundMenu::setBGOptions(display::MouseEvent& event) {
    auto t = event.targetAs<display::DisplayObject>();
    if (t == depthOn)
        tempDepthBool = true;
    else if (t == depthOff)
        tempDepthBool = false;
    else if (t == animationOn)
        tempAnimBool = true;
    else if (t == animationOff)
        tempAnimBool = false;
    updateBGOptionToggles();
}

void BackgroundMenu::refreshBackground() {
    // The game screen is the parent of the holder the menu sits in, when there is one.
    auto holder = parent();
    auto screen = holder ? holder->parent() : nullptr;
    // Does nothing when the holder's parent is no BackgroundHost. It needs the menu still in its
    // holder, and both callers set KezMain's fields first.
    if (auto host = std::dynamic_pointer_cast<BackgroundHost>(screen)) host->setupBackground();
}

// Goes on the stage and not into the menu, so it isn't removed along with the menu.
void BackgroundMenu::showMessage(const std::string& text) {
    message = std::make_shared<MessageBox>(text);
    if (auto st = stage()) st->addChild(message);
}

// An imported picture is given up here: the type turns to "inGame" and importedBG is cleared. The
// menu stays open with the message over it.
void BackgroundMenu::acceptChanges(display::MouseEvent&) {
    KezMain::currentBackground = currentBackground;
    KezMain::backgroundAnimation = tempAnimBool;
    KezMain::backgroundDepth = tempDepthBool;
    KezMain::backgroundType = "inGame";
    KezMain::importedBG = nullptr;
    refreshBackground();
    showMessage(AllGameText::textOrEmpty("bgMenuUpdated"));
}

// Artwork is moved first and the invisible buttons are then laid over it with a small offset. In
// step 2 the icons stand at (-188, 110), so imageManipulation goes to (-192, 103); in step 1 both
// lie near x 1000, off the page.
void BackgroundMenu::positionButtons(int step) {
    auto p3 = page(3);
    auto select = piece(3, "selectYourImage");
    auto done = piece(3, "doneEditing");
    auto icons = p3 ? p3->getChildByName("imageManipulationIcons") : nullptr;
    auto manipulation = piece(3, "imageManipulation");
    if (select) {
        select->setX(step == 1 ? -70 : OFF_PAGE);
        select->setY(SELECT_IMAGE_Y);
    }
    if (done) {
        done->setX(step == 2 ? -70 : OFF_PAGE);
        done->setY(395);
    }
    if (icons) {
        icons->setX(step == 2 ? -188 : OFF_PAGE);
        icons->setY(TOOLS_Y);
    }
    if (select) {
        step1->setX(select->x() - 4);
        step1->setY(select->y() - 2);
    }
    if (done) {
        step2->setX(done->x() - 4);
        step2->setY(done->y() - 2);
    }
    if (icons && manipulation) {
        manipulation->setX(icons->x() - 4);
        manipulation->setY(icons->y() - 7);
    }
}

void BackgroundMenu::addManipulationFunction(display::MouseEvent& event) {
    auto t = event.targetAs<display::DisplayObject>();
    if (t != scaleUp && t != scaleDown && t != rotateRight && t != rotateLeft) return;
    auto st = stage();
    if (!st) return;
    manipulating = t;
    // Keeps the stage so the listener can be removed later even if stage() is null by then. The
    // release is awaited on the stage because the finger may have slid off the button.
    watched_ = st;
    addEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::manipulate);
    st->addEventListener(display::MouseEvent::MOUSE_UP, this,
                         &BackgroundMenu::removeManipulationFunction);
}

void BackgroundMenu::removeManipulationFunction(display::MouseEvent&) {
    manipulating.reset();
    removeEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::manipulate);
    if (auto st = watched_.lock())
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this,
                                &BackgroundMenu::removeManipulationFunction);
}

// Runs once per frame while a tool is held, so the speed of change follows the frame rate.
void BackgroundMenu::manipulate(display::Event&) {
    if (manipulating == scaleUp)
        scaleUpFunc();
    else if (manipulating == scaleDown)
        scaleDownFunc();
    else if (manipulating == rotateRight)
        rotateRightFunc();
    else if (manipulating == rotateLeft)
        rotateLeftFunc();
}

namespace {
std::shared_ptr<display::DisplayObjectContainer> loaderHolderOf(
    const BackgroundMenu& menu, std::shared_ptr<display::DisplayObjectContainer> cropper) {
    (void)menu;
    return cropper ? cropper->getChildByNameAs<display::DisplayObjectContainer>("loaderHolder")
                   : nullptr;
}
}  // namespace

// Grows by 1% of the present size each frame, so the steps compound: about 70 frames double it.
// One step up and one down leave 0.9999 of the size, not quite the start.
void BackgroundMenu::scaleUpFunc() {
    if (auto h = loaderHolderOf(*this, piece(3, "croppingTool"))) {
        h->setHeight(h->height() * 1.01);
        h->setWidth(h->width() * 1.01);
    }
}

void BackgroundMenu::scaleDownFunc() {
    if (auto h = loaderHolderOf(*this, piece(3, "croppingTool"))) {
        h->setHeight(h->height() * 0.99);
        h->setWidth(h->width() * 0.99);
    }
}

// One degree per frame, so a quarter turn takes 90 frames. It turns about the holder's origin,
// where loadIntoCropper centres the picture so that it turns in place.
void BackgroundMenu::rotateRightFunc() {
    if (auto h = loaderHolderOf(*this, piece(3, "croppingTool"))) h->setRotation(h->rotation() + 1);
}

void BackgroundMenu::rotateLeftFunc() {
    if (auto h = loaderHolderOf(*this, piece(3, "croppingTool"))) h->setRotation(h->rotation() - 1);
}

void BackgroundMenu::dragCropPane(display::MouseEvent&) {
    auto st = stage();
    auto h = loaderHolderOf(*this, piece(3, "croppingTool"));
    if (!st || !h) return;
    watched_ = st;
    st->startDrag(*h, false, std::nullopt);
    st->addEventListener(display::MouseEvent::MOUSE_UP, this, &BackgroundMenu::stopDragCropPane);
}

void BackgroundMenu::stopDragCropPane(display::MouseEvent&) {
    if (auto st = watched_.lock()) {
        st->stopDrag();
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this,
                                &BackgroundMenu::stopDragCropPane);
    }
}

void BackgroundMenu::selectExternalBG(display::MouseEvent&) {
    // Cleared before the load, or the flag of an earlier picture would end the wait at once.
    // waitingForImage keeps a second press from adding the listener again.
    bgController.tempImageLoaded = false;
    bgController.loadExternalBackground();
    if (!waitingForImage) {
        waitingForImage = true;
        addEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::checkIfImageIsLoaded);
    }
}

void BackgroundMenu::checkIfImageIsLoaded(display::Event&) {
    bgController.poll();
    if (bgController.refusalPending) {
        // No picture came of the pick (no picker, or a file that does not decode): say so, and
        // keep waiting for another pick.
        bgController.refusalPending = false;
        showMessage(AllGameText::textOrEmpty("bgMenuImportFailed"));
    }
    if (!bgController.tempImageLoaded) return;
    waitingForImage = false;
    removeEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::checkIfImageIsLoaded);
    loadIntoCropper();
}

void BackgroundMenu::loadIntoCropper() {
    auto cropper = piece(3, "croppingTool");
    auto holder = loaderHolderOf(*this, cropper);
    auto inner = holder
                     ? holder->getChildByNameAs<display::DisplayObjectContainer>("innerContainer")
                     : nullptr;
    if (!inner || !bgController.tempBackground) return;
    inner->addChild(bgController.tempBackground);
    // Measured after addChild, so the holder's size includes the picture. With a holder of 400 by
    // 600, inner moves by -200 and -300, which brings the picture's middle to the holder's origin.
    inner->setX(inner->x() - holder->width() / 2);
    inner->setY(inner->y() - holder->height() / 2);
    positionButtons(2);
}

void BackgroundMenu::redrawThisBG(display::MouseEvent&) {
    auto cropper = piece(3, "croppingTool");
    auto window = cropper ? cropper->getChildByName("cropWindow") : nullptr;
    if (!cropper || !window) return;
    const int w = static_cast<int>(std::floor(window->width()));
    const int h = static_cast<int>(std::floor(window->height()));
    auto picture = std::make_shared<display::BitmapData>(w, h, 0xffffffffu);
    {
        display::Renderer renderer;
        display::Matrix shift;
        // Moves the crop window's corner to the bitmap's origin: a window at (30, 40) gives a
        // shift of (-30, -40). What lies beyond the bitmap's w by h isn't kept.
        shift.tx = -window->x();
        shift.ty = -window->y();
        renderer.drawObject(*cropper, *picture, shift);
    }
    bgController.tempBackground = std::make_shared<display::Bitmap>(picture, true);
    // The order matters: addNewBackground reads tempBackground and finds the game screen through
    // the menu's parent, so the menu closes last.
    addNewBackground();
    closeThisLocally();
}

void BackgroundMenu::addNewBackground() {
    KezMain::backgroundType = "imported";
    KezMain::importedBG = bgController.tempBackground;
    SaveLoadController::encodePictureAhead(KezMain::importedBG);
    refreshBackground();
}

// Sends the event itself and passes null on, so AppMenu::closeThis doesn't send it a second time.
// It goes out while the menu is still in its holder.
void BackgroundMenu::closeThisLocally() {
    display::Event toggle(TOGGLE_MENU_ICONS, true);
    dispatchEvent(toggle);
    closeThis(nullptr);
}

// removeListeners runs again inside the base's closeThis; the second run finds nothing left to
// remove.
void BackgroundMenu::closeThis(display::Event* event) {
    removeListeners();
    bgController.tempImageLoaded = false;
    AppMenuSub::closeThis(event);
}

void BackgroundMenu::leftStage(display::Event& event) {
    // Taken away by the screen's clean-up: nothing of the menu runs after it has gone.
    if (event.target().get() != this) return;
    removeListeners();
}

// Reached by closing, BACK and removal from the stage, so it must bear repeated calls and missing
// parts.
void BackgroundMenu::removeListeners() {
    if (auto p = page(1))
        p->removeEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page1Clicked);
    if (auto p = page(2))
        p->removeEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page2Clicked);
    if (auto p = page(3))
        p->removeEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::page3Clicked);
    if (auto s = piece(2, "bgSettigns"))
        s->removeEventListener(display::MouseEvent::CLICK, this, &BackgroundMenu::setBGOptions);
    if (auto m = piece(3, "imageManipulation"))
        m->removeEventListener(display::MouseEvent::MOUSE_DOWN, this,
                               &BackgroundMenu::addManipulationFunction);
    if (auto h = loaderHolderOf(*this, piece(3, "croppingTool")))
        h->removeEventListener(display::MouseEvent::MOUSE_DOWN, this,
                               &BackgroundMenu::dragCropPane);
    removeEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::checkIfImageIsLoaded);
    removeEventListener(display::Event::ENTER_FRAME, this, &BackgroundMenu::manipulate);
    removeEventListener(display::Event::REMOVED_FROM_STAGE, this, &BackgroundMenu::leftStage);
    waitingForImage = false;
    manipulating.reset();
    // The stage comes from watched_, as stage() may be null by now. A drag is stopped only if it
    // moves this menu's holder, so another object's drag goes on.
    if (auto st = watched_.lock()) {
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this,
                                &BackgroundMenu::removeManipulationFunction);
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this,
                                &BackgroundMenu::stopDragCropPane);
        if (auto h = loaderHolderOf(*this, piece(3, "croppingTool")); h && st->dragTarget() == h)
            st->stopDrag();
    }
    AppMenuSub::removeListeners();
}
