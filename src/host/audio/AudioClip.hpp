#pragma once
#include <string>
#include <vector>

namespace host {

// A sound: mono float samples in [-1, 1] at the engine's one sample rate.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace host
