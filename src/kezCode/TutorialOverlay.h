#pragma once
// The help pages of one screen, laid over it the first times the player opens it: pages turned
// by a tap, with CLOSE and DON'T SHOW THIS AGAIN in a cluster that each page moves to the
// corner where it hides nothing.
#include <memory>
#include <string>
#include <vector>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class TutorialOverlay : public display::MovieClip {
public:
    // Whether the screen's help is due: help is on and the screen was not dismissed for good.
    static bool checkForTute(const std::string& screen);
    // The cluster's corner on each page of a screen's help; empty for a key without pages of
    // its own (its cluster stays where the caller put it).
    static std::vector<std::string> pageCorners(const std::string& screen);

    TutorialOverlay();

    void helpMe(const std::string& screen, const std::string& corner);
    void positionBtnCluster(const std::string& corner);
    // CLOSE, and the end of DON'T SHOW THIS AGAIN.
    void removeThis(display::MouseEvent& event);
    void removeThis();
    void dontShowScreenAgain(display::MouseEvent& event);
    void nextPageOfTute(display::MouseEvent& event);

    std::string whatScreen;
    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::shared_ptr<StdInvisBtn> forgetBtn;

    // The page clip on show, and its page.
    std::shared_ptr<display::MovieClip> tuteInner() const;
    int currentPage() const;

private:
    void showPage(int page);
    std::weak_ptr<display::MovieClip> inner_;
    bool closed_ = false;
};
