#pragma once
#include "host/audio/AudioClip.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One synthesised layer: a wave gliding from StartHz to EndHz (exponentially), faded in
// over Attack seconds and then decaying as (1 - t)^Decay over its length (Decay 0 holds the
// level), with an optional share of white noise, vibrato and a one-pole low-pass.
struct Effect {
    Wave Shape = Wave::Sine;
    float StartHz = 440;
    float EndHz = 440;
    float Seconds = 0.1f;
    float Attack = 0.003f;
    float Decay = 1;
    float Noise = 0;         // 0 (pure wave) to 1 (pure noise)
    float LowPassHz = 0;     // 0 leaves the sound open
    float VibratoHz = 0;
    float VibratoDepth = 0;  // fraction of the frequency
    float Volume = 0.5f;     // peak level of the layer
    float Delay = 0;         // seconds of silence before the layer starts
};

// The small library of parametric sound effects: every built-in sound is one or a few
// Effect layers. Noise comes from a fixed-seed generator, so a sound is the same every run.
class SoundSynth {
public:
    // Adds the layer into `out`, growing it as needed.
    static void Add(const Effect& effect, std::vector<float>& out, std::uint32_t seed = 1);
    // Mixes the layers into one clip, scaled down if the sum would clip.
    static AudioClip Make(std::string name, std::span<const Effect> layers, std::uint32_t seed = 1);

    static AudioClip Tone(std::string name, float hz, float seconds, float amplitude);
    static AudioClip Blip(std::string name, float hz, float seconds = 0.08f);
    static AudioClip Sweep(std::string name, float fromHz, float toHz, float seconds, Wave shape = Wave::Square);
    static AudioClip NoiseBurst(std::string name, float seconds, float lowPassHz, std::uint32_t seed = 1);
    static AudioClip Click(std::string name, float hz);
    static AudioClip Hit(std::string name, float thumpHz);
    // Notes struck one after another every `step` seconds, each ringing on.
    static AudioClip Chime(std::string name, std::span<const float> notesHz, float step, float ring = 0.35f);
    static AudioClip Explosion(std::string name, float seconds, float rumbleHz, std::uint32_t seed = 1);
    static AudioClip ButtonTick(std::string name);
    // A steady tick-tock, one tick every `interval` seconds, for looping.
    static AudioClip Ticking(std::string name, float interval, int ticks);
    // A steady looping hum (laser beams, the basic gun's rattle): whole cycles only.
    static AudioClip Hum(std::string name, float hz, float seconds, Wave shape, float lowPassHz);
};

}  // namespace host
