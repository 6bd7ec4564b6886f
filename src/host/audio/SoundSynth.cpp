/*
 * Synthesises sound effects from layers, each a wave with a pitch glide, filter and envelope. The
 * named sounds fill in Effect values and pass them to Make, which mixes them through Add and
 * scales the sum down if it is too loud. Tone and Hum compute their samples directly instead,
 * without the envelope. Noise is drawn from a generator seeded per layer, so equal arguments give
 * equal sounds.
 */
#include "host/audio/SoundSynth.hpp"

#include "host/math/Math.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr float kRelease = 0.004f;  // every layer fades out over its last 4 ms: no clicks

// A xorshift generator. Its state must not be zero, because shifts and xors of zero stay zero;
// from any other state it does not reach zero.
struct NoiseSource {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 and subtracting 1 maps the 32-bit state onto -1 to 1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// The phase counts cycles, not radians, and only its fraction matters. Noise ignores it and
// advances the source instead.
float WaveAt(Wave shape, double phase, NoiseSource& noise) {
    double frac = phase - std::floor(phase);
    switch (shape) {
        case Wave::Sine: return static_cast<float>(std::sin(2.0 * math::Pi * frac));
        // Rises from -1 at 0 through 0 at a quarter to 1 at a half, then falls back the same way.
        case Wave::Triangle: return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
        case Wave::Square: return frac < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2.0 * frac - 1.0);
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

AudioClip Single(std::string name, const Effect& e, std::uint32_t seed = 1) {
    return SoundSynth::Make(std::move(name), std::span<const Effect>(&e, 1), seed);
}

}  // namespace

// Adds onto what is already in the buffer, so layers may overlap; the buffer only grows. Both
// pitches must be above zero for the logarithm of their ratio.
void SoundSynth::Add(const Effect& e, std::vector<float>& out, std::uint32_t seed) {
    const int rate = AudioClip::kSampleRate;
    const int start = static_cast<int>(std::lround(e.Delay * rate));
    // At least one sample, which also keeps the division by count below defined.
    const int count = std::max(1, static_cast<int>(std::lround(e.Seconds * rate)));
    if (static_cast<int>(out.size()) < start + count) out.resize(static_cast<std::size_t>(start + count), 0.0f);

    NoiseSource noise{seed ? seed : 1u};
    // The pitch moves by equal ratios in equal times: from 1400 to 350 Hz it passes 700 Hz
    // halfway. Equal pitches give exactly 0, which the steady-sine test relies on.
    const double glide = std::log(static_cast<double>(e.EndHz) / e.StartHz);
    // The share of the gap to the input that the filter closes per sample; 1 passes the input
    // through unchanged.
    const float lowPass = e.LowPassHz > 0 ? 1.0f - std::exp(-2.0f * math::Pi * e.LowPassHz / rate) : 1.0f;
    // A sine of one steady pitch (most notes of the music) turns by the same angle every
    // sample: a rotation in place of a sine per sample, put back on the exact sine of the
    // running phase every kResync samples. (The wave is the sine of the phase's fraction, and
    // math::Pi is a float: each wrap shifts it by a hair that the rotation does not see, so
    // the resyncs come often enough to keep that well under a millionth.)
    constexpr int kResync = 32;
    const bool steadySine = e.Shape == Wave::Sine && glide == 0 && !(e.VibratoHz > 0);
    const double turn = 2.0 * math::Pi * static_cast<double>(e.StartHz) / rate;
    const double turnCos = std::cos(turn), turnSin = std::sin(turn);
    double sine = 0, cosine = 1;
    double phase = 0;
    float filtered = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / count;  // 0..1 through the layer
        const float seconds = static_cast<float>(i) / rate;
        float x;
        if (steadySine) {
            // The phase moves on before the sample is taken, as in the general branch, so both
            // give the same wave. The first pass, with i at 0, sets sine and cosine from it.
            phase += static_cast<double>(e.StartHz) / rate;
            if (i % kResync == 0) {
                const double angle = 2.0 * math::Pi * (phase - std::floor(phase));
                sine = std::sin(angle);
                cosine = std::cos(angle);
            } else {
                // The angle-sum formulas for one more turn. The new sine waits in s because the
                // cosine still needs the old one.
                const double s = sine * turnCos + cosine * turnSin;
                cosine = cosine * turnCos - sine * turnSin;
                sine = s;
            }
            x = static_cast<float>(sine);
        } else {
            double hz = e.StartHz * std::exp(glide * t);
            if (e.VibratoHz > 0) hz *= 1.0 + e.VibratoDepth * std::sin(2.0 * math::Pi * e.VibratoHz * seconds);
            // Summing the phase step by step keeps the wave continuous while the pitch changes.
            phase += hz / rate;
            x = WaveAt(e.Shape, phase, noise);
        }
        // Blended in before the filter, so the low-pass dulls the added noise as well.
        if (e.Noise > 0) x = x * (1 - e.Noise) + noise.Next() * e.Noise;
        filtered += lowPass * (x - filtered);

        // With Decay 2 the level halfway through is 0.25. t stays below 1, so the base stays above
        // zero.
        float env = e.Decay > 0 ? std::pow(1.0f - t, e.Decay) : 1.0f;
        if (e.Attack > 0 && seconds < e.Attack) env *= seconds / e.Attack;
        const float left = e.Seconds - seconds;
        // With 1 ms left the level is down to a quarter. A layer shorter than 4 ms is inside this
        // fade from its first sample, so it does not reach full volume.
        if (left < kRelease) env *= std::max(0.0f, left / kRelease);
        out[static_cast<std::size_t>(start + i)] += filtered * env * e.Volume;
    }
}

