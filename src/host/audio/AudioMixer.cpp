/*
 * Mixes sound through a tree of groups, each with a volume and a cutoff held in a shared parameter
 * list. SetFloat lays an override on a parameter, while snapshots move the value beneath it over
 * time through EndFrame and Advance. For each block, BeginBlock must clear the buses before sound
 * is added; EndBlock then filters them and folds children into parents and the roots into the
 * output.
 */
#include "host/audio/AudioMixer.hpp"

#include "host/audio/AudioClip.hpp"
#include "host/math/Math.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace host {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    parameters_.reserve(32);
    groups_.reserve(16);
    // Master comes first because AddGroup refuses a parent that does not exist yet. That rule also
    // puts each parent before its children in the list, which EndBlock needs.
    AddGroup("Master", "");
    AddGroup("Music", "Master");
    AddGroup("Effects", "Master");
}

// -20 dB gives 0.1 and 0 dB gives 1; at kSilentDb or below the gain is exactly 0 rather than a
// tiny remainder.
float AudioMixer::DbToGain(float db) { return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

// --- groups -----------------------------------------------------------------------------

int AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    if (name.empty() || FindGroup(name) >= 0) {
        engine_.log().Warning("AudioMixer: cannot add group '{}': the name is empty or in use", name);
        return -1;
    }
    int parentIndex = -1;
    if (!parent.empty()) {
        parentIndex = FindGroup(parent);
        if (parentIndex < 0) {
            engine_.log().Warning("AudioMixer: cannot add group '{}': there is no parent group '{}'", name, parent);
            return -1;
        }
    }
    Group g;
    g.name = std::string(name);
    g.parent = parentIndex;
    // A group named Music gets the parameters MusicVolume and MusicCutoff, starting at 0 dB and
    // fully open.
    g.volume = AddParameter(g.name + "Volume", Unit::Decibel, 0);
    g.cutoff = AddParameter(g.name + "Cutoff", Unit::Hertz, kOpenCutoff);
    g.bus.assign(2 * kBlockFrames, 0.0f);
    groups_.push_back(std::move(g));
    return groupCount() - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Multiplies the gains up to the root: Music at -20 dB under Master at -20 dB gives 0.1 × 0.1 =
// 0.01. A group of -1 gives 1.
float AudioMixer::EffectiveGain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent)
        gain *= DbToGain(parameters_[static_cast<std::size_t>(groups_[static_cast<std::size_t>(g)].volume)].current());
    return gain;
}

float AudioMixer::Cutoff(int group) const {
    return parameters_[static_cast<std::size_t>(groups_[static_cast<std::size_t>(group)].cutoff)].current();
}

// --- parameters -------------------------------------------------------------------------

int AudioMixer::AddParameter(std::string name, Unit unit, float value) {
    Parameter p{std::move(name), unit, value};
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

int AudioMixer::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::Clamped(const Parameter& p, float value) const {
    if (p.unit == Unit::Decibel) return math::Clamp(value, kSilentDb, kMaxDb);
    return math::Clamp(value, kMinCutoff, kOpenCutoff);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    int i = FindParameter(name);
    if (i < 0) {
        engine_.log().Warning("AudioMixer: SetFloat: there is no parameter '{}'", name);
        return false;
    }
    Parameter& p = parameters_[static_cast<std::size_t>(i)];
    // The override sits beside value, which transitions keep changing underneath; ClearFloat just
    // drops the flag and leaves value where the snapshots have brought it.
    p.overridden = true;
    p.overrideValue = Clamped(p, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    int i = FindParameter(name);
    if (i < 0) return false;
    value = parameters_[static_cast<std::size_t>(i)].current();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    int i = FindParameter(name);
    if (i < 0) return false;
    parameters_[static_cast<std::size_t>(i)].overridden = false;
    return true;
}

// --- snapshots --------------------------------------------------------------------------

void AudioMixer::AddSnapshot(MixerSnapshot snapshot) {
    for (MixerSnapshot& s : snapshots_)
        if (s.Name == snapshot.Name) {
            s = std::move(snapshot);
            return;
        }
    snapshots_.push_back(std::move(snapshot));
}

const MixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const MixerSnapshot& s : snapshots_)
        if (s.Name == name) return &s;
    return nullptr;
}

