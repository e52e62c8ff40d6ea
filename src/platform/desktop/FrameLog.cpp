/*
 * Writes a tab-separated header once the file opens, then a row for each frame; without a file
 * every call does nothing.
 */
#include "platform/desktop/FrameLog.h"

namespace platform {

FrameLog::FrameLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (file_)
        std::fputs("frame\tstart_ms\tinterval_ms\tstep_ms\tdraw_ms\tpresent_ms\tdrawn_px\n", file_);
}

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

void FrameLog::write(const FrameTimes& t) {
    if (!file_) return;
    // The first row has no earlier start, so its interval is 0; starts of 100 and 116.5 give 16.5.
    const double interval = lastStart_ < 0 ? 0 : t.startMs - lastStart_;
    lastStart_ = t.startMs;
    std::fprintf(file_, "%ld\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%ld\n", t.frame, t.startMs, interval,
                 t.stepMs, t.drawMs, t.presentMs, t.drawnPixels);
}

}  // namespace platform
