#pragma once
// A gem of Gem Drop: one frame per kind (1 to 5) and the highlight `gemSelect` that marks the
// selected or hinted gem, with a frame per kind too. The game gives it its cell and kind.
#include <memory>

#include "display/MovieClip.h"

class Gem : public display::MovieClip {
public:
    Gem();

    // Shows the kind on the gem and on its highlight.
    void showKind(int kind);
    std::shared_ptr<display::MovieClip> gemSelect() const;
    void setSelected(bool on);
    bool selected() const;

    int col = 0;
    int row = 0;
    int gemType = 1;
    int boardId = 0;  // the gem's id on the board the game keeps
};
