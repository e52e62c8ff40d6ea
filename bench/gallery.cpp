// The snapshot gallery with 0, 10 and 50 snapshots taken on a 1080 x 1920 phone (1059 x 960
// pictures): the frame that opens it, the time until every thumbnail shows, the memory it adds
// once they all show, and the large view's opening. Side by side, the way the pictures were
// shown before: every file decoded whole on the frame loop as the gallery opens. Besides, the
// capture itself: the band drawn at the phone's scale and its JPEG encoding.
// bench_gallery [repetitions]
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "appMenus/GalleryMenu.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "headless/FakeServices.h"
#include "headless/ScreenTour.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/ImageDecoder.h"
#include "platform/JpegEncoder.h"
#include "platform/MemoryUse.h"
#include "platform/PrivateStorage.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double residentMb() {
    malloc_trim(0);
    return static_cast<double>(platform::memoryInUseBytes()) / (1024.0 * 1024.0);
}

// A snapshot as the phone takes it: the game screen's band at 2.25 x, a picture with soft
// gradients and sharp edges, so that its JPEG is of a true size.
display::BitmapData phoneSnapshot() {
    headless::TourRig rig;
    rig.gameScreen();
    rig.stage().setDisplaySize(1080, 1920);
    display::BitmapData picture(1059, 960, 0xffffffffu);
    display::Renderer renderer;
    display::Matrix m;
    m.a = m.d = rig.stage().displayScale();
    m.tx = rig.stage().displayOffsetX() - 11;
    m.ty = rig.stage().displayOffsetY() - 1920 / 4.0;
    renderer.drawObject(rig.stage(), picture, m);
    return picture;
}

struct Figures {
    std::vector<double> openMs, allShownMs, addedMb, pixelsMb, largeMs, oldOpenMs, oldAddedMb;
};

// The bytes of the pictures shown under an object.
double pictureMb(const display::DisplayObject& o) {
    double bytes = 0;
    if (const auto* b = dynamic_cast<const display::Bitmap*>(&o); b && b->bitmapData())
        bytes += 4.0 * b->bitmapData()->width() * b->bitmapData()->height();
    if (const auto* c = o.asContainer())
        for (int i = 0; i < c->numChildren(); ++i) bytes += pictureMb(*c->getChildAt(i)) * 1048576;
    return bytes / 1048576;
}

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    // Made on a stage of its own first: its rig's folder is gone once it is made.
    const display::BitmapData snapshot = phoneSnapshot();
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;

    std::vector<double> encodeMs;
    std::vector<uint8_t> jpeg;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = Clock::now();
        jpeg = platform::encodeJpeg(snapshot, 100);
        encodeMs.push_back(msSince(t0));
    }
    std::printf("capture: JPEG encode of 1059 x 960 at quality 100: median %.1f ms (%zu KB)\n",
                median(encodeMs), jpeg.size() / 1024);

    headless::StageHarness h;
    h.stage().setDisplaySize(1080, 1920);
    auto holder = h.stage().addChild(std::make_shared<display::Sprite>());
    platform::PrivateStorage storage;
    int written = 0;
    std::printf("gallery at 1080 x 1920, median of %d:\n", reps);
    std::printf("%10s %10s %12s %10s %10s %10s | %12s %10s\n", "snapshots", "open ms",
                "all shown ms", "adds MB", "pixels MB", "large ms", "before: open", "adds MB");
    for (int n : {0, 10, 50}) {
        for (; written < n; ++written)
            storage.writeFile(platform::PrivateStorage::CAPTURE_FOLDER,
                              platform::PrivateStorage::captureFileName(written + 1), jpeg);
        Figures f;
        for (int r = 0; r < reps; ++r) {
            // Now: the frame that opens it, then frames until every thumbnail shows.
            {
                const double before = residentMb();
                auto t0 = Clock::now();
                auto menu = holder->addChild(std::make_shared<GalleryMenu>());
                h.step();
                f.openMs.push_back(msSince(t0));
                while (menu->picturesPending()) h.step();
                f.allShownMs.push_back(msSince(t0));
                f.addedMb.push_back(residentMb() - before);
                f.pixelsMb.push_back(pictureMb(*menu));
                if (n > 0) {
                    t0 = Clock::now();
                    h.tap(160, 300);
                    h.step();
                    while (menu->picturesPending()) h.step();
                    f.largeMs.push_back(msSince(t0));
                }
                menu->closeThis(nullptr);
                h.step();
            }
            // Before: every file read and decoded whole, on the frame loop, as the gallery opens.
            {
                const double before = residentMb();
                const auto t0 = Clock::now();
                std::vector<std::shared_ptr<display::BitmapData>> kept;
                for (int i = 1; i <= n; ++i) {
                    auto bytes = storage.readFile(platform::PrivateStorage::CAPTURE_FOLDER,
                                                  platform::PrivateStorage::captureFileName(i));
                    auto image = platform::decodeImage(*bytes);
                    kept.push_back(std::make_shared<display::BitmapData>(std::move(image.bitmap)));
                }
                f.oldOpenMs.push_back(msSince(t0));
                f.oldAddedMb.push_back(residentMb() - before);
            }
        }
        std::printf("%10d %10.2f %12.1f %10.1f %10.1f %10.1f | %12.1f %10.1f\n", n,
                    median(f.openMs), median(f.allShownMs), median(f.addedMb), median(f.pixelsMb),
                    median(f.largeMs), median(f.oldOpenMs), median(f.oldAddedMb));
    }
    return 0;
}
