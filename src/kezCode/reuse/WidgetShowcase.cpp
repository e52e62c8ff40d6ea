/*
 * Lays out plates, a switch and a thumbnail, and puts an invisible named button over each control.
 * Taps arrive in `onTap`, which picks the action by the button's name. Popups go on the stage,
 * above this screen, while the screen keeps weak pointers to those it must close or update later.
 * Two one-shot timers drive the delayed steps: one takes the thumbnail's snapshot after the
 * opening, the other ends the loading overlay.
 */
#include "reuse/WidgetShowcase.h"

#include "AllGameText.h"
#include "MessageBox.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TimerEvent.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GalleryThumbnailContainer.h"
#include "reuse/GameSymbols.h"
#include "reuse/HighScore.h"
#include "reuse/ImageLoader.h"
#include "reuse/MiniButton.h"
#include "reuse/StandardOnOffBtn.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdInvisBtn.h"
#include "reuse/TextJoins.h"

namespace {
// Each word serves as text key, button name and the value handed to `setQuality`, so a change here
// affects all three.
const char* const QUALITY[] = {"low", "medium", "high", "best"};
}

WidgetShowcase::WidgetShowcase() : MovieClip(GameSymbols::timeline("WidgetShowcase")) {
    stop();
    for (int i = 0; i < 4; ++i) {
        // The columns stand at 60, 160, 260 and 360.
        const double x = 60 + 100 * i;
        addChild(std::make_shared<MiniButton>(x, 150, AllGameText::textOrEmpty(QUALITY[i])));
        // The hit area is added after its plate, so that it lies on top and receives the tap.
        addButton(x, 150, 90, 50, QUALITY[i]);
    }
    addChild(std::make_shared<StandardOnOffBtn>(97, 280, true));
    addButton(97, 280, 72, 50, "switchOn");
    addChild(std::make_shared<StandardOnOffBtn>(177, 280, false));
    addButton(177, 280, 72, 50, "switchOff");
    auto state = std::make_shared<CornerOverlay>(280, 287, "switchState", false);
    addChild(state);
    // Set before `showSwitch`, which does nothing without it; the display list is what keeps the
    // overlay alive.
    switchState_ = state;
    showSwitch();

    // These are the button names `onTap` compares with; the labels below are for display alone.
    const char* const popups[] = {"message", "bonus", "score", "loading"};
    const char* const labels[] = {"MESSAGE", "BONUS", "SCORE", "LOADING"};
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + 100 * i;
        addChild(std::make_shared<MiniButton>(x, 410, labels[i]));
        addButton(x, 410, 90, 50, popups[i]);
    }

    // The container and the button over it share the name "thumb"; `takeSnapshot` needs the
    // container, whose "holderMC" receives the picture.
    auto thumb = std::make_shared<GalleryThumbnailContainer>();
    thumb->setX(185);
    thumb->setY(540);
    thumb->setName("thumb");
    addChild(thumb);
    addButton(185, 540, 110, 180, "thumb");

    addChild(std::make_shared<StdFaderIn>());
    // The greeting waits for a frame script because the screen is not yet on a stage during
    // construction.
    addFrameScript(1, [this] { greet(); });
    // The snapshot waits until the opening fade has gone.
    snapshotTimer_ = std::make_shared<display::Timer>(500, 1);
    snapshotTimer_->addEventListener(display::TimerEvent::TIMER_COMPLETE, this,
                                     &WidgetShowcase::onSnapshotDue);
    snapshotTimer_->start();
}

void WidgetShowcase::addButton(double x, double y, double w, double h, const char* name) {
    auto b = std::make_shared<StdInvisBtn>(x, y, w, h);
    b->setName(name);
    b->addEventListener(display::MouseEvent::CLICK, this, &WidgetShowcase::onTap);
    addChild(b);
}

void WidgetShowcase::showSwitch() {
    if (auto s = switchState_.lock())
        if (auto tf = s->getChildByNameAs<display::TextField>("howMany"))
            tf->setText(AllGameText::textOrEmpty(switchOn_ ? "on" : "off"));
}

