#pragma once
#include "host/audio/AudioOutput.hpp"

#include <vector>

namespace host {

// Keeps every frame written to it, for tests and offline rendering.
class RecordingOutput : public AudioOutput {
public:
    void Write(const float* interleaved, int frames) override;

    // Interleaved stereo.
    const std::vector<float>& samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size() / 2); }
    // Sum of squares of one channel (0 left, 1 right) over the frames [from, to).
    double Energy(int channel, int from, int to) const;
    void Clear() { samples_.clear(); }

private:
    std::vector<float> samples_;
};

}  // namespace host
