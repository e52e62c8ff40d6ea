#pragma once
// The arcade: five game-type tabs over a paged 4 x 4 grid of the owned games of the current
// type. A tile launches its game into `miniGameHolder`; the arcade hides its own controls while
// the game runs and gets them back through maximizeThis when the player leaves the game.
#include <memory>
#include <string>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class ArcadeController;

class Arcade : public display::MovieClip {
public:
    static constexpr const char* TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";
    static constexpr const char* SYMBOL = "Arcade";
    // The tab buttons' names, in strip order.
    static constexpr const char* GAME_TYPES[] = {"PUZZLE", "MEMORY", "CHALLENGE", "SKILL",
                                                 "ACTION"};

    // Places the arcade; it sets itself up once it is on the display.
    Arcade(double x, double y);

    void init(display::Event& event);
    void setupArcade();
    void addListeners();
    // The tab strip's handler; null selects "PUZZLE". The grid is rebuilt in every case.
    void setGameType(display::MouseEvent* tap);
    // Controls hidden and deaf around a running game; the game holder stays shown.
    void minimizeThis();
    void maximizeThis();
    // The close control calls it with its tap, the game screen's clean-up with null; only a tap
    // sends "toggleTopMenuIcons".
    void closeThis(display::MouseEvent* tap);
    void removeListeners();

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::shared_ptr<ArcadeController> aController;

    // The named parts of the artwork; null when missing.
    std::shared_ptr<display::MovieClip> arcadeBG() const;
    std::shared_ptr<display::DisplayObjectContainer> gamesHolder() const;
    std::shared_ptr<display::DisplayObjectContainer> miniGameHolder() const;
    std::shared_ptr<display::DisplayObject> bgPart(const std::string& name) const;

private:
    void onTab(display::MouseEvent& tap);
    void onClose(display::MouseEvent& tap);
    void onGrid(display::MouseEvent& tap);
    void onArrow(display::MouseEvent& tap);

    bool started_ = false;
};
