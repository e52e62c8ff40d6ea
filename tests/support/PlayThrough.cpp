/*
 * Plays the whole game on a headless stage by finding objects, checking that a tap would reach
 * them, and then sending the tap, drag or press through the harness. The checked input steps go
 * through aimObject or aimAt, which share isShown and lands; waiting steps repeat such a check
 * once per frame. Longer roads such as playNewGame chain these steps and hand back the first
 * failure as a gtest result. The game keeps its state in statics, so those are cleared when a
 * play-through is built, when it quits and when it is destroyed. Quitting leaves the saved
 * preferences alone, which is what lets a relaunch act as a returning player.
 */
#include "support/PlayThrough.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "AllGameText.h"
#include "BaseBrain.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "PlayerInfo.h"
#include "TutorialOverlay.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"
#include "support/Shots.h"

namespace testsupport {

// The folder of a play-through's step pictures.
constexpr const char* SHOTS = "MIV_PLAYTHROUGH_SHOTS";

using display::DisplayObject;

namespace {

// These statics outlive any one PlayThrough, so without this a test would start with the pet,
// stats or sound state of the test before it. A class that gains static game state needs its reset
// added here.
void forgetProcessState() {
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    PlayerInfo::resetForTests();
    SFXController::resetForTests();
}

// The path of names, an unnamed part shown by its kind, so a failure says what took a tap.
std::string describe(const std::shared_ptr<DisplayObject>& o) {
    if (!o) return "nothing";
    std::string path;
    // Walks from the object up to the child of the stage, so each part goes in front of what is
    // gathered so far. The stage has no parent and ends the walk, which leaves the path empty for
    // the stage itself. A closeBtn in an unnamed MessageBox held by "holder" reads
    // "holder.(MessageBox).closeBtn".
    for (const DisplayObject* p = o.get(); p && p->parentRaw(); p = p->parentRaw()) {
        std::string part = p->name();
        if (part.empty()) {
            int status = 0;
            char* kind = abi::__cxa_demangle(typeid(*p).name(), nullptr, nullptr, &status);
            part = std::string("(") + (status == 0 && kind ? kind : typeid(*p).name()) + ")";
            // The demangler allocates its result with malloc, so it is released with free; on
            // failure it is null, which free accepts.
            std::free(kind);
        }
        path = path.empty() ? part : part + "." + path;
    }
    return path.empty() ? "the stage" : "\"" + path + "\"";
}

}  // namespace

// The members are built before this body runs, so the fake services and the harness are in place
// while the texts and symbols load. No root is made here: a test can still change the clock, the
// services or the saved state before launch().
PlayThrough::PlayThrough(double startEpochMs) {
    AllGameText::ensureLoaded();
    GameSymbols::library();
    forgetProcessState();
    // A road plays the same draws every run, so a failure repeats; MIV_PLAYTHROUGH_SEED tries
    // another sequence.
    const char* seed = std::getenv("MIV_PLAYTHROUGH_SEED");
    // The text is read as a decimal number, and one that does not start with digits gives the seed
    // 0.
    GameRandom::seed(seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))
                          : 20261229u);
    h_.clock().setNow(startEpochMs);
}

// The body runs while the harness is still alive, so the root can be taken off its stage. The
// members then go in reverse order: the harness, the fake services, and last the preference
// folder.
PlayThrough::~PlayThrough() {
    if (root_ && root_->parentRaw()) h_.stage().removeChild(root_);
    root_.reset();
    forgetProcessState();
}

// ---- Launch and quit ----

void PlayThrough::launch() {
    root_ = std::make_shared<KezMain>();
    h_.stage().addChild(root_);
    h_.step();
}

// Clears everything from the stage, not just the root. The statics are reset last, so whatever
// runs in the frame after the removal still sees the old record.
void PlayThrough::quit() {
    h_.stage().removeChildren();
    root_.reset();
    h_.step();
    forgetProcessState();
}

void PlayThrough::relaunch() {
    quit();
    launch();
}

void PlayThrough::deactivate() {
    h_.stage().deactivate();
    h_.step();
}

