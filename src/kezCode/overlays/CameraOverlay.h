#pragma once
// A snapshot of the pet: a caption and a three-second countdown over the play screen, then the
// middle band of the screen goes into a JPEG in the app's own storage (encoded and written on a
// worker thread, the loading overlay shown meanwhile), with a shutter and a flash. It ends by
// itself once the file is written.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "reuse/LoadingOverlay.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdInvisBtn.h"

class CameraOverlay : public display::MovieClip {
public:
    static inline const std::string TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";
    static inline const std::string SHUTTER_SFX = "170229_camera-shutter";
    static constexpr uint32_t CAPTION_COLOUR = 0xffffff;
    static constexpr uint32_t HIGHLIGHT_COLOUR = 0x003333;

    // stateInfo: care-level, mood and condition texts of the pet.
    CameraOverlay(std::vector<std::string> stateInfo, std::string name);
    ~CameraOverlay() override;

    void populateText();
    // Draws the band, encodes it and writes it under the next snapshot number.
    void savePic();

    std::string mivName;
    std::string timeForCamera;
    std::shared_ptr<StdFaderIn> cameraFlash;
    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<LoadingOverlay> loadAnim;
    std::vector<std::string> mivStateForCamera;
    int shutterCountdownRepeatForText = 3;
    int shutterCountdownRepeat = 3;
    double shutterCountdownDelay = 1000;
    std::string Ohs;
    std::shared_ptr<display::Timer> cameraTimer;

    // The name of the file the last capture wrote ("" before one); for the gallery and tests.
    const std::string& savedFileName() const { return savedFileName_; }

private:
    void configureTimers();
    void countdownLine();
    void cameraCountDown(display::TimerEvent& event);
    void takePic(display::TimerEvent& event);
    void numberForNaming();
    void waitForFileClose(display::Event& event);
    void fileClosed();
    void removeThis();
    void leftStage(display::Event& event);
    void dropTimer();

    std::string savedFileName_;
    bool closed_ = false;
    // The snapshot's file being encoded and written on a worker. A screen that goes meanwhile
    // still gets the whole file, as dropping the overlay waits for the write.
    std::future<void> writing_;
};
