#pragma once
// A few more steps for the play-through roads: reading the drawn tree while a road is being
// written, and the common ways into the game screen's menus.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "support/PlayThrough.h"

namespace testsupport {

// The names of what is drawn under `from`, one per line and indented by depth, with each
// clip's frame and the on-stage bounds: for finding one's way when writing a road.
inline std::string drawnTree(const std::shared_ptr<display::DisplayObject>& from, int maxDepth = 4,
                             int depth = 0) {
    std::ostringstream out;
    if (!from || !PlayThrough::isShown(*from)) return "";
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << '"' << from->name() << '"';
    if (auto mc = std::dynamic_pointer_cast<display::MovieClip>(from))
        out << " f" << mc->currentFrame() << "/" << mc->totalFrames();
    if (auto b = from->stageBounds())
        out << " [" << b->x << "," << b->y << " " << b->width << "x" << b->height << "]";
    out << "\n";
    if (depth >= maxDepth) return out.str();
    if (auto c = from->asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            out << drawnTree(c->getChildAt(i), maxDepth, depth + 1);
    return out.str();
}

inline void dumpDrawn(PlayThrough& play, const std::string& path = "", int maxDepth = 4) {
    auto from = path.empty() ? std::static_pointer_cast<display::DisplayObject>(
                                   play.harness().stagePtr())
                             : play.find(path);
    std::cout << drawnTree(from, maxDepth) << std::flush;
}

}  // namespace testsupport
