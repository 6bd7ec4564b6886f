/*
 * Plays one main voice and a fixed set of one-shot voices into a mixer bus. The play calls only
 * set up voices; Mix, called block by block, moves them on through MixVoice, which clears a voice
 * that has run out. A null clip therefore marks a voice as free, and isPlaying and PlayOneShot
 * both go by that. Pause and the pitch apply to all voices of the source, while the delay and
 * looping concern the main one alone.
 */
#include "host/audio/AudioSource.hpp"

#include "host/audio/AudioSystem.hpp"
#include "host/audio/ClipLibrary.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"

#include <algorithm>
#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(AudioSource);

namespace {

// Adds the voice into bus frames [from, to) at `step` clip frames per output frame, with
// linear interpolation; a voice that runs off its clip's end wraps when looping and falls
// silent otherwise. At the usual pitch of 1 on a whole clip frame the interpolation is the
// sample itself, so such a voice is added a straight run at a time, with the same result.
void MixVoice(Voice& v, bool loop, double step, float gain, float* bus, int from, int to) {
    const float* data = v.clip->samples().data();
    const int n = v.clip->frames();
    for (int i = from; i < to;) {
        // Position is below n at the top of each round, so a run here has at least one frame and
        // the loop moves on.
        if (step == 1.0 && v.position == std::floor(v.position)) {
            const int at = static_cast<int>(v.position);
            const int run = std::min(to - i, n - at);
            for (int k = 0; k < run; ++k) {
                const float x = data[at + k] * gain;
                bus[2 * (i + k)] += x;
                bus[2 * (i + k) + 1] += x;
            }
            i += run;
            v.position += run;
        } else if (step > 0 && v.position + step < n - 2) {
            // Frames that stay a whole clip frame clear of the end need no end checks.
            const int clear = static_cast<int>(std::floor((n - 2 - v.position) / step));
            // With n = 100, position 90.5 and step 2, clear is 3: the frames at 90.5, 92.5 and
            // 94.5 are read and position ends at 96.5, leaving the last ones to the branch below.
            // The lower bound of 1 keeps the loop moving.
            const int run = std::max(1, std::min(to - i, clear));
            double position = v.position;
            for (int k = 0; k < run; ++k) {
                const int at = static_cast<int>(position);
                const float frac = static_cast<float>(position - at);
                const float a = data[at];
                const float x = (a + (data[at + 1] - a) * frac) * gain;
                bus[2 * (i + k)] += x;
                bus[2 * (i + k) + 1] += x;
                position += step;
            }
            v.position = position;
            i += run;
        } else {
            const int at = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - at);
            const float a = data[at];
            // Past the last frame the neighbour is the clip's first frame when looping, so the
            // seam is interpolated too, or silence when not.
            const float b = at + 1 < n ? data[at + 1] : (loop ? data[0] : 0.0f);
            const float x = (a + (b - a) * frac) * gain;
            bus[2 * i] += x;
            bus[2 * i + 1] += x;
            v.position += step;
            ++i;
        }
        if (v.position >= n) {
            if (!loop) {
                // Frees the voice; the rest of the block gets nothing from it.
                v = Voice{};
                return;
            }
            // Keeps the fraction, so the loop stays in time: 100.5 in a clip of 100 frames goes on
            // at 0.5. The remainder also copes with a step longer than the clip.
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
    }
}

}  // namespace

void AudioSource::Bind(Fields& f) {
    f.Asset("Clip", "clip", Clip);
    f("Volume", Volume);
    f("Pitch", Pitch);
    f("Loop", Loop);
    f("PlayOnAwake", PlayOnAwake);
    f("Output", Output);
    f("Mute", Mute);
}

void AudioSource::OnEnable() {
    engine().Get<AudioSystem>().Register(*this);
    if (PlayOnAwake && !Clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = engine().Find<AudioSystem>()) system->Unregister(*this);
}

const AudioClip* AudioSource::clip() {
    if (Clip.empty()) return nullptr;
    // A changed Clip is looked up anew. A null result is not kept as an answer, so the next call
    // asks the library again.
    if (!resolved_ || resolvedName_ != Clip) {
        resolved_ = engine().Get<ClipLibrary>().Get(Clip);
        resolvedName_ = Clip;
    }
    return resolved_;
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!reportedInactive_) {
        reportedInactive_ = true;
        log().Warning("AudioSource on '{}': {} on a disabled or hidden source is ignored", name(), what);
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    const AudioClip* c = clip();
    paused_ = false;
    delayFrames_ = 0;
    // The old voice is cleared before the clip is checked, so Play with no usable clip ends what
    // the main voice was playing; one-shots go on. A pending clip is accepted even with no frames
    // yet, and Mix waits for it.
    main_ = Voice{};
    if (!c || (c->frames() == 0 && !c->pending())) return;
    main_.clip = c;
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    // Set after Play, which resets the delay. Half a second becomes 22050 output frames; a
    // negative time counts as none.
    if (main_.clip) delayFrames_ = std::max(0, static_cast<int>(std::lround(seconds * AudioClip::kSampleRate)));
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !c || c->frames() == 0) return;
    // The first free slot wins. With none free, the voice furthest into its clip, in clip frames,
    // gives way.
    Voice* slot = &shots_[0];
    for (Voice& v : shots_) {
        if (!v.clip) {
            slot = &v;
            break;
        }
        if (v.position > slot->position) slot = &v;
    }
    *slot = Voice{c, 0, volumeScale};
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    PlayOneShot(engine().Get<ClipLibrary>().Get(clipName), volumeScale);
}

void AudioSource::Stop() {
    main_ = Voice{};
    shots_.fill(Voice{});
    delayFrames_ = 0;
    paused_ = false;
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

// AudioSystem mixes only sources for which this is true, so a delayed or pending main voice has to
// count as playing, or its wait would never end.
bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (main_.clip) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return v.clip != nullptr; });
}

float AudioSource::time() const {
    return main_.clip ? static_cast<float>(main_.position / AudioClip::kSampleRate) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip || main_.clip->frames() == 0) return;
    const double at = std::max(0.0, static_cast<double>(seconds) * AudioClip::kSampleRate);
    // Stopping at the last frame keeps the position inside the clip, as MixVoice needs before it
    // reads a sample.
    main_.position = std::min(at, static_cast<double>(main_.clip->frames() - 1));
}

void AudioSource::Mix(float* bus, int frames) {
    if (paused_) return;
    // A negative pitch counts as 0, which holds the position instead of playing backwards.
    const double step = std::max(0.0f, Pitch);
    const float gain = Mute ? 0.0f : std::max(0.0f, Volume);
    if (main_.clip && !main_.clip->pending()) {
        // The delay may end inside a block: 700 frames take all of a 512-frame block, then the
        // voice starts at frame 188 of the next. It does not run down while the clip is pending.
        const int wait = std::min(delayFrames_, frames);
        delayFrames_ -= wait;
        if (wait < frames) MixVoice(main_, Loop, step, gain, bus, wait, frames);
    }
    for (Voice& v : shots_)
        if (v.clip) MixVoice(v, false, step, gain * v.volume, bus, 0, frames);
}

}  // namespace host
