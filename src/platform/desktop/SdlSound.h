#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SoundService.h"

namespace platform {

// Sound through SDL_mixer: effects from `<sfxDir>/<name>.mp3`, music from
// `<musicDir>/<name>.mp3`. Each file is read the first time it is asked for; one that is
// missing or broken is remembered as silent and not read again.
class SdlSound : public SoundService {
public:
    // Opens the audio device. Gives the silent stand-in when there is no device to open.
    static std::shared_ptr<SoundService> open(std::filesystem::path sfxDir,
                                              std::filesystem::path musicDir);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool isSupported() const override { return true; }
    bool loadEffect(const std::string& name) override;
    std::shared_ptr<SoundChannel> playEffect(const std::string& name) override;
    std::shared_ptr<SoundChannel> playMusic(const std::string& name, double startMs, int loops,
                                            double volume) override;
    std::shared_ptr<SoundChannel> idleChannel() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override;

    struct Mixer;  // shared with the channels, which outlive nothing of it

private:
    explicit SdlSound(std::shared_ptr<Mixer> mixer);
    std::shared_ptr<Mixer> mixer_;
};

// The game's sound: assets/sfx and assets/music, silent when there is no audio device.
std::shared_ptr<SoundService> makeDesktopSound();

}  // namespace platform
