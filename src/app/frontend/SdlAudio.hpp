#pragma once
#include <SDL.h>

#include <string>

namespace host {
class Log;
}

namespace app {

// The sound device: one SDL audio callback that pulls interleaved stereo float frames at
// 44,100 Hz from a source (the audio layer's ring buffer, which the main thread fills once
// per frame). When no device opens the game runs silent; that is logged once.
class SdlAudio {
public:
    static constexpr int kSampleRate = 44100;
    // Copies up to `frames` stereo frames into out, filling the rest with silence.
    using Pull = int (*)(void* source, float* out, int frames);

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;

    // Returns false (and logs why, once) when there is no device; the game then runs silent.
    bool Open(Pull pull, void* source, host::Log& log);
    void Close();
    bool open() const { return device_ != 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    Pull pull_ = nullptr;
    void* source_ = nullptr;
    bool initialised_ = false;
};

}  // namespace app
