#pragma once
#include "host/audio/AudioOutput.hpp"

#include <cstdint>
#include <mutex>
#include <vector>

namespace host {

// A fixed-size queue of stereo frames between the main thread, which writes each frame's
// mix, and the sound device's callback thread, which reads it. Thread safe (one lock, held
// only to copy). When full, the oldest frames are dropped: the device hears the newest mix.
class AudioRingBuffer : public AudioOutput {
public:
    explicit AudioRingBuffer(int capacityFrames);

    void Write(const float* interleaved, int frames) override;
    // Copies up to `frames` frames into `out` and fills the rest with silence; returns the
    // number of frames that were available.
    int Read(float* out, int frames);

    int capacity() const { return capacity_; }
    int available() const;
    std::int64_t droppedFrames() const;

private:
    mutable std::mutex mutex_;
    std::vector<float> data_;
    int capacity_;
    int head_ = 0;  // oldest frame
    int size_ = 0;
    std::int64_t dropped_ = 0;
};

}  // namespace host
