#pragma once
// What the six workshop pages share: made without arguments, set up once they are on the
// display, a HOME button that hands the workshop its home page back before the page closes, and
// a public closeThis that takes the page's tree down.
#include <memory>
#include <string>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class WorkshopPage : public display::MovieClip {
public:
    explicit WorkshopPage(const std::string& symbol);

    void init(display::Event& event);
    // The page's own set-up, run once when it reaches the display.
    virtual void setupMenu() = 0;
    // Drops the page's listeners, stops its clips and removes its tree and itself.
    virtual void closeThis();
    virtual void removeListeners();
    void closeAndBack(display::MouseEvent& click);

    std::shared_ptr<StdInvisBtn> homeBtn;

protected:
    // HOME at its fixed place, labelled from the catalogue.
    void addHomeButton();

private:
    bool started_ = false;
};
