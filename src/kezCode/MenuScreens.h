#pragma once
// The new game before the pet exists: three pages of welcome and rules, the choice of one of
// three incubators (DURU), and the page where the player opens the chosen one step by step
// (heart, tear strip, latch, lid, bottom) around the lifeless husk of the pet. When the closing
// congratulation ends it puts the start card on the root and removes itself.
#include <memory>
#include <optional>
#include <string>

#include "display/Event.h"
#include "display/Geometry.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class Miv;
namespace display {
class Timer;
class TimerEvent;
}  // namespace display

class MenuScreens : public display::MovieClip {
public:
    static constexpr double SPARKLE_MS = 500;
    static constexpr double LATCH_X = 215, LATCH_TOP = 245, LATCH_DONE_Y = 545;
    static constexpr double LID_X = 16.4, LID_TOP = -1000, LID_BOTTOM = 40, LID_DONE_Y = -600;
    static constexpr double BOTTOM_X = 17.35, BOTTOM_TOP = 690, BOTTOM_BOTTOM = 1730;
    static constexpr double BOTTOM_DONE_Y = 1400;
    static constexpr int STRIP_DONE_FRAME = 60;
    static constexpr int CONGRATS_DONE_FRAME = 89;
    static constexpr int HEART_BEAT_A = 25, HEART_BEAT_B = 35;

    explicit MenuScreens(bool gameOver);
    ~MenuScreens() override;

    // The heartbeat clip sounds its beats through the screen.
    void playSFX(const std::string& name);

    bool gameOver;
    int currentPageNumber = 2;
    int openDuruStep = 1;
    bool areWeDragging = false;
    double startY = 0;
    std::optional<display::Rectangle> dragRect;

    std::shared_ptr<StdInvisBtn> nextBtn, duru1Btn, duru2Btn, duru3Btn, stepBtn;
    std::shared_ptr<Miv> huskMIV;

    // The pieces of page 4 the code drives, found in the artwork.
    std::shared_ptr<display::MovieClip> part(const std::string& dottedPath) const;

private:
    void pageFrame(int frame);
    void navigateMenuForward(display::MouseEvent& e);
    void checkFrameStuff();
    void duruSelect(display::MouseEvent& e);
    void gotoNextFrame(display::Event& e);
    void setupDuruFunctions();
    void addHuskMIV();
    void openUpDuru(display::MouseEvent& e);
    void unlockBottomLatch();
    void dragReleaseButton(display::MouseEvent& e);
    void stopDragOfReleaseButton(display::MouseEvent& e);
    void checkForReleaseOfReleaseButton(display::Event& e);
    void endLatch();
    void setupLidDrag();
    void dragLid(display::MouseEvent& e);
    void stopdragLid(display::MouseEvent& e);
    void modifyGlowShadowAndCheckForBound(display::Event& e);
    void endLid();
    void setupBottomDrag();
    void dragBottom(display::MouseEvent& e);
    void stopDragBottom(display::MouseEvent& e);
    void alignMivMask(display::Event& e);
    void checkForBound(display::Event& e);
    void endBottom(bool byBound);
    void addStartCard();
    void moveSparkle(display::TimerEvent& e);
    void driftBubbles(display::Event& e);
    void setText(const std::string& path, const std::string& key);
    void stopAllDrags();

    std::shared_ptr<display::Timer> sparkleTimer_;
    double sparkleFullSize_ = 0;
    bool lidPhase_ = false, bottomPhase_ = false, done_ = false;
};
