#pragma once
#include "host/audio/AudioClip.hpp"
#include "host/audio/SoundSynth.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One layer of a clip and the seed of its noise.
struct Layer {
    Effect effect;
    std::uint32_t seed = 1;
};

// A clip described as its layers, rendered a few layers at a time: a long clip (a piece of
// music) can be made in pieces on a worker thread, or in small slices between frames, and
// comes out the same as rendered in one go. The clip is `frames` long (layers running past
// the end are cut) and scaled down to `peak` when its loudest sample is louder.
class LayeredClip {
public:
    LayeredClip(std::string name, std::vector<Layer> layers, std::size_t frames, float peak);

    // Adds layers until at least `sampleBudget` samples were written or none is left; true
    // once every layer is in and the clip is scaled.
    bool Step(std::size_t sampleBudget);
    void RenderAll() { Step(SIZE_MAX); }
    bool done() const { return done_; }
    const std::string& name() const { return name_; }

    // The finished clip; the samples move out.
    AudioClip TakeClip();

private:
    std::string name_;
    std::vector<Layer> layers_;
    std::size_t next_ = 0;
    std::size_t frames_;
    float peak_;
    std::vector<float> samples_;
    bool done_ = false;
};

}  // namespace host
