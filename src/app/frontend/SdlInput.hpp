#pragma once
#include "app/frontend/InputTarget.hpp"

#include <SDL.h>

#include <string>
#include <vector>

namespace app {

// Turns window events into the engine's raw input: the mouse and the first finger are
// pointer 0 (other fingers take the lowest free id from 1), positions become drawable
// pixels with the origin at the bottom left; Esc is "Escape", Backspace and the platform
// back button are "Back". Gamepads (SDL's game controller interface) are opened as they are
// plugged in: their buttons become keys named "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Start",
// "Pad Back", "Pad Up", ... and their sticks and triggers axes "Pad LeftX", "Pad LeftY" (up
// positive), "Pad RightX", "Pad RightY", "Pad LT", "Pad RT", from -1 to 1. Unplugging one
// tells the target. Also tells the program what the window asks of it.
class SdlInput {
public:
    enum class Signal { None, Quit, Pause, Resume, Screenshot };

    // The drawable size in pixels and the drawable pixels per window point.
    struct Screen {
        float width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
    };

    Signal Handle(const SDL_Event& event, const Screen& screen, InputTarget& input);

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    static const char* KeyName(SDL_Keycode key);
    static const char* ButtonName(SDL_GameControllerButton button);  // null for one the game has no name for
    static const char* AxisName(SDL_GameControllerAxis axis);
    // For the settings file: true when the name is a key or a gamepad control (a button, or
    // an axis with + or - after it), rewritten to the spelling the game uses ("escape" becomes
    // "Escape", "pad a" becomes "Pad A").
    static bool CanonicalControl(std::string& name);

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
    std::vector<SDL_GameController*> pads_;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace app
