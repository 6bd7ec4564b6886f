/*
 * Runs an SDL audio device that fetches its samples through a caller's function on SDL's audio
 * thread. Open sets the function and its source before the device starts, and both must stay valid
 * until Close.
 */
#include "app/frontend/SdlAudio.hpp"

#include "host/core/Log.hpp"

#include <cstring>

namespace app {

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(Pull pull, void* source, host::Log& log) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("Audio: no sound device ({}); running silent", SDL_GetError());
        return false;
    }
    initialised_ = true;
    pull_ = pull;
    source_ = source;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes: SDL converts if the hardware differs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log.Warning("Audio: no sound device ({}); running silent", SDL_GetError());
        Close();
        return false;
    }
    // SDL opens devices paused; this starts the callback.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    // The device goes before its subsystem. The checks make repeated calls harmless.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A stereo frame is 8 bytes, so 8,192 bytes are 1,024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (audio->pull_)
        audio->pull_(audio->source_, reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

}  // namespace app
