#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/SoundService.h"

struct SDL_Thread;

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

// Sound whose device is opened on a thread of its own, so that no frame waits for it (opening
// one can take a tenth of a second). Until it is open, effects are silent and are loaded once it
// is; the last track asked for starts then, with the master volume set meanwhile. The thread
// starts at the first call, once the game is running; an opener that finds no device gives the
// silent stand-in, and everything stays silent.
class OpeningSound : public SoundService {
public:
    using Opener = std::function<std::shared_ptr<SoundService>()>;
    explicit OpeningSound(Opener open);
    ~OpeningSound() override;
    OpeningSound(const OpeningSound&) = delete;
    OpeningSound& operator=(const OpeningSound&) = delete;

    // Blocks until the device is open or known to be missing (tests, and the end).
    void waitUntilOpen();

    bool isSupported() const override;
    bool loadEffect(const std::string& name) override;
    std::shared_ptr<SoundChannel> playEffect(const std::string& name) override;
    std::shared_ptr<SoundChannel> playMusic(const std::string& name, double startMs, int loops,
                                            double volume) override;
    std::shared_ptr<SoundChannel> idleChannel() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override;

    struct State;  // shared with the tracks asked for before the device opened

private:
    void start() const;
    void join();
    Opener open_;
    std::shared_ptr<State> state_;
    mutable std::once_flag started_;
    // An SDL thread, which lets go of what SDL keeps for it when it ends.
    mutable SDL_Thread* thread_ = nullptr;
    std::mutex joining_;
};

// The game's sound: assets/sfx and assets/music, silent when there is no audio device.
std::shared_ptr<SoundService> makeDesktopSound();

}  // namespace platform
