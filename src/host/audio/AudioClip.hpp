#pragma once
#include <string>
#include <vector>

namespace host {

// A sound: mono float samples in [-1, 1] at the engine's one sample rate. A clip the
// ClipLibrary is still synthesising is pending: it has no samples yet, and sources playing
// it wait at its start until it is filled in.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);

    static AudioClip Pending(std::string name);

    const std::string& name() const { return name_; }
    bool pending() const { return pending_; }
    const std::vector<float>& samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size()); }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    friend class ClipLibrary;  // fills pending clips in

    std::string name_;
    std::vector<float> samples_;
    bool pending_ = false;
};

}  // namespace host
