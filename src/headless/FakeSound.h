#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundService.h"

namespace headless {

// A channel that plays until stopped (or until the test ends it), recording what was done.
class FakeSoundChannel : public platform::SoundChannel {
public:
    FakeSoundChannel(std::string name, bool playing, double volume);
    void setVolume(double volume) override;
    double volume() const override { return volume_; }
    void stop() override;
    bool isPlaying() const override { return playing_; }

    // The test's hand: the sound reached its end, or another track took over.
    void finish() { playing_ = false; }

    const std::string name;
    int stopCalls = 0;
    std::vector<double> volumesSet;  // every setVolume, after clamping

private:
    bool playing_;
    double volume_;
};

struct MusicStart {
    std::string name;
    double startMs;
    int loops;
    double volume;
    std::shared_ptr<FakeSoundChannel> channel;
};

// Records every effect and track played. Files are never read; `missing` names play silently.
class FakeSound : public platform::SoundService {
public:
    bool isSupported() const override { return supported; }
    bool loadEffect(const std::string& name) override;
    std::shared_ptr<platform::SoundChannel> playEffect(const std::string& name) override;
    std::shared_ptr<platform::SoundChannel> playMusic(const std::string& name, double startMs,
                                                      int loops, double volume) override;
    std::shared_ptr<platform::SoundChannel> idleChannel() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }

    // The music channel currently playing, or null.
    std::shared_ptr<FakeSoundChannel> playingMusic() const;
    int playingMusicCount() const;

    bool supported = true;
    std::vector<std::string> missing;  // names that behave as missing files

    std::vector<std::string> loads;    // every loadEffect call, in order
    std::vector<std::string> effects;  // every effect played, in order
    std::vector<std::shared_ptr<FakeSoundChannel>> effectChannels;
    std::vector<MusicStart> music;  // every track started, in order
    std::vector<std::shared_ptr<platform::SoundChannel>> idleChannels;
    std::vector<double> masterVolumes;

private:
    bool isMissing(const std::string& name) const;
    double master_ = 1.0;
};

}  // namespace headless
