#include "overlays/CameraOverlay.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "display/Renderer.h"
#include "display/Stage.h"
#include "display/TextEscape.h"
#include "display/TextField.h"
#include "platform/JpegEncoder.h"
#include "platform/PrivateStorage.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextFit.h"

namespace {
// The lines that carry the pet's name, at their size in the artwork, smaller for a long name.
constexpr double NAME_SIZE = 18, SMALLEST_NAME_SIZE = 11;

std::string coloured(const std::string& markup, uint32_t rgb) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", rgb & 0xffffffu);
    return "<font color=\"" + std::string(hex) + "\">" + markup + "</font>";
}
std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}
}  // namespace

CameraOverlay::CameraOverlay(std::vector<std::string> stateInfo, std::string name)
    : MovieClip(GameSymbols::timeline("CameraOverlay")),
      mivName(std::move(name)),
      mivStateForCamera(std::move(stateInfo)) {
    stop();
    mivStateForCamera.resize(3);
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder"))
        holder->addChild(blocker);
    else
        addChildAt(blocker, 0);
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &CameraOverlay::leftStage);
    populateText();
}

CameraOverlay::~CameraOverlay() {
    // Dropped without finishing (its screen went with it): no snapshot stays under way.
    if (!closed_) KezMain::takingPic = false;
}

void CameraOverlay::populateText() {
    timeForCamera =
        Kezmind::timeOfDeath.empty() ? Kezmind::getAgeInTimeCode() : Kezmind::timeOfDeath;
    const std::string name = display::escapeMarkup(mivName);
    if (auto tf = getChildByNameAs<display::TextField>("picTextName")) {
        tf->setHtmlText(coloured("-=[ " + name + " ]=-", CAPTION_COLOUR));
        TextFit::shrinkToFit(*tf, NAME_SIZE, SMALLEST_NAME_SIZE);
    }
    const auto kind = static_cast<size_t>(KezMain::whichMIV);
    const std::string kindName =
        kind < KezMain::baseSVTypes.size() ? KezMain::baseSVTypes[kind] : std::string();
    const std::string details =
        " Type: " + kindName + " | " + text("camera_lifeStage") + ": " + KezMain::lifeStage +
        "<br/> " + text("camera_age") + ": " + display::escapeMarkup(timeForCamera) + "<br/> " +
        text("camera_state") + ": " + display::escapeMarkup(mivStateForCamera[0]) + " | " +
        text("camera_mood") + ": " + display::escapeMarkup(mivStateForCamera[1]) + " | " +
        text("camera_condition") + ": " + display::escapeMarkup(mivStateForCamera[2]) + ".";
    if (auto tf = getChildByNameAs<display::TextField>("picTextDetails"))
        tf->setHtmlText(coloured(details, CAPTION_COLOUR));
    countdownLine();
    configureTimers();
}

void CameraOverlay::countdownLine() {
    auto tf = getChildByNameAs<display::TextField>("cameraText");
    if (!tf) return;
    tf->setHtmlText(
        coloured(text("camera_takingPick"), CAPTION_COLOUR) +
        coloured(display::escapeMarkup(mivName), HIGHLIGHT_COLOUR) + "<br/>" +
        coloured(text("camera_in"), CAPTION_COLOUR) +
        coloured(std::to_string(shutterCountdownRepeatForText) + " ", HIGHLIGHT_COLOUR) +
        coloured(text("camera_seconds"), CAPTION_COLOUR));
    TextFit::shrinkToFit(*tf, NAME_SIZE, SMALLEST_NAME_SIZE);
}

void CameraOverlay::configureTimers() {
    cameraTimer = std::make_shared<display::Timer>(shutterCountdownDelay, shutterCountdownRepeat);
    cameraTimer->addEventListener(display::TimerEvent::TIMER, this,
                                  &CameraOverlay::cameraCountDown);
    cameraTimer->addEventListener(display::TimerEvent::TIMER_COMPLETE, this,
                                  &CameraOverlay::takePic);
    cameraTimer->start();
}

void CameraOverlay::cameraCountDown(display::TimerEvent&) {
    --shutterCountdownRepeatForText;
    countdownLine();
}

