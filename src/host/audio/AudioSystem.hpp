#pragma once
#include "host/audio/AudioMixer.hpp"
#include "host/audio/VoiceLimit.hpp"
#include "host/core/Engine.hpp"

#include <string>
#include <vector>

namespace host {

class AudioListener;
class AudioOutput;
class AudioSource;

// Mixes every playing AudioSource through the AudioMixer into interleaved stereo at
// 44,100 Hz. Each frame, after everything else (EndFrame), it mixes the frame's worth of
// sound (the unscaled frame time × 44,100, carrying the fraction) and hands it to the
// output; without an output the mix is thrown away, but sources still advance. Everything
// runs on the main thread; a device callback reads from an AudioRingBuffer output. Peaks
// above 0.8 are bent softly towards 1. No clip sounds more than VoiceLimit::kMaxVoicesPerClip
// times at once (besides looping voices).
class AudioSystem : public EngineModule {
public:
    static constexpr int kSampleRate = 44100;

    explicit AudioSystem(Engine& engine);
    int order() const override { return 910; }
    void EndFrame() override;

    // Mixes `frames` frames into `out` (overwritten) and advances the sources by as much.
    void Render(float* out, int frames);

    // Not owned; null to discard.
    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

private:
    void RenderBlock(float* out, int frames);
    int GroupOf(AudioSource& source);

    Engine& engine_;
    AudioMixer& mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    VoiceLimit voiceLimit_;
    std::vector<std::string> reportedGroups_;  // unknown group names, logged once each
    std::vector<float> frame_;                 // one block of the frame's mix
    double owedFrames_ = 0;
    AudioOutput* output_ = nullptr;
};

}  // namespace host