AudioClip SoundSynth::Make(std::string name, std::span<const Effect> layers, std::uint32_t seed) {
    std::vector<float> samples;
    // Each layer gets its own seed, so two noise layers in one sound differ.
    for (std::size_t i = 0; i < layers.size(); ++i) Add(layers[i], samples, seed + static_cast<std::uint32_t>(i));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Only scales down: a peak of 1.2 multiplies every sample by 0.75, keeping the balance between
    // layers, while a quiet mix stays as it is.
    if (peak > 0.9f)
        for (float& s : samples) s *= 0.9f / peak;
    return AudioClip(std::move(name), std::move(samples));
}

// A bare sine with no fades and no peak limit. It loops without a jump when hz * seconds is a
// whole number, such as 440 * 0.5 = 220.
AudioClip SoundSynth::Tone(std::string name, float hz, float seconds, float amplitude) {
    const int count = static_cast<int>(std::lround(seconds * AudioClip::kSampleRate));
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * math::Pi * hz * i / AudioClip::kSampleRate));
    return AudioClip(std::move(name), std::move(samples));
}

AudioClip SoundSynth::Blip(std::string name, float hz, float seconds) {
    Effect e;
    e.StartHz = hz;
    // A slight rise in pitch: 880 Hz ends near 924.
    e.EndHz = hz * 1.05f;
    e.Seconds = seconds;
    e.Decay = 1.5f;
    return Single(std::move(name), e);
}

AudioClip SoundSynth::Sweep(std::string name, float fromHz, float toHz, float seconds, Wave shape) {
    Effect e;
    e.Shape = shape;
    e.StartHz = fromHz;
    e.EndHz = toHz;
    e.Seconds = seconds;
    e.Decay = 1.2f;
    // Softens the upper harmonics of the square and saw shapes.
    e.LowPassHz = 6000;
    e.Volume = 0.35f;
    return Single(std::move(name), e);
}

// Sets no pitch, as the noise wave does not use the phase.
AudioClip SoundSynth::NoiseBurst(std::string name, float seconds, float lowPassHz, std::uint32_t seed) {
    Effect e;
    e.Shape = Wave::Noise;
    e.Seconds = seconds;
    e.Decay = 2;
    e.LowPassHz = lowPassHz;
    e.Volume = 0.6f;
    return Single(std::move(name), e, seed);
}

AudioClip SoundSynth::Click(std::string name, float hz) {
    Effect e;
    e.Shape = Wave::Triangle;
    e.StartHz = hz;
    e.EndHz = hz * 0.7f;
    e.Seconds = 0.02f;
    // Far shorter than the default 3 ms, so the 20 ms click starts sharply.
    e.Attack = 0.0005f;
    e.Decay = 3;
    e.Volume = 0.45f;
    return Single(std::move(name), e);
}

// A falling sine with a shorter noise burst on top, both starting at once. A thump of 160 Hz drops
// to 64 Hz over 0.16 s.
AudioClip SoundSynth::Hit(std::string name, float thumpHz) {
    Effect thump;
    thump.StartHz = thumpHz;
    thump.EndHz = thumpHz * 0.4f;
    thump.Seconds = 0.16f;
    thump.Decay = 2;
    thump.Volume = 0.55f;
    Effect crack;
    crack.Shape = Wave::Noise;
    crack.Seconds = 0.07f;
    crack.Decay = 2.5f;
    crack.LowPassHz = 5000;
    crack.Volume = 0.4f;
    const Effect layers[] = {thump, crack};
    return Make(std::move(name), layers);
}

AudioClip SoundSynth::Chime(std::string name, std::span<const float> notesHz, float step, float ring) {
    std::vector<Effect> layers;
    for (std::size_t i = 0; i < notesHz.size(); ++i) {
        Effect bell;
        bell.StartHz = bell.EndHz = notesHz[i];
        bell.Seconds = ring;
        bell.Decay = 2.5f;
        bell.Volume = 0.35f;
        bell.Delay = step * static_cast<float>(i);
        // Copied after the delay is set, so both start together. Its higher Decay makes the octave
        // die away sooner than the note.
        Effect shimmer = bell;  // a quiet octave above gives the metallic ring
        shimmer.StartHz = shimmer.EndHz = notesHz[i] * 2;
        shimmer.Decay = 4;
        shimmer.Volume = 0.12f;
        layers.push_back(bell);
        layers.push_back(shimmer);
    }
    return Make(std::move(name), layers);
}