void AudioMixer::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
    for (const MixerValue& v : snapshot.Values) {
        int i = FindParameter(v.Parameter);
        if (i < 0) {
            engine_.log().Warning("AudioMixer: snapshot '{}': there is no parameter '{}'", snapshot.Name, v.Parameter);
            continue;
        }
        Parameter& p = parameters_[static_cast<std::size_t>(i)];
        p.to = Clamped(p, v.Value);
        if (seconds > 0) {
            // Starts from the present value, even in the middle of another move, so a new
            // transition does not jump.
            p.from = p.value;
            p.elapsed = 0;
            p.duration = seconds;
            p.moving = true;
        } else {
            // Zero or negative seconds set the value at once, which also keeps a zero duration out
            // of the division in Advance.
            p.value = p.to;
            p.moving = false;
        }
    }
}

bool AudioMixer::TransitionTo(std::string_view name, float seconds) {
    const MixerSnapshot* s = FindSnapshot(name);
    if (!s) {
        engine_.log().Warning("AudioMixer: TransitionTo: there is no snapshot '{}'", name);
        return false;
    }
    TransitionTo(*s, seconds);
    return true;
}

void AudioMixer::Advance(float seconds) {
    for (Parameter& p : parameters_) {
        if (!p.moving) continue;
        p.elapsed += seconds;
        if (p.elapsed >= p.duration) {
            p.value = p.to;
            p.moving = false;
        } else {
            // Linear in the parameter's own unit: on the way from 0 to -20 dB over 2 s, 0.5 s
            // gives -5 dB.
            p.value = p.from + (p.to - p.from) * (p.elapsed / p.duration);
        }
    }
}

// Unscaled time lets fades go on at their normal pace when game time is slowed or stopped.
void AudioMixer::EndFrame() { Advance(engine_.time().unscaledDeltaTime()); }

// --- mixing -----------------------------------------------------------------------------

void AudioMixer::BeginBlock(int frames) {
    assert(frames <= kBlockFrames);
    for (Group& g : groups_) std::fill_n(g.bus.begin(), 2 * frames, 0.0f);
}

// Children come after their parents in the list, so walking it backwards folds every group
// into its parent before the parent itself is processed.
void AudioMixer::EndBlock(float* out, int frames) {
    assert(frames <= kBlockFrames);
    // With no frames, the open-filter branch below would index before the start of the bus.
    if (frames <= 0) return;
    for (std::size_t k = groups_.size(); k-- > 0;) {
        Group& g = groups_[k];
        float* bus = g.bus.data();
        const float cutoff = parameters_[static_cast<std::size_t>(g.cutoff)].current();
        if (cutoff < kOpenCutoff) {
            // One-pole low-pass: a cutoff of 1000 at 44100 samples a second makes a about 0.133,
            // so each sample moves the output 13% of the way to the input. lowLeft and lowRight
            // carry over between blocks, which avoids a step at the boundary.
            const float a = 1.0f - std::exp(-2.0f * math::Pi * cutoff / AudioClip::kSampleRate);
            for (int i = 0; i < frames; ++i) {
                g.lowLeft += a * (bus[2 * i] - g.lowLeft);
                g.lowRight += a * (bus[2 * i + 1] - g.lowRight);
                bus[2 * i] = g.lowLeft;
                bus[2 * i + 1] = g.lowRight;
            }
        } else {
            g.lowLeft = bus[2 * frames - 2];  // the filter picks up smoothly when it closes
            g.lowRight = bus[2 * frames - 1];
        }
        const float gain = DbToGain(parameters_[static_cast<std::size_t>(g.volume)].current());
        // Adds to the target rather than replacing it, so out must already hold silence or sound
        // to mix with. Just this group's gain is applied; the parent's follows when its own bus is
        // processed.
        float* into = g.parent >= 0 ? groups_[static_cast<std::size_t>(g.parent)].bus.data() : out;
        for (int i = 0; i < 2 * frames; ++i) into[i] += bus[i] * gain;
    }
}

}  // namespace host
