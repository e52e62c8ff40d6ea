#pragma once
// The whole game on a headless stage, played as a player would: the root on the stage with
// the real symbols, the fake clock and services and a temporary preference folder, driven
// only by taps, drags and time at stage points. What to tap is found by what is drawn: a
// path names the object, its on-stage bounds give the point, and the tap counts only when
// the stage's own hit test at that point lands on the object (or a part of it), as the
// window's would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "display/Geometry.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

class KezMain;

namespace testsupport {

using headless::FakeClock;
using headless::FakeServices;
using headless::StageHarness;
using headless::TempPrefDir;

class PlayThrough {
public:
    // Monday 1 January 2024, 12:00 UTC: a day away from any midnight.
    static constexpr double DEFAULT_START = 1704110400000.0;
    static constexpr int DEFAULT_WAIT_FRAMES = 300;

    // A fresh process: the game's statics at their start, nothing saved yet.
    explicit PlayThrough(double startEpochMs = DEFAULT_START);
    ~PlayThrough();
    PlayThrough(const PlayThrough&) = delete;
    PlayThrough& operator=(const PlayThrough&) = delete;

    StageHarness& harness() { return h_; }
    FakeClock& clock() { return h_.clock(); }
    FakeServices& services() { return services_; }
    const std::filesystem::path& prefFolder() const { return prefs_.path(); }
    const std::shared_ptr<KezMain>& root() const { return root_; }

    // ---- Launch and quit ----
    // Puts a new root on the stage, as the app's start does.
    void launch();
    // Takes the root off the stage and forgets the process's state; what was saved stays.
    void quit();
    // quit() then launch().
    void relaunch();
    // The app going to the background and coming back.
    void deactivate();
    void activate();

    // ---- Time ----
    void frames(int n = 1) { h_.step(n); }
    // Plays that much time frame by frame.
    void playFor(double ms) { h_.advanceMs(ms); }
    // Skips that much time quickly: the clock jumps in steps of `stepMs` (a frame at least),
    // each ending in one frame, so a timer fires once a step at most.
    void skipTime(double ms, double stepMs = 1000);

    // ---- Finding what is drawn ----
    // An object by dotted path (see StageHarness::find), or null.
    std::shared_ptr<display::DisplayObject> find(const std::string& path) const;
    template <class T>
    std::shared_ptr<T> findAs(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // The first object of a kind that is drawn now (top-level screens have no names).
    template <class T>
    std::shared_ptr<T> shownOfKind() const {
        for (const auto& o : everything())
            if (auto t = std::dynamic_pointer_cast<T>(o); t && isShown(*t)) return t;
        return nullptr;
    }
    // A part by path below an object found otherwise.
    static std::shared_ptr<display::DisplayObject> findIn(
        const std::shared_ptr<display::DisplayObject>& from, const std::string& path) {
        return StageHarness::find(from, path);
    }
    // The object exists, is on the stage and is drawn (it and its holders visible, not
    // faded out).
    bool shown(const std::string& path) const;
    static bool isShown(const display::DisplayObject& o);
    // The on-stage bounds of the object; none when missing or drawing nothing.
    std::optional<display::Rectangle> boundsOf(const std::string& path) const;
    // The point at fractions (fx, fy) of the object's on-stage bounds.
    std::optional<display::Point> pointIn(const std::string& path, double fx = 0.5,
                                          double fy = 0.5) const;
    // The stage point of a point in the object's own space (its parts are laid out there).
    std::optional<display::Point> toStage(const std::string& path, double localX,
                                          double localY) const;
    // The path of whatever a tap at the point would reach.
    std::string pathAt(double x, double y);
    // Whether a tap at the point lands on `o` or a part of it.
    bool lands(double x, double y, const display::DisplayObject& o);

    // ---- Waiting ----
    ::testing::AssertionResult waitFor(const std::string& path,
                                       int maxFrames = DEFAULT_WAIT_FRAMES);
    ::testing::AssertionResult waitGone(const std::string& path,
                                        int maxFrames = DEFAULT_WAIT_FRAMES);
    // Until a tap at the object's centre would land on it (fades and covers gone).
    ::testing::AssertionResult waitTappable(const std::string& path,
                                            int maxFrames = DEFAULT_WAIT_FRAMES);
    ::testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what,
                                         int maxFrames = DEFAULT_WAIT_FRAMES);