AudioClip SoundSynth::Explosion(std::string name, float seconds, float rumbleHz, std::uint32_t seed) {
    Effect blast;
    blast.Shape = Wave::Noise;
    blast.Seconds = seconds;
    blast.Attack = 0.002f;
    blast.Decay = 2.2f;
    blast.LowPassHz = 1800;
    blast.Volume = 0.8f;
    Effect rumble;
    rumble.Shape = Wave::Triangle;
    rumble.StartHz = rumbleHz;
    rumble.EndHz = rumbleHz * 0.35f;
    // The rumble ends before the blast: for a 0.9 s explosion it lasts 0.72 s. At full level the
    // two could add up to 1.5, which Make would scale down.
    rumble.Seconds = seconds * 0.8f;
    rumble.Noise = 0.3f;
    rumble.Decay = 1.6f;
    rumble.LowPassHz = 400;
    rumble.Volume = 0.7f;
    const Effect layers[] = {blast, rumble};
    return Make(std::move(name), layers, seed);
}

// A 25 ms square tick over a steady 660 Hz sine that lasts twice as long.
AudioClip SoundSynth::ButtonTick(std::string name) {
    Effect tick;
    tick.Shape = Wave::Square;
    tick.StartHz = 2200;
    tick.EndHz = 1600;
    tick.Seconds = 0.025f;
    tick.Attack = 0.0005f;
    tick.Decay = 3;
    tick.LowPassHz = 7000;
    tick.Volume = 0.3f;
    Effect body;
    body.StartHz = body.EndHz = 660;
    body.Seconds = 0.05f;
    body.Decay = 2;
    body.Volume = 0.25f;
    const Effect layers[] = {tick, body};
    return Make(std::move(name), layers);
}

AudioClip SoundSynth::Ticking(std::string name, float interval, int ticks) {
    std::vector<Effect> layers;
    for (int i = 0; i < ticks; ++i) {
        Effect tick;
        tick.Shape = Wave::Triangle;
        // An even number of ticks keeps the alternation going across the loop point; an odd number
        // would put two high ticks side by side.
        tick.StartHz = tick.EndHz = i % 2 == 0 ? 1800.0f : 1350.0f;  // tick, tock
        tick.Seconds = 0.03f;
        tick.Attack = 0.0005f;
        tick.Decay = 3;
        tick.Volume = 0.4f;
        tick.Delay = interval * static_cast<float>(i);
        layers.push_back(tick);
    }
    // The name is copied here because it is needed again for the padded clip.
    AudioClip clip = Make(name, layers);
    // Pad to whole intervals so the loop keeps an even beat.
    std::vector<float> samples = clip.samples();
    // Two ticks 0.5 s apart end at 0.53 s and are padded to 1 s, so the next round starts on the
    // beat.
    samples.resize(static_cast<std::size_t>(std::lround(interval * ticks * AudioClip::kSampleRate)), 0.0f);
    return AudioClip(std::move(name), std::move(samples));
}

AudioClip SoundSynth::Hum(std::string name, float hz, float seconds, Wave shape, float lowPassHz) {
    // Whole cycles of the wave, filtered around the loop twice so the filter's state at the
    // end matches the start: the loop point is seamless.
    const int rate = AudioClip::kSampleRate;
    const int n = std::max(1, static_cast<int>(std::lround(seconds * rate)));
    // The pitch gives way to the length: 110.4 Hz over 0.5 s is 55.2 cycles, rounded to 55, and
    // sounds at 110 Hz.
    const double cycles = std::max(1.0f, std::round(hz * seconds));
    const float a = lowPassHz > 0 ? 1.0f - std::exp(-2.0f * math::Pi * lowPassHz / rate) : 1.0f;
    NoiseSource noise{1};
    std::vector<float> raw(static_cast<std::size_t>(n));
    // The unfiltered wave is stored so that both passes filter the same samples; fresh noise in
    // the second pass would not join up at the loop point.
    for (int i = 0; i < n; ++i) raw[static_cast<std::size_t>(i)] = WaveAt(shape, cycles * i / n, noise);
    std::vector<float> samples(raw.size());
    float y = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // y carries over between the passes, and the second overwrites the first pass's
            // output, which began from a filter at rest.
            y += a * (raw[i] - y);
            samples[i] = y * 0.3f;
        }
    return AudioClip(std::move(name), std::move(samples));
}

}  // namespace host
