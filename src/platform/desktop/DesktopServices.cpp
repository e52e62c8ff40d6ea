#include "platform/desktop/DesktopServices.h"

#include "platform/LinkAllowList.h"
#include "platform/NullServices.h"
#include "platform/Services.h"
#include "platform/desktop/DialogImagePicker.h"
#include "platform/desktop/HapticVibration.h"
#include "platform/desktop/SdlSound.h"

namespace platform {

void installDesktopServices() {
    Services& s = services();
    s.sound = makeDesktopSound();
    s.imagePicker = makeDesktopImagePicker();
    s.links = makeDesktopLinkOpener();
    s.ads = std::make_shared<NullAdService>();
    s.social = std::make_shared<NullSocialService>();
    s.vibration = std::make_shared<HapticVibration>();
}

}  // namespace platform
