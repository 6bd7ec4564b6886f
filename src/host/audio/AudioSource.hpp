#pragma once
#include "host/audio/AudioClip.hpp"
#include "host/core/Behaviour.hpp"

#include <array>
#include <string>
#include <string_view>

namespace host {

// A clip being played: where it is (in clip frames, fractional when pitched) and how loud.
struct Voice {
    const AudioClip* clip = nullptr;  // null when silent
    double position = 0;
    float volume = 1;
};

// Plays clips from the ClipLibrary into a mixer group; a clip still being synthesised holds
// the source at its start until it is ready. Pitch resamples (2 plays an octave
// up in half the time). Playback advances as the AudioSystem mixes, once per frame, on
// unscaled time. Hiding or disabling the source stops it; PlayOnAwake starts it again each
// time it becomes active.
class AudioSource : public Behaviour {
public:
    static constexpr int kMaxOneShots = 8;

    std::string Clip;           // a ClipLibrary name
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnAwake = true;
    std::string Output = "Master";  // mixer group
    bool Mute = false;          // silent, but time still runs

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays Clip from its start (restarting it if it is playing).
    void Play();
    // Plays Clip after `seconds` of silence.
    void PlayDelayed(float seconds);
    // Plays a clip over whatever else the source plays, at Volume × volumeScale. Up to
    // kMaxOneShots at once; a further one replaces the one that has played longest.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    // Playing or waiting out a delay, and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into Clip.
    float time() const;
    void SetTime(float seconds);
    // The clip Play uses (resolved from Clip), or null.
    const AudioClip* clip();

    // Adds `frames` stereo frames of this source into `bus` and moves its playback on.
    void Mix(float* bus, int frames);

private:
    bool CanPlay(const char* what);

    Voice main_;
    int delayFrames_ = 0;
    bool paused_ = false;
    std::array<Voice, kMaxOneShots> shots_{};
    const AudioClip* resolved_ = nullptr;
    std::string resolvedName_;
    bool reportedInactive_ = false;
};

}  // namespace host
