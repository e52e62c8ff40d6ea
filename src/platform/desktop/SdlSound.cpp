/*
 * Plays effects and music through SDL_mixer, and puts a front before it that takes calls while the
 * audio device is still opening. Each sound started gets a fresh play number, noted against its
 * voice or against the music, and a channel object acts only while its own number is still the one
 * noted there. The front queues effect names, the latest track and the master volume in a state
 * guarded by one lock. The opening job then publishes the device and hands these over, after which
 * calls go straight to the device, still under that lock.
 */
#include "platform/desktop/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/IdleSoundChannel.h"
#include "platform/NullServices.h"

namespace platform {
namespace {

// Effects overlap (coins, gems): enough voices that a burst of them does not cut any short.
constexpr int VOICES = 32;

// Turns a volume into SDL_mixer's whole-number scale, whose top is 128: 0.3 gives 38.4, rounded to
// 38.
int mixVolume(double volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlSound::Mixer {
    std::filesystem::path sfxDir, musicDir;
    std::map<std::string, Mix_Chunk*> effects;  // null: missing or broken, stays silent
    std::map<std::string, Mix_Music*> tracks;
    // Which play owns each voice, and the music, so that a channel object whose sound has
    // been replaced leaves the new one alone.
    std::vector<std::uint64_t> voiceOwner = std::vector<std::uint64_t>(VOICES, 0);
    std::uint64_t musicOwner = 0;
    // Effects and music draw from the same counter. It starts at 1, so an owner of 0 matches no
    // channel.
    std::uint64_t nextPlay = 1;
    double master = 1.0;
    double musicVolume = 1.0;

    // Undoes open() in reverse: playback stops first, the sounds are freed while the device is
    // still open, and the audio subsystem goes last. Channels hold the mixer weakly, so they
    // cannot delay this.
    ~Mixer() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : effects)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [name, music] : tracks)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A failed load is stored as null too, which is why the lookup tests for the entry and not for
    // the pointer. The map keeps ownership of what is returned.
    Mix_Chunk* effect(const std::string& name) {
        auto it = effects.find(name);
        if (it != effects.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV((sfxDir / (name + ".mp3")).c_str());
        effects.emplace(name, chunk);
        return chunk;
    }

    Mix_Music* track(const std::string& name) {
        auto it = tracks.find(name);
        if (it != tracks.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS((musicDir / (name + ".mp3")).c_str());
        tracks.emplace(name, music);
        return music;
    }

    // SDL_mixer has one music volume, so the track's own and the master are multiplied: 0.5 and
    // 0.5 give 0.25, which is set as 32.
    void applyMusicVolume() { Mix_VolumeMusic(mixVolume(musicVolume * master)); }
};

namespace {

class EffectChannel : public SoundChannel {
public:
    EffectChannel(std::weak_ptr<SdlSound::Mixer> mixer, int voice, std::uint64_t play)
        : mixer_(std::move(mixer)), voice_(voice), play_(play) {}

    void setVolume(double volume) override {
        volume_ = clampVolume(volume);
        if (owns()) Mix_Volume(voice_, mixVolume(volume_));
    }
    double volume() const override { return volume_; }
    void stop() override {
        if (owns()) Mix_HaltChannel(voice_);
    }
    bool isPlaying() const override { return owns() && Mix_Playing(voice_) != 0; }

private:
    // False once the mixer is gone or a later effect has taken the voice. A voice that has merely
    // finished still counts as owned, so isPlaying() also asks SDL_mixer.
    bool owns() const {
        auto m = mixer_.lock();
        return m && m->voiceOwner[voice_] == play_;
    }
    std::weak_ptr<SdlSound::Mixer> mixer_;
    int voice_;
    std::uint64_t play_;
    double volume_ = 1.0;
};

class MusicChannel : public SoundChannel {
public:
    MusicChannel(std::weak_ptr<SdlSound::Mixer> mixer, std::uint64_t play, double volume)
        : mixer_(std::move(mixer)), play_(play), volume_(clampVolume(volume)) {}

    // The new volume is remembered even when another track has taken over, but only the current
    // owner may change what is heard.
    void setVolume(double volume) override {
        volume_ = clampVolume(volume);
        if (auto m = owner()) {
            m->musicVolume = volume_;
            m->applyMusicVolume();
        }
    }
    double volume() const override { return volume_; }
    void stop() override {
        if (owner()) Mix_HaltMusic();
    }
    bool isPlaying() const override { return owner() && Mix_PlayingMusic() != 0; }

private:
    std::shared_ptr<SdlSound::Mixer> owner() const {
        auto m = mixer_.lock();
        return m && m->musicOwner == play_ ? m : nullptr;
    }
    std::weak_ptr<SdlSound::Mixer> mixer_;
    std::uint64_t play_;
    double volume_;
};

}  // namespace

std::shared_ptr<SoundService> SdlSound::open(std::filesystem::path sfxDir,
                                             std::filesystem::path musicDir) {
    // Each failure gives back just what was started before it. Once the Mixer exists its
    // destructor does that work, so it is made only after the device has opened.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_shared<NullSoundService>();
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "No sound: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_shared<NullSoundService>();
    }
    Mix_AllocateChannels(VOICES);
    auto mixer = std::make_shared<Mixer>();
    mixer->sfxDir = std::move(sfxDir);
    mixer->musicDir = std::move(musicDir);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SdlSound>(new SdlSound(std::move(mixer)));
}

SdlSound::SdlSound(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

SdlSound::~SdlSound() = default;

bool SdlSound::loadEffect(const std::string& name) {
    return mixer_->effect(name) != nullptr;
}

std::shared_ptr<SoundChannel> SdlSound::playEffect(const std::string& name) {
    Mix_Chunk* chunk = mixer_->effect(name);
    if (!chunk) return std::make_shared<IdleSoundChannel>();
    const int voice = Mix_PlayChannel(-1, chunk, 0);
    // SDL_mixer answers -1 when every voice is busy; the effect is then dropped and no running one
    // is cut short. The upper bound keeps the index inside voiceOwner.
    if (voice < 0 || voice >= VOICES) return std::make_shared<IdleSoundChannel>();
    Mix_Volume(voice, MIX_MAX_VOLUME);  // voices are reused: no earlier play's volume
    const std::uint64_t play = mixer_->nextPlay++;
    mixer_->voiceOwner[voice] = play;
    return std::make_shared<EffectChannel>(mixer_, voice, play);
}

std::shared_ptr<SoundChannel> SdlSound::playMusic(const std::string& name, double startMs,
                                                  int loops, double volume) {
    Mix_Music* music = mixer_->track(name);
    // Returning before the halt means a track that cannot be loaded leaves the current music
    // playing.
    if (!music) return std::make_shared<IdleSoundChannel>(volume);
    Mix_HaltMusic();
    const std::uint64_t play = mixer_->nextPlay++;
    mixer_->musicOwner = play;
    mixer_->musicVolume = clampVolume(volume);
    mixer_->applyMusicVolume();
    // SDL_mixer counts plays, not repeats; a count near the largest int is endless anyway.
    const int plays = (loops < 0 || loops >= INT_MAX - 1) ? -1 : loops + 1;
    // SDL_mixer wants seconds, so 1500 becomes 1.5; a negative, infinite or NaN start plays from
    // the beginning.
    const double seconds = std::isfinite(startMs) && startMs > 0 ? startMs / 1000.0 : 0.0;
    if (Mix_FadeInMusicPos(music, plays, 0, seconds) != 0) {
        // The old music is already halted and the new one did not start, so nobody owns the music
        // now.
        mixer_->musicOwner = 0;
        return std::make_shared<IdleSoundChannel>(volume);
    }
    return std::make_shared<MusicChannel>(mixer_, play, volume);
}

std::shared_ptr<SoundChannel> SdlSound::idleChannel() {
    return std::make_shared<IdleSoundChannel>();
}

void SdlSound::setMasterVolume(double volume) {
    mixer_->master = clampVolume(volume);
    Mix_MasterVolume(mixVolume(mixer_->master));  // effects
    mixer_->applyMusicVolume();                   // the mixer leaves music out of the master
}

double SdlSound::masterVolume() const {
    return mixer_->master;
}

// What the game's threads and the opening job share, guarded by lock. The device goes from null to
// set once and never back; the queued values matter only until then.
struct OpeningSound::State {
    std::mutex lock;
    std::shared_ptr<SoundService> device;  // set once open (or the silent stand-in)
    std::vector<std::string> effectsToLoad;
    double master = 1.0;
    bool masterSet = false;
    struct Track {
        std::string name;
        double startMs = 0;
        int loops = 0;
    };
    std::optional<Track> track;  // asked for before the device opened
    // Held weakly, so a track whose channel the caller has dropped before the device opens is not
    // started.
    std::weak_ptr<SoundChannel> trackChannel;
};

namespace {

// A track asked for before the device opened: it keeps its volume and its stop, and hands them
// to the real playback when that starts.
class WaitingMusic : public SoundChannel {
public:
    WaitingMusic(std::weak_ptr<OpeningSound::State> state, double volume)
        : state_(std::move(state)), volume_(clampVolume(volume)) {}

    void setVolume(double volume) override {
        auto st = state_.lock();
        if (!st) return;
        std::lock_guard<std::mutex> g(st->lock);
        volume_ = clampVolume(volume);
        if (real_) real_->setVolume(volume_);
    }
    double volume() const override { return volume_; }
    void stop() override {
        auto st = state_.lock();
        if (!st) return;
        std::lock_guard<std::mutex> g(st->lock);
        stopped_ = true;
        if (real_) real_->stop();
        // Only the latest request may cancel the queued track; stopping a channel that was already
        // replaced must leave its successor waiting.
        if (st->trackChannel.lock().get() == this) st->track.reset();
    }
    bool isPlaying() const override {
        auto st = state_.lock();
        if (!st) return false;
        std::lock_guard<std::mutex> g(st->lock);
        if (real_) return real_->isPlaying();
        // Before the device opens, the latest track not yet stopped counts as playing, though
        // nothing is heard yet.
        return !stopped_ && st->trackChannel.lock().get() == this;
    }

    // Under the state's lock.
    void began(std::shared_ptr<SoundChannel> real) { real_ = std::move(real); }
    // Takes no lock because run() already holds it, and std::mutex cannot be locked twice by one
    // thread.
    double volumeLocked() const { return volume_; }

private:
    std::weak_ptr<OpeningSound::State> state_;
    double volume_;
    bool stopped_ = false;
    std::shared_ptr<SoundChannel> real_;
};

}  // namespace

OpeningSound::OpeningSound(Opener open)
    : open_(std::move(open)), state_(std::make_shared<State>()) {}

OpeningSound::~OpeningSound() {
    join();
}

// Waiting on an SDL thread also frees its handle, so the pointer is cleared and the mutex stops
// two callers from waiting on the same one. It does nothing if no thread was started.
void OpeningSound::join() {
    std::lock_guard<std::mutex> g(joining_);
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

namespace {

// Carries its own copy of the opener and a share of the state, so the job never reaches into the
// OpeningSound.
struct Opening {
    OpeningSound::Opener open;
    std::shared_ptr<OpeningSound::State> state;
    void run();
};

int runOpening(void* data) {
    std::unique_ptr<Opening> job(static_cast<Opening*>(data));
    job->run();
    return 0;
}

}  // namespace

// Callers must not hold the state's lock: when no thread can be made, run() takes that lock on the
// calling thread. It is const because isSupported() starts the opening too, hence the mutable
// members.
void OpeningSound::start() const {
    std::call_once(started_, [this] {
        auto job = std::make_unique<Opening>(Opening{open_, state_});
        thread_ = SDL_CreateThread(runOpening, "miv-sound-open", job.get());
        if (thread_) {
            // The thread owns the job from here and may already have deleted it, so the pointer is
            // let go without being touched.
            job.release();
        } else {
            job->run();  // no thread to be had: open it here
        }
    });
}

void Opening::run() {
    auto& st = state;
    // Opened without the lock, so the game's calls can go on queueing meanwhile.
    std::shared_ptr<SoundService> device = open ? open() : nullptr;
    if (!device) device = std::make_shared<NullSoundService>();
    std::vector<std::string> effects;
    {
        // Publishing the device and starting the queued track share one hold of the lock.
        // Otherwise a newer track could start in between and be replaced by the older one.
        std::lock_guard<std::mutex> g(st->lock);
        st->device = device;
        // Set before the track starts, so it begins at the right level, and only if asked for, so
        // the device otherwise keeps its own master.
        if (st->masterSet) device->setMasterVolume(st->master);
        if (st->track) {
            auto waiting = std::dynamic_pointer_cast<WaitingMusic>(st->trackChannel.lock());
            if (waiting) {
                waiting->began(device->playMusic(st->track->name, st->track->startMs,
                                                 st->track->loops, waiting->volumeLocked()));
            }
            st->track.reset();
        }
        effects.swap(st->effectsToLoad);
    }
    // One effect at a time, so a sound the game plays meanwhile waits for one at most.
    for (const auto& name : effects) {
        std::lock_guard<std::mutex> g(st->lock);
        device->loadEffect(name);
    }
}

void OpeningSound::waitUntilOpen() {
    start();
    join();
}

bool OpeningSound::isSupported() const {
    start();
    std::lock_guard<std::mutex> g(state_->lock);
    // Answers true while the device is still unknown, so the answer can turn false later.
    return state_->device ? state_->device->isSupported() : true;
}

bool OpeningSound::loadEffect(const std::string& name) {
    start();
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->device) return state_->device->loadEffect(name);
    state_->effectsToLoad.push_back(name);
    // False here means not loaded yet, not that the file is broken.
    return false;
}

std::shared_ptr<SoundChannel> OpeningSound::playEffect(const std::string& name) {
    start();
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->device) return state_->device->playEffect(name);
    // This play is lost and not made up later; the name is queued so that the effect is ready for
    // a later one.
    state_->effectsToLoad.push_back(name);
    return std::make_shared<IdleSoundChannel>();
}

std::shared_ptr<SoundChannel> OpeningSound::playMusic(const std::string& name, double startMs,
                                                      int loops, double volume) {
    start();
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->device) return state_->device->playMusic(name, startMs, loops, volume);
    // Only one track plays at a time: this one replaces any asked for before it.
    auto waiting = std::make_shared<WaitingMusic>(state_, volume);
    state_->track = State::Track{name, startMs, loops};
    state_->trackChannel = waiting;
    return waiting;
}

std::shared_ptr<SoundChannel> OpeningSound::idleChannel() {
    return std::make_shared<IdleSoundChannel>();
}

void OpeningSound::setMasterVolume(double volume) {
    start();
    std::lock_guard<std::mutex> g(state_->lock);
    state_->master = clampVolume(volume);
    state_->masterSet = true;
    if (state_->device) state_->device->setMasterVolume(state_->master);
}

// Reads the volume without starting the opening; before the device is there it gives the last one
// set, or 1.0.
double OpeningSound::masterVolume() const {
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->device ? state_->device->masterVolume() : state_->master;
}

std::shared_ptr<SoundService> makeDesktopSound() {
    // The paths are captured by value because the opener runs later, normally on the other thread.
    return std::make_shared<OpeningSound>([sfx = assetPath("sfx"), music = assetPath("music")] {
        return SdlSound::open(sfx, music);
    });
}

}  // namespace platform
