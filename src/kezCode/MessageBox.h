#pragma once
// The game's one modal message: a card with a text and OKAY over a blocker that swallows every
// tap outside OKAY. It tells nobody when it closes; callers show it and carry on.
#include <memory>
#include <string>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class MessageBox : public display::MovieClip {
public:
    // The text is markup; an empty text shows MESSAGE_TEXT.
    explicit MessageBox(const std::string& text = "");

    // OKAY: the box stops everything in it and takes itself apart.
    void removeThis(display::MouseEvent& event);

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;

private:
    static constexpr const char* MESSAGE_TEXT = "Default Message Text";
};
