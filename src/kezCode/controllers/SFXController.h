#pragma once
// Sound effects by name while sound is on, and the background music: six tracks, one playing
// at a time, looped from just past its start.
#include <string>
#include <vector>

#include "KezTypes.h"

class SFXController {
public:
    // The files of the six tracks (music/<name>.mp3), in the order of KezMain::BGMNames.
    static inline const std::vector<std::string> MUSIC_TRACKS = {
        "upTempoChillout", "mellowContemplation", "spaceAtmosphere",
        "funkyRoboticLab", "upliftingFlyby",      "melancholyKeys"};
    static constexpr double MUSIC_START_MS = 80;
    static constexpr int MUSIC_LOOPS = 2147483647;

    // Loads every effect of KezMain::SFXarray, the first time only.
    static void preLoadSFX();
    static void playSFX(const std::string& name);
    // "soundOn", "soundOff", "musicOn" or "musicOff"; anything else is ignored.
    static void updateSoundStates(const std::string& state);
    // "music" or "master"; the volume is kept within 0 to 1.
    static void setAudioVolume(const std::string& kind, kez::Number volume);
    // One track forward (+1) or back (-1), wrapping round; always leaves the music playing.
    static void changeBackgroundTrack(kez::Int step);
    // Starts the current track in place of the music channel; the one playing before is
    // stopped, so no looping channel is ever left behind. The tag is ignored.
    static void newSoundChannelPlease(const std::string& tag = "");
    // Puts a channel that plays nothing in place of the music channel (stopping any music), so
    // volume settings always have a channel to act on.
    static void useIdleChannel();

    // Forgets the loaded effects (tests).
    static void resetForTests();

private:
    static bool effectsLoaded;
};