void PlayThrough::activate() {
    h_.stage().activate();
    h_.step();
}

// ---- Time ----

void PlayThrough::skipTime(double ms, double stepMs) {
    // Each step is a jump of the clock and then one frame, which takes a frame's time itself.
    const double frame = h_.stage().frameIntervalMs();
    // Written as a negated comparison so that a NaN step also falls back to one frame.
    if (!(stepMs > frame)) stepMs = frame;
    // With a 40 ms frame, 2500 ms in steps of 1000 becomes two clock jumps of 960 and one of 460,
    // each followed by a 40 ms frame. A remainder shorter than a frame is dropped: 1020 ms plays
    // 1000 and leaves out the last 20.
    while (ms >= frame) {
        const double d = ms < stepMs ? ms : stepMs;
        if (d > frame) h_.advanceClockOnly(d - frame);
        h_.step();
        ms -= d;
    }
}

// ---- Finding ----

std::shared_ptr<DisplayObject> PlayThrough::find(const std::string& path) const {
    return h_.find(path);
}

// A snapshot of the tree at this moment. It holds shared pointers, so the objects stay valid even
// if a later frame takes them off the stage.
std::vector<std::shared_ptr<DisplayObject>> PlayThrough::everything() const {
    std::vector<std::shared_ptr<DisplayObject>> all;
    display::collectTree(h_.stagePtr(), all);
    return all;
}

