#pragma once
// FrameLog: the loop's frame times written to a file, a line a frame, to find the frames a player
// notices (see docs/rendering.md for how to read it).
#include <cstdio>
#include <string>

#include "platform/desktop/DesktopHost.h"

namespace platform {

class FrameLog {
public:
    // Opens (and empties) the file; a file that cannot be opened logs nothing.
    explicit FrameLog(const std::string& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void write(const FrameTimes& t);

private:
    std::FILE* file_ = nullptr;
    double lastStart_ = -1;
};

}  // namespace platform
