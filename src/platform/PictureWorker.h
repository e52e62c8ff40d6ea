#pragma once
// Decodes pictures of the app's private storage on a worker thread, each at the size it is
// shown, and hands them to the game thread as they finish, so that opening a screen full of
// pictures never waits for their decoding.
#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "platform/PrivateStorage.h"

namespace platform {

class PictureWorker {
public:
    // One picture: a file of a storage folder and the pixels it is shown at. `stretch` fills
    // them exactly; otherwise the picture keeps its shape and fits whole inside.
    struct Job {
        std::string folder, file;
        int width = 0, height = 0;
        bool stretch = false;
    };
    // A finished job: its place in the list, and the picture (null when the file is missing
    // or is no picture).
    struct Done {
        std::size_t job = 0;
        std::shared_ptr<display::BitmapData> picture;
    };

    // Starts on the jobs at once, in their order.
    PictureWorker(PrivateStorage storage, std::vector<Job> jobs);
    // Stops after the picture in hand: what is not decoded by then never is.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // The jobs finished since the last call, in their order.
    std::vector<Done> takeFinished();
    // Every job is finished and taken.
    bool done() const;

    // The picture a job asks for, decoded on the calling thread.
    static std::shared_ptr<display::BitmapData> decode(const PrivateStorage& storage,
                                                       const Job& job);

private:
    struct Shared {
        std::mutex lock;
        std::vector<Done> finished;
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<Shared> shared_;
    std::size_t jobs_ = 0, taken_ = 0;
    std::future<void> work_;
};

}  // namespace platform
