#include "platform/desktop/DesktopServices.h"

#include <malloc.h>

#include "platform/LinkAllowList.h"
#include "platform/NullServices.h"
#include "platform/Services.h"
#include "platform/desktop/DialogImagePicker.h"
#include "platform/desktop/HapticVibration.h"
#include "platform/desktop/SdlSound.h"

namespace platform {

void applyMemorySettings() {
    // A fixed threshold: left to itself the allocator raises it to the size of every large
    // block let go, up to 32 MB, and from then on keeps such blocks in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void installDesktopServices() {
    applyMemorySettings();
    Services& s = services();
    s.sound = makeDesktopSound();
    s.imagePicker = makeDesktopImagePicker();
    s.links = makeDesktopLinkOpener();
    s.ads = std::make_shared<NullAdService>();
    s.social = std::make_shared<NullSocialService>();
    s.vibration = std::make_shared<HapticVibration>();
}

}  // namespace platform
