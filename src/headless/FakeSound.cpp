/*
 * Records each request and answers with a channel whose playing flag stands in for sound. The
 * service keeps a shared hold on the channels it hands out, so a test can end one or read its
 * record later. A missing name still gets a channel, but one that is not playing.
 */
#include "headless/FakeSound.h"

#include <algorithm>

#include "platform/IdleSoundChannel.h"

namespace headless {

// The starting volume is clamped as well but does not enter volumesSet.
FakeSoundChannel::FakeSoundChannel(std::string n, bool playing, double volume)
    : name(std::move(n)), playing_(playing), volume_(platform::clampVolume(volume)) {}

void FakeSoundChannel::setVolume(double volume) {
    volume_ = platform::clampVolume(volume);
    volumesSet.push_back(volume_);
}

// Counts stops on a channel that has already ended too; finish leaves the count alone.
void FakeSoundChannel::stop() {
    ++stopCalls;
    playing_ = false;
}

// Without support, every name counts as missing.
bool FakeSound::isMissing(const std::string& name) const {
    return !supported || std::find(missing.begin(), missing.end(), name) != missing.end();
}

bool FakeSound::loadEffect(const std::string& name) {
    loads.push_back(name);
    return !isMissing(name);
}

std::shared_ptr<platform::SoundChannel> FakeSound::playEffect(const std::string& name) {
    effects.push_back(name);
    auto channel = std::make_shared<FakeSoundChannel>(name, !isMissing(name), 1.0);
    effectChannels.push_back(channel);
    return channel;
}

std::shared_ptr<platform::SoundChannel> FakeSound::playMusic(const std::string& name,
                                                             double startMs, int loops,
                                                             double volume) {
    // One track at a time, as on the device.
    for (auto& m : music) m.channel->finish();
    // Earlier tracks were ended by finish, so their stopCalls did not rise, and a missing name
    // silences them just the same.
    auto channel = std::make_shared<FakeSoundChannel>(name, !isMissing(name), volume);
    // Holds the volume at the start; later changes show only on the channel.
    music.push_back(MusicStart{name, startMs, loops, platform::clampVolume(volume), channel});
    return channel;
}

std::shared_ptr<platform::SoundChannel> FakeSound::idleChannel() {
    auto channel = std::make_shared<platform::IdleSoundChannel>();
    idleChannels.push_back(channel);
    return channel;
}

void FakeSound::setMasterVolume(double volume) {
    master_ = platform::clampVolume(volume);
    masterVolumes.push_back(master_);
}

// playMusic ends earlier tracks first, so among those it started at most one is found playing.
std::shared_ptr<FakeSoundChannel> FakeSound::playingMusic() const {
    for (const auto& m : music)
        if (m.channel->isPlaying()) return m.channel;
    return nullptr;
}

int FakeSound::playingMusicCount() const {
    return static_cast<int>(std::count_if(
        music.begin(), music.end(), [](const MusicStart& m) { return m.channel->isPlaying(); }));
}

}  // namespace headless