// One hidden or fully transparent holder hides everything below it, so the whole chain up to the
// stage is checked. An alpha of 0.01 still counts as shown, and position plays no part: an object
// outside the visible area can be shown too.
bool PlayThrough::isShown(const DisplayObject& o) {
    if (!o.onStage()) return false;
    for (const DisplayObject* p = &o; p; p = p->parentRaw())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

bool PlayThrough::shown(const std::string& path) const {
    auto o = find(path);
    return o && isShown(*o);
}

// Looks at presence on the stage and not at visibility, so a hidden object can still give bounds.
// Callers that care pair this with isShown.
std::optional<display::Rectangle> PlayThrough::boundsOf(const std::string& path) const {
    auto o = find(path);
    if (!o || !o->onStage()) return std::nullopt;
    return o->stageBounds();
}

// An object with zero width or height gives no point, since there is nothing to hit. For bounds at
// x 100 with width 40, fx 0.5 gives x 120; fractions outside 0 to 1 are not clamped and give
// points beyond the bounds.
std::optional<display::Point> PlayThrough::pointIn(const std::string& path, double fx,
                                                   double fy) const {
    auto b = boundsOf(path);
    if (!b || b->width <= 0 || b->height <= 0) return std::nullopt;
    return display::Point{b->x + b->width * fx, b->y + b->height * fy};
}

std::optional<display::Point> PlayThrough::toStage(const std::string& path, double localX,
                                                   double localY) const {
    auto o = find(path);
    if (!o || !o->onStage()) return std::nullopt;
    return o->localToGlobal({localX, localY});
}

std::string PlayThrough::pathAt(double x, double y) {
    return describe(h_.objectAt(x, y));
}

// The hit test may return a part deep inside `o`, so the walk goes from the hit object up through
// its holders. Hitting a holder of `o` does not count, nor does hitting nothing.
bool PlayThrough::lands(double x, double y, const DisplayObject& o) {
    auto hit = h_.objectAt(x, y);
    for (const DisplayObject* p = hit.get(); p; p = p->parentRaw())
        if (p == &o) return true;
    return false;
}

// ---- Waiting ----

::testing::AssertionResult PlayThrough::waitUntil(const std::function<bool()>& done,
                                                  const std::string& what, int maxFrames) {
    // The condition is checked before the first frame and again after the last one, so maxFrames
    // of 3 means up to four checks and three frames. With 0 it is checked once and no time passes.
    for (int i = 0; i <= maxFrames; ++i) {
        if (done()) return ::testing::AssertionSuccess();
        if (i < maxFrames) h_.step();
    }
    return ::testing::AssertionFailure()
           << what << " did not happen within " << maxFrames << " frames";
}

::testing::AssertionResult PlayThrough::waitFor(const std::string& path, int maxFrames) {
    return waitUntil([&] { return shown(path); }, "\"" + path + "\" being drawn", maxFrames);
}

::testing::AssertionResult PlayThrough::waitGone(const std::string& path, int maxFrames) {
    return waitUntil([&] { return !shown(path); }, "\"" + path + "\" going away", maxFrames);
}

::testing::AssertionResult PlayThrough::waitTappable(const std::string& path, int maxFrames) {
    display::Point at;
    auto r = waitUntil([&] { return static_cast<bool>(aim(path, 0.5, 0.5, at)); },
                       "\"" + path + "\" taking taps", maxFrames);
    // Aims once more just to get the reason, so a timeout says whether the object was missing,
    // hidden, empty or covered, and by what.
    if (!r) r << " (" << aim(path, 0.5, 0.5, at).message() << ")";
    return r;
}

// ---- Input ----

::testing::AssertionResult PlayThrough::aim(const std::string& path, double fx, double fy,
                                            display::Point& at) {
    return aimObject(find(path), "\"" + path + "\"", fx, fy, at);
}

::testing::AssertionResult PlayThrough::aimObject(const std::shared_ptr<DisplayObject>& o,
                                                  const std::string& label, double fx, double fy,
                                                  display::Point& at) {
    // The checks run from missing to covered, each relying on the one before, so the message names
    // the first thing that is wrong. The bounds can only be asked for once the object is known to
    // exist.
    if (!o) return ::testing::AssertionFailure() << "no " << label << " on the stage";
    if (!isShown(*o)) return ::testing::AssertionFailure() << label << " is not drawn";
    auto b = o->stageBounds();
    if (!b || b->width <= 0 || b->height <= 0)
        return ::testing::AssertionFailure() << label << " draws nothing";
    const display::Point p{b->x + b->width * fx, b->y + b->height * fy};
    if (!lands(p.x, p.y, *o))
        return ::testing::AssertionFailure() << "a tap at (" << p.x << ", " << p.y << ") on "
                                             << label << " reaches " << pathAt(p.x, p.y);
    // Written on success only; after a failure the caller's point keeps its old value and must not
    // be used.
    at = p;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayThrough::tapOnObject(const std::shared_ptr<DisplayObject>& o,
                                                    double fx, double fy) {
    display::Point at;
    // The label is built from the object's own path, and a null object needs the fallback word
    // because there is nothing to describe.
    auto r = aimObject(o, o ? describe(o) : "object", fx, fy, at);
    if (r) h_.tap(at.x, at.y);
    return r;
}

::testing::AssertionResult PlayThrough::aimAt(const std::string& path, double x, double y) {
    auto o = find(path);
    if (!o) return ::testing::AssertionFailure() << "no \"" << path << "\" on the stage";
    if (!isShown(*o)) return ::testing::AssertionFailure() << "\"" << path << "\" is not drawn";
    if (!lands(x, y, *o))
        return ::testing::AssertionFailure() << "a tap at (" << x << ", " << y << ") for \"" << path
                                             << "\" reaches " << pathAt(x, y);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayThrough::tapOnAt(const std::string& path, double x, double y) {
    auto r = aimAt(path, x, y);
    if (r) h_.tap(x, y);
    return r;
}

::testing::AssertionResult PlayThrough::dragFrom(const std::string& path, double x, double y,
                                                 double dx, double dy, int moves) {
    auto r = aimAt(path, x, y);
    if (r) h_.drag(x, y, x + dx, y + dy, moves);
    return r;
}

::testing::AssertionResult PlayThrough::tapOn(const std::string& path, double fx, double fy) {
    display::Point at;
    auto r = aim(path, fx, fy, at);
    if (r) h_.tap(at.x, at.y);
    return r;
}

// Uses no landing check on purpose of the result: the tap goes through even when something covers
// the object, and the returned path tells what that was.
std::string PlayThrough::tapOver(const std::string& path) {
    auto o = find(path);
    if (!o || !isShown(*o)) return "";
    auto p = pointIn(path);
    if (!p) return "";
    // Read before the tap, because the tap may close or move the very object that took it.
    const std::string took = pathAt(p->x, p->y);
    h_.tap(p->x, p->y);
    return took;
}

::testing::AssertionResult PlayThrough::pressOn(const std::string& path, double fx, double fy) {
    display::Point at;
    auto r = aim(path, fx, fy, at);
    if (r) h_.press(at.x, at.y);
    return r;
}

::testing::AssertionResult PlayThrough::dragOnto(const std::string& from, const std::string& to,
                                                 int moves) {
    display::Point a;
    auto r = aim(from, 0.5, 0.5, a);
    if (!r) return r;
    // Where to release is worked out before the press, and a missing target stops the step with
    // nothing pressed.
    auto b = pointIn(to);
    if (!b) return ::testing::AssertionFailure() << "no \"" << to << "\" drawn to drag onto";
    h_.drag(a.x, a.y, b->x, b->y, moves);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayThrough::dragBy(const std::string& path, double dx, double dy,
                                               int moves, double fx, double fy) {
    display::Point a;
    auto r = aim(path, fx, fy, a);
    if (r) h_.drag(a.x, a.y, a.x + dx, a.y + dy, moves);
    return r;
}

::testing::AssertionResult PlayThrough::typeInto(const std::string& path, const std::string& text) {
    auto field = findAs<display::TextField>(path);
    if (!field) return ::testing::AssertionFailure() << "no text field \"" << path << "\"";
    // Checked before the tap, so a display-only field fails with a clear reason instead of
    // silently taking text that no player could type.
    if (field->type() != display::TextFieldType::Input)
        return ::testing::AssertionFailure() << "\"" << path << "\" takes no typing";
    auto r = tapOn(path);
    if (!r) return r;
    // The text goes straight to the field object rather than through key events; the tap before it
    // makes sure that a player could have reached the field.
    field->insertText(text);
    h_.step();
    return r;
}

// ---- Whole roads ----

::testing::AssertionResult PlayThrough::playNewGame(const std::string& name, int incubator) {
// Runs one step and leaves playNewGame at the first failure, adding the step's source text so the
// log shows where the road stopped.
#define PT_STEP(expr)                         \
    do {                                      \
        auto r_ = (expr);                     \
        if (!r_) return r_ << " [" #expr "]"; \
    } while (0)
    if (!root_) launch();
    // The welcome pages, then the choice of an incubator.
    PT_STEP(waitTappable("nextBtn", 600));
    shot("newGame1Welcome");
    PT_STEP(tapOn("nextBtn"));
    // The next page has a button of the same name, so a frame passes before the wait looks for it
    // again.
    frames();
    PT_STEP(waitTappable("nextBtn"));
    shot("newGame2Rules");
    PT_STEP(tapOn("nextBtn"));
    frames();
    // Incubator 1 gives "duru1Btn"; a number without such a button makes the next wait time out.
    const std::string duru = "duru" + std::to_string(incubator) + "Btn";
    PT_STEP(waitTappable(duru));
    shot("newGame3Incubators");
    PT_STEP(tapOn(duru));
    // The incubator: the heart, the tear strip, the latch, the lid and the bottom.
    PT_STEP(waitTappable("stepBtn"));
    shot("newGame4Incubator");
    PT_STEP(tapOn("stepBtn"));
    frames();
    PT_STEP(waitTappable("stepBtn"));
    PT_STEP(tapOn("stepBtn"));
    PT_STEP(waitGone("stepBtn"));
    const std::string latch = "yourDuru.duruBottom.releaseButton";
    // The latch frees itself when the strip is through.
    PT_STEP(waitUntil(
        [&] {
            // The latch is drawn before it can be pulled, so being shown says too little. Its
            // mouse-down listener is the sign that it is ready.
            auto l = find(latch);
            return l && l->hasEventListener(display::MouseEvent::MOUSE_DOWN);
        },
        "the latch coming free"));
    shot("newGame5Latch");
    PT_STEP(dragBy(latch, 0, 200));
    frames();
    // The lid by its dome and the bottom by its base, where the incubator is drawn.
    PT_STEP(dragFrom("yourDuru.duruTop", 240, 300, 0, -340));
    frames();
    shot("newGame6LidOff");
    PT_STEP(dragFrom("yourDuru.duruBottom", 240, 620, 0, 30));
    frames(20);
    shot("newGame7Open");
    // The congratulation hands over to the start card.
    PT_STEP(waitTappable("nameField", 600));
    PT_STEP(typeInto("nameField", name));
    shot("newGame8StartCard");
    PT_STEP(waitTappable("beginBtn"));
    PT_STEP(tapOn("beginBtn"));
    PT_STEP(waitFor("gameScreen", 600));
    frames(5);
    shot("newGame9FirstHelp");
    PT_STEP(settleOnGameScreen());
#undef PT_STEP
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayThrough::returnWith(const std::function<void()>& change) {
    if (change) change();
    SaveLoadController().saveSO();
    relaunch();
    return settleOnGameScreen();
}

::testing::AssertionResult PlayThrough::settleOnGameScreen() {
    auto r = waitFor("gameScreen", 600);
    if (!r) return r;
    // A help page would cover the button bar, so it is closed before the bar is waited for. When
    // no help comes up this uses up closeHelp's whole wait.
    r = closeHelp();
    if (!r) return r;
    // The store's button stands for the whole bar: it takes taps once the fades are through.
    return waitTappable("gameScreen.holderBTNs.storeBTN", 600);
}

namespace {
// Gives the first overlay in tree order that is drawn, or null. The search goes by type, so it
// works whether or not the overlay has a name.
std::shared_ptr<DisplayObject> shownHelp(const std::shared_ptr<display::Stage>& stage) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    display::collectTree(stage, all);
    for (const auto& o : all)
        if (std::dynamic_pointer_cast<TutorialOverlay>(o) && PlayThrough::isShown(*o)) return o;
    return nullptr;
}
}  // namespace

bool PlayThrough::helpShown() const {
    return shownHelp(h_.stagePtr()) != nullptr;
}

::testing::AssertionResult PlayThrough::closeHelp(int maxFrames) {
    // Running out of frames here is the normal case of a page without help, so it counts as
    // success. With the default of 15 every such call plays 15 frames.
    if (!waitUntil([&] { return helpShown(); }, "help", maxFrames))
        return ::testing::AssertionSuccess();
    auto help = shownHelp(h_.stagePtr());
    // Looked up below this overlay and not from the stage, where another object could match the
    // path. A missing button shows up as the following wait failing.
    auto close = StageHarness::find(help, "clusterPos.buttonCluster.closeBtn");
    display::Point at;
    auto r = waitUntil([&] { return static_cast<bool>(aimObject(close, "CLOSE", 0.5, 0.5, at)); },
                       "the help page's CLOSE taking taps");
    if (!r) return r;
    r = tapOnObject(close);
    if (!r) return r;
    // `help` keeps the overlay alive after it leaves the stage, so asking it here is valid.
    return waitUntil([&] { return !help->onStage(); }, "the help page closing");
}

// ---- Reading ----

std::string PlayThrough::textOf(const std::string& path) const {
    auto tf = findAs<display::TextField>(path);
    return tf ? tf->text() : "<none>";
}

std::vector<std::string> PlayThrough::textsUnder(const std::string& path) const {
    // An empty path means the whole stage, while a path that finds nothing gives an empty list and
    // not an error.
    std::shared_ptr<DisplayObject> from =
        path.empty() ? std::static_pointer_cast<DisplayObject>(h_.stagePtr()) : find(path);
    std::vector<std::string> out;
    if (!from) return out;
    std::vector<std::shared_ptr<DisplayObject>> all;
    display::collectTree(from, all);
    for (const auto& o : all) {
        auto tf = std::dynamic_pointer_cast<display::TextField>(o);
        if (!tf || !isShown(*tf)) continue;
        const std::string t = tf->text();
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

// The part must lie within a single field; a sentence split over two fields is not found. An empty
// part matches as soon as one non-empty text is drawn.
bool PlayThrough::showsText(const std::string& part, const std::string& path) const {
    for (const auto& t : textsUnder(path))
        if (t.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::shared_ptr<DisplayObject>> PlayThrough::messageBoxes() const {
    std::vector<std::shared_ptr<DisplayObject>> all, out;
    display::collectTree(h_.stagePtr(), all);
    for (const auto& o : all)
        if (std::dynamic_pointer_cast<MessageBox>(o) && isShown(*o)) out.push_back(o);
    return out;
}

std::vector<std::string> PlayThrough::messages() const {
    std::vector<std::string> out;
    for (const auto& m : messageBoxes()) {
        auto c = m->asContainer();
        // A box without a messageText field still adds an empty string, so each text keeps the
        // same index as its box in messageBoxes().
        auto tf = c ? c->getChildByNameAs<display::TextField>("messageText") : nullptr;
        out.push_back(tf ? tf->text() : "");
    }
    return out;
}

::testing::AssertionResult PlayThrough::dismissMessage() {
    auto boxes = messageBoxes();
    if (boxes.empty()) return ::testing::AssertionFailure() << "no message box is shown";
    // Boxes come in tree order, where later ones are drawn on top, so the last is the one whose
    // button is uncovered.
    auto box = boxes.back();
    auto ok = box->asContainer() ? box->asContainer()->getChildByName("closeBtn") : nullptr;
    display::Point at;
    // The box fades in first, and takes its OKAY only then.
    auto r = waitUntil([&] { return static_cast<bool>(aimObject(ok, "OKAY", 0.5, 0.5, at)); },
                       "the message box's OKAY taking taps", 30);
    if (!r) return r << " (" << aimObject(ok, "OKAY", 0.5, 0.5, at).message() << ")";
    h_.tap(at.x, at.y);
    return waitUntil([&] { return !box->onStage(); }, "the message box closing", 5);
}

// ---- Pictures ----

bool PlayThrough::shotsWanted() {
    return shotsFolder(SHOTS) != nullptr;
}

display::BitmapData PlayThrough::render() {
    return renderStage(h_.stage());
}

namespace {
// The brightness of every pixel of a stage rectangle.
std::vector<double> lumas(const display::BitmapData& picture, const display::Rectangle& area) {
    std::vector<double> out;
    // Edges are cut to whole pixels and the far edge is left out: x 10.6 with width 5 reads
    // columns 10 to 14. An area without a whole pixel column or row gives an empty list.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            const uint32_t p = picture.getPixel32(x, y);
            // Weighted by how bright each colour looks, with the weights adding up to 1: pure
            // green gives about 149.7, pure red about 76.2 and white 255. The alpha byte is
            // ignored.
            out.push_back(0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) +
                          0.114 * (p & 0xFF));
        }
    return out;
}
}  // namespace

// Draws the stage anew on each call, so it reflects the current frame. An empty area gives 0, the
// same as a black one.
double PlayThrough::brightness(const display::Rectangle& area) {
    const auto l = lumas(render(), area);
    double sum = 0;
    for (double v : l) sum += v;
    return l.empty() ? 0 : sum / static_cast<double>(l.size());
}

double PlayThrough::contrast(const display::Rectangle& area) {
    const auto l = lumas(render(), area);
    if (l.empty()) return 0;
    double sum = 0, squares = 0;
    for (double v : l) {
        sum += v;
        squares += v * v;
    }
    const double n = static_cast<double>(l.size()), mean = sum / n;
    // The mean of the squares less the square of the mean is the variance. Half black and half
    // white gives 32512.5 - 16256.25 = 16256.25, whose root is 127.5. On a flat area rounding can
    // push the difference just below zero, and the max keeps the root from becoming NaN.
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

void PlayThrough::shot(const std::string& name) {
    shotOfStage(h_.stage(), name, SHOTS);
}

}  // namespace testsupport