void CameraOverlay::dropTimer() {
    if (!cameraTimer) return;
    cameraTimer->removeEventListener(display::TimerEvent::TIMER, this,
                                     &CameraOverlay::cameraCountDown);
    cameraTimer->removeEventListener(display::TimerEvent::TIMER_COMPLETE, this,
                                     &CameraOverlay::takePic);
    cameraTimer->stop();
    cameraTimer->reset();
    cameraTimer.reset();
}

void CameraOverlay::takePic(display::TimerEvent&) {
    dropTimer();
    savePic();
}

void CameraOverlay::savePic() {
    auto st = stage();
    if (!st) {  // the screen went during the countdown: nothing left to draw
        removeThis();
        return;
    }
    // The middle band of the display in its own pixels: the stage drawn at the display's
    // scale where the display shows it, white where the stage does not reach (the bars beside
    // it are not the game's). On 480 x 800 that is the band from (11, 200) to (470, 600).
    const int dw = st->displayWidth(), dh = st->displayHeight();
    const int w = std::max(1, dw - 21);
    const int h = std::max(1, dh / 2);
    display::BitmapData picture(w, h, 0xffffffffu);
    {
        display::Renderer renderer;
        // At the quality the display draws at, so the art's pictures are the ones on screen.
        renderer.setQuality(display::renderQualityFromName(st->quality()));
        display::Matrix shift;
        shift.a = shift.d = st->displayScale();
        shift.tx = st->displayOffsetX() - 11;
        shift.ty = st->displayOffsetY() - dh / 4.0;
        renderer.drawObject(*st, picture, shift);
    }
    const std::vector<uint8_t> jpeg = platform::encodeJpeg(picture, 100);

    numberForNaming();
    savedFileName_ = platform::PrivateStorage::captureFileName(KezMain::screenCaptureNumber);
    ++KezMain::screenCaptureNumber;

    auto holder = parent();
    cameraFlash = std::make_shared<StdFaderIn>();
    cameraFlash->setX(-14);
    cameraFlash->setY(-20);
    SFXController::playSFX(SHUTTER_SFX);
    setVisible(false);
    loadAnim = std::make_shared<LoadingOverlay>(-14, -19);
    if (holder) {
        holder->addChild(cameraFlash);
        holder->addChild(loadAnim);
    }
    // A failed write is not the player's to handle; the overlay closes all the same.
    platform::PrivateStorage storage;
    storage.writeFile(platform::PrivateStorage::CAPTURE_FOLDER, savedFileName_, jpeg);
    // The file reports its closing on the next frame, as an asynchronous write would.
    addEventListener(display::Event::ENTER_FRAME, this, &CameraOverlay::waitForFileClose);
}

void CameraOverlay::numberForNaming() {
    Ohs.clear();
    const int digits = static_cast<int>(std::to_string(KezMain::screenCaptureNumber).size());
    for (int i = digits; i < 5; ++i) Ohs += "0";
}

void CameraOverlay::waitForFileClose(display::Event&) {
    removeEventListener(display::Event::ENTER_FRAME, this, &CameraOverlay::waitForFileClose);
    fileClosed();
}

void CameraOverlay::fileClosed() {
    if (loadAnim) loadAnim->removeThis();
    removeThis();
}

void CameraOverlay::removeThis() {
    if (closed_) return;
    closed_ = true;
    dropTimer();
    removeEventListener(display::Event::REMOVED_FROM_STAGE, this, &CameraOverlay::leftStage);
    removeEventListener(display::Event::ENTER_FRAME, this, &CameraOverlay::waitForFileClose);
    // The screen brings its bottom buttons back only while it still sees the flag set.
    display::Event toggle(TOGGLE_TOP_MENU_ICONS, true);
    dispatchEvent(toggle);
    KezMain::takingPic = false;
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

void CameraOverlay::leftStage(display::Event& event) {
    // Only our own leaving counts; a screen taken away mid-countdown or mid-write ends it
    // without drawing a detached display, and the flag does not outlive it.
    if (event.target().get() != this || closed_) return;
    closed_ = true;
    dropTimer();
    removeEventListener(display::Event::ENTER_FRAME, this, &CameraOverlay::waitForFileClose);
    if (loadAnim) loadAnim->removeThis();
    KezMain::takingPic = false;
}
