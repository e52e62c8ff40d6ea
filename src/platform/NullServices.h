/*
 * Implements the service interfaces without doing any of their work, so callers can use them
 * through the same calls as real ones. Most methods are empty or return a fixed refusal; the sound
 * service keeps its master volume, and the image picker keeps a callback between `pick` and
 * `poll`.
 */
#pragma once
#include "platform/Services.h"

namespace platform {

// The stand-ins of each service: unsupported, silent, refusing.
class NullSoundService : public SoundService {
public:
    bool isSupported() const override { return false; }
    bool loadEffect(const std::string&) override { return false; }
    std::shared_ptr<SoundChannel> playEffect(const std::string&) override;
    std::shared_ptr<SoundChannel> playMusic(const std::string&, double, int,
                                            double volume) override;
    std::shared_ptr<SoundChannel> idleChannel() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }

private:
    // Kept although nothing sounds, so `masterVolume` reads back what was set, after clamping.
    double master_ = 1.0;
};

class NullImagePicker : public ImagePicker {
public:
    bool isSupported() const override { return false; }
    void pick(Callback done) override;
    void poll() override;
    // True from `pick` with a non-empty callback until `poll` takes it, and already false while
    // that callback runs.
    bool isPicking() const override { return static_cast<bool>(pending_); }

private:
    Callback pending_;
};

class NullLinkOpener : public LinkOpener {
public:
    LinkResult open(const std::string&) override { return LinkResult::Refused; }
};

class NullAdService : public AdService {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&, bool) override {}
    void setBannerUnitId(const std::string&) override {}
    void showBanner() override {}
    void removeBanner() override {}
};

class NullSocialService : public SocialService {
public:
    bool isSupported() const override { return false; }
    bool isNetworkSupported() const override { return false; }
    void init(const std::string&, const std::string&) override {}
    // The listener is dropped, not stored, so it is never called.
    void addListener(SocialEvent, Listener) override {}
};

class NullVibrationService : public VibrationService {
public:
    bool isSupported() const override { return false; }
    void vibrate(int) override {}
};

}  // namespace platform
