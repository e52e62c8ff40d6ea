#pragma once
// The help pages of one screen, laid over it the first times the player opens it: pages turned
// by a tap, with CLOSE and DON'T SHOW THIS AGAIN in a cluster that each page moves to the
// corner where it hides nothing. Each page names what it explains: those objects show through
// the dimming undimmed, and the page's card keeps clear of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Event.h"
#include "display/Geometry.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "reuse/StdInvisBtn.h"

class TutorialOverlay : public display::MovieClip {
public:
    // Whether the screen's help is due: help is on and the screen was not dismissed for good.
    static bool checkForTute(const std::string& screen);
    // The cluster's corner on each page of a screen's help; empty for a key without pages of
    // its own (its cluster stays where the caller put it).
    static std::vector<std::string> pageCorners(const std::string& screen);
    // What each page of a screen's help explains: per page, the objects it points at, each by
    // a path of names (the first found anywhere on the stage, the others below it). Empty for a
    // key without pages of its own.
    static std::vector<std::vector<std::string>> pageSubjects(const std::string& screen);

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
    // What the page on show explains, each with its stage rectangle as it lies now (none when
    // the screen does not show it); and where the page's card lies.
    struct Subject {
        std::string path;
        bool exists = false;  // the screen has it, shown or not
        std::optional<display::Rectangle> area;
    };
    std::vector<Subject> subjects() const;
    std::optional<display::Rectangle> cardOnStage() const;

private:
    void showPage(int page);
    // Lays the dimming round what the page explains and moves the card clear of it; again on
    // every frame, as the screen below may still be sliding in or changing.
    void fitToPage();
    void fitEachFrame(display::Event& event);
    std::weak_ptr<display::MovieClip> inner_;
    bool closed_ = false;
    std::shared_ptr<display::Shape> dim_;
    std::vector<display::Rectangle> fittedTo_;
    bool fitted_ = false;
};
