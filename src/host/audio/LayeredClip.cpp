/*
 * Mixes a list of layers into one sample buffer over as many Step calls as the caller likes, then
 * cuts and scales it once. Layers go in by list order whatever the budget, and scaling waits for
 * the last one, so the slicing does not affect the result. TakeClip is for after Step has returned
 * true, and only once, since it moves the samples out.
 */
#include "host/audio/LayeredClip.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

LayeredClip::LayeredClip(std::string name, std::vector<Layer> layers, std::size_t frames, float peak)
    : name_(std::move(name)), layers_(std::move(layers)), frames_(frames), peak_(peak), samples_(frames, 0.0f) {}

bool LayeredClip::Step(std::size_t sampleBudget) {
    if (done_) return true;
    std::size_t written = 0;
    while (next_ < layers_.size() && written < sampleBudget) {
        const Layer& layer = layers_[next_++];
        SoundSynth::Add(layer.effect, samples_, layer.seed);
        // Counts at least one sample per layer, so even layers of no length use up the budget. A
        // budget of 0 adds nothing.
        written += static_cast<std::size_t>(std::max(1.0f, layer.effect.Seconds * AudioClip::kSampleRate));
    }
    if (next_ < layers_.size()) return false;

    // SoundSynth::Add grows the buffer for a layer that runs past the end; this cuts that tail
    // before the peak is measured.
    samples_.resize(frames_, 0.0f);
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest > peak_)
        for (float& s : samples_) s *= peak_ / loudest;
    done_ = true;
    return true;
}

AudioClip LayeredClip::TakeClip() { return AudioClip(name_, std::move(samples_)); }

}  // namespace host