    // ---- Input ----
    // Taps the object named by the path at fractions of its bounds; fails, and taps nothing,
    // when it is missing, not drawn, or the point reaches something else.
    ::testing::AssertionResult tapOn(const std::string& path, double fx = 0.5, double fy = 0.5);
    // Taps the object at a given stage point, which must reach it.
    ::testing::AssertionResult tapOnAt(const std::string& path, double x, double y);
    // Taps an object already found (for parts with no path of names from the stage).
    ::testing::AssertionResult tapOnObject(const std::shared_ptr<display::DisplayObject>& o,
                                           double fx = 0.5, double fy = 0.5);
    // Taps the middle of where the object is drawn, whatever lies on top of it there, and
    // gives the path of what took the tap ("" when the object is not drawn; nothing tapped).
    std::string tapOver(const std::string& path);
    // Taps whatever is at the point.
    void tapAt(double x, double y) { h_.tap(x, y); }
    // Press, hold and release on an object, the same checks as tapOn.
    ::testing::AssertionResult pressOn(const std::string& path, double fx = 0.5, double fy = 0.5);
    void pressAt(double x, double y) { h_.press(x, y); }
    void moveTo(double x, double y) { h_.move(x, y); }
    void releaseAt(double x, double y) { h_.release(x, y); }
    // Drags from the centre of one object to the centre of another over `moves` frames. The
    // press must land on `from`; the release point is the centre of `to` as drawn at the start.
    ::testing::AssertionResult dragOnto(const std::string& from, const std::string& to,
                                        int moves = 8);
    void dragAt(double x0, double y0, double x1, double y1, int moves = 8) {
        h_.drag(x0, y0, x1, y1, moves);
    }
    // Drags an object by an offset from its centre (fx, fy of its bounds).
    ::testing::AssertionResult dragBy(const std::string& path, double dx, double dy, int moves = 8,
                                      double fx = 0.5, double fy = 0.5);
    // The same from a given stage point, which must reach the object: for parts whose bounds
    // hold much that is not drawn where a finger would go.
    ::testing::AssertionResult dragFrom(const std::string& path, double x, double y, double dx,
                                        double dy, int moves = 8);
    // Taps an input field, as the window focuses it, and types into it.
    ::testing::AssertionResult typeInto(const std::string& path, const std::string& text);

    // ---- Whole roads ----
    // From the first launch to the pet alive on the game screen: the welcome pages, the
    // incubator opened step by step, the start card named and begun. Launches when no root is
    // on the stage yet.
    ::testing::AssertionResult playNewGame(const std::string& name = "Bolt", int incubator = 1);
    // A returning player: the game as it stands with `change` made to it (wear built up,
    // kits bought in an earlier visit) is saved, the app quits and is launched again, and the
    // intro plays through onto the game screen.
    ::testing::AssertionResult returnWith(const std::function<void()>& change);
    // The help page a screen shows the first time, closed with its CLOSE when one comes up
    // within `maxFrames`; none coming up is fine too.
    ::testing::AssertionResult closeHelp(int maxFrames = 15);
    bool helpShown() const;
    // Waits for the game screen and whatever fades cover it to settle.
    ::testing::AssertionResult settleOnGameScreen();

    // ---- Reading what is drawn ----
    // The text of a text field by path; "<none>" when there is none.
    std::string textOf(const std::string& path) const;
    // The texts of every text field drawn under the path (the whole stage for ""), in
    // tree order, empty ones left out.
    std::vector<std::string> textsUnder(const std::string& path = "") const;
    // Whether some text drawn under the path contains `part`.
    bool showsText(const std::string& part, const std::string& path = "") const;
    // The message boxes drawn now, top last, and the text of each.
    std::vector<std::shared_ptr<display::DisplayObject>> messageBoxes() const;
    std::vector<std::string> messages() const;
    // Taps OKAY on the top message box.
    ::testing::AssertionResult dismissMessage();

    // ---- Pictures ----
    // The stage as the player sees it now.
    display::BitmapData render();
    // The mean brightness (0 to 255) of what is drawn in a stage rectangle.
    double brightness(const display::Rectangle& area);
    // How much the brightness varies there (its standard deviation): near 0 where only a flat
    // plate is drawn, higher where a picture is.
    double contrast(const display::Rectangle& area);
    // With MIV_PLAYTHROUGH_SHOTS set to a folder, writes the stage there as NAME.png.
    void shot(const std::string& name);
    static bool shotsWanted();

private:
    std::vector<std::shared_ptr<display::DisplayObject>> everything() const;
    ::testing::AssertionResult aim(const std::string& path, double fx, double fy,
                                   display::Point& at);
    ::testing::AssertionResult aimObject(const std::shared_ptr<display::DisplayObject>& o,
                                         const std::string& label, double fx, double fy,
                                         display::Point& at);
    ::testing::AssertionResult aimAt(const std::string& path, double x, double y);

    TempPrefDir prefs_;
    FakeServices services_;
    StageHarness h_;
    std::shared_ptr<KezMain> root_;
};

}  // namespace testsupport
