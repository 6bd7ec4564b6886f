/*
 * Turns elapsed time into sound. EndFrame works out how many frames are due and renders them in
 * blocks no larger than the mixer can take; each block gathers the playing sources into their
 * groups' buses, folds the tree into the output, then applies the listener's volume and the soft
 * clip. Render takes the same path into a caller's buffer, but leaves the owed time and the output
 * alone. Both advance the same sources.
 */
#include "host/audio/AudioSystem.hpp"

#include "host/audio/AudioListener.hpp"
#include "host/audio/AudioOutput.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/audio/ClipLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// Leaves the signal alone up to 0.8 and bends louder peaks smoothly towards 1, so a crowd of
// sounds saturates instead of cracking.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no corner at 0.8. An input of 1.0 gives
    // 0.8 + 0.2 × tanh(1), about 0.95.
    const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(engine.Get<AudioMixer>()) {
    engine.Get<ClipLibrary>();  // the audio modules come into being together, with the first of them
    sources_.reserve(256);
    listeners_.reserve(4);
    frame_.assign(2 * AudioMixer::kBlockFrames, 0.0f);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be mixed twice a block and run at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Register(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void AudioSystem::EndFrame() {
    owedFrames_ += static_cast<double>(engine_.time().unscaledDeltaTime()) * kSampleRate;
    int frames = static_cast<int>(std::floor(owedFrames_));
    // Carrying the fraction stops the sound from drifting behind the clock: frames of 0.016 s owe
    // 705.6, so 705 are mixed now and 706 the next time.
    owedFrames_ -= frames;
    while (frames > 0) {
        const int block = std::min(frames, AudioMixer::kBlockFrames);
        RenderBlock(frame_.data(), block);
        if (output_) output_->Write(frame_.data(), block);
        frames -= block;
    }
}

void AudioSystem::Render(float* out, int frames) {
    for (int done = 0; done < frames;) {
        const int block = std::min(frames - done, AudioMixer::kBlockFrames);
        RenderBlock(out + 2 * done, block);
        done += block;
    }
}

int AudioSystem::GroupOf(AudioSource& source) {
    if (source.Output.empty()) return 0;
    int group = mixer_.FindGroup(source.Output);
    if (group >= 0) return group;
    // This runs for each playing source in every block, so a name is remembered once logged; other
    // sources with the same name stay quiet.
    if (std::find(reportedGroups_.begin(), reportedGroups_.end(), source.Output) == reportedGroups_.end()) {
        reportedGroups_.push_back(source.Output);
        engine_.log().Warning("AudioSource on '{}': there is no mixer group '{}'; it plays into Master", source.name(),
                           source.Output);
    }
    return 0;
}

void AudioSystem::RenderBlock(float* out, int frames) {
    // EndBlock adds to what is in the buffer, so it has to start at zero. This is also the silence
    // a paused listener gets.
    std::fill_n(out, 2 * frames, 0.0f);
    const AudioListener* ears = listener();
    if (ears && ears->Paused) return;  // silence, and every source holds its place

    voiceLimit_.Apply(sources_);
    mixer_.BeginBlock(frames);
    for (AudioSource* s : sources_)
        if (s->isPlaying()) s->Mix(mixer_.Bus(GroupOf(*s)), frames);
    mixer_.EndBlock(out, frames);

    const float volume = ears ? std::max(0.0f, ears->Volume) : 1.0f;
    // Volume comes before the clip, so that a listener volume above 1 is bent as well and cannot
    // push the result past 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i] * volume);
}

}  // namespace host