// Box and coin become children of the stage rather than of this screen, so pictures rendered from
// the screen leave them out.
void WidgetShowcase::greet() {
    auto top = stage();
    if (!top) return;
    top->addChild(std::make_shared<MessageBox>(TextJoins::dailyBonusMessage(150)));
    auto coin = top->addChild(std::make_shared<DataBitCoinBonus>());
    coin->gotoAndPlay(2);
}

void WidgetShowcase::onSnapshotDue(display::Event&) {
    takeSnapshot();
}

void WidgetShowcase::takeSnapshot() {
    auto top = stage();
    auto thumb = getChildByNameAs<display::DisplayObjectContainer>("thumb");
    if (!top || !thumb) return;
    auto holder = thumb->getChildByNameAs<display::DisplayObjectContainer>("holderMC");
    if (!holder) return;
    auto pixels = std::make_shared<display::BitmapData>();
    // The scale turns 480 design px into a picture 100 px wide.
    display::Renderer().render(*this, *pixels, 100.0 / 480.0);
    auto loader = std::make_shared<ImageLoader>();
    loader->load(pixels);
    loader->setName("snapshot");
    holder->addChild(loader);
}

void WidgetShowcase::onTap(display::MouseEvent& e) {
    auto btn = e.currentTargetAs<display::DisplayObject>();
    auto top = stage();
    if (!btn || !top) return;
    const std::string& n = btn->name();
    // Quality names match none of the names below, so a quality tap ends after this loop.
    for (const char* q : QUALITY)
        if (n == q) top->setQuality(q);
    if (n == "switchOn" || n == "switchOff") {
        switchOn_ = n == "switchOn";
        showSwitch();
    } else if (n == "message") {
        top->addChild(std::make_shared<MessageBox>(
            "<b>Message box</b><br/><br/>Markup shows <font color=\"#FFD23F\">formatted</font>,"
            " and every tap outside OKAY is swallowed."));
    } else if (n == "bonus") {
        top->addChild(std::make_shared<DataBitCoinBonus>())->gotoAndPlay(2);
    } else if (n == "score") {
        top->addChild(std::make_shared<HighScore>(1234));
    } else if (n == "loading") {
        auto overlay = top->addChild(std::make_shared<LoadingOverlay>(0, 0));
        loading_ = overlay;
        // The overlay stays for 2000 ms; the member keeps the timer alive after this call returns.
        loadingTimer_ = std::make_shared<display::Timer>(2000, 1);
        loadingTimer_->addEventListener(display::TimerEvent::TIMER_COMPLETE, this,
                                        &WidgetShowcase::onLoadingDone);
        loadingTimer_->start();
    } else if (n == "thumb") {
        auto pic = std::make_shared<LargeGalleryPic>();
        pic->setY(198);
        if (auto holder = pic->getChildByNameAs<display::DisplayObjectContainer>("holderMC")) {
            auto pixels = std::make_shared<display::BitmapData>();
            // The frame's window is 228 x 348: the picture fits its height, centred.
            display::Renderer().render(*this, *pixels, 348.0 / 800.0);
            auto loader = std::make_shared<ImageLoader>();
            loader->load(pixels);
            // At 348 / 800 a screen 480 wide comes out about 209 px wide, which leaves about 9.5
            // px on each side.
            loader->setX((228 - pixels->width()) / 2.0);
            holder->addChild(loader);
            holder->setMouseChildren(false);
        }
        pic->closeBtn->addEventListener(display::MouseEvent::CLICK, this,
                                        &WidgetShowcase::closeLargePic);
        top->addChild(pic);
        // Kept weakly for `closeLargePic`; the stage holds the view from here on.
        largePic_ = pic;
    }
}

void WidgetShowcase::onLoadingDone(display::Event&) {
    // The overlay may be gone by the time the timer fires; the lock then yields null and nothing
    // happens.
    if (auto o = loading_.lock()) o->removeThis();
}

// The locked pointer keeps the view alive through both calls, although the click came from a
// button inside it.
void WidgetShowcase::closeLargePic(display::MouseEvent&) {
    if (auto p = largePic_.lock()) {
        DIYGCClass::properlyStopMCs(p.get());
        DIYGCClass::properlyRemoveMCs(p.get());
    }
}
