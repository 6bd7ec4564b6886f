#pragma once

namespace host {

// Where the mixed sound goes: interleaved stereo float frames (left, right) at 44,100 Hz,
// handed over on the main thread once per frame by the AudioSystem.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Write(const float* interleaved, int frames) = 0;
};

}  // namespace host
