#pragma once
#include "app/frontend/InputTarget.hpp"

#include <SDL.h>

#include <vector>

namespace app {

// Turns window events into the engine's raw input: the mouse and the first finger are
// pointer 0 (other fingers take the lowest free id from 1), positions become drawable
// pixels with the origin at the bottom left; Esc is "Escape", Backspace and the platform
// back button are "Back". Also tells the program what the window asks of it.
class SdlInput {
public:
    enum class Signal { None, Quit, Pause, Resume, Screenshot };

    // The drawable size in pixels and the drawable pixels per window point.
    struct Screen {
        float width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
    };

    Signal Handle(const SDL_Event& event, const Screen& screen, InputTarget& input);

    static const char* KeyName(SDL_Keycode key);

    // Whether the window's last word was a pause; a caller that pauses the game itself (the
    // page hidden, in the web build) records it here so the window's own event repeats nothing.
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

private:
    struct Finger {
        SDL_FingerID id;
        int pointer;
    };
    int TakePointer() const;
    int FingerPointer(SDL_FingerID id) const;

    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace app
