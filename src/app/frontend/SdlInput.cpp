/*
 * Translates SDL events into named keys, named axes and numbered pointers for an InputTarget.
 * Handle takes one event at a time, passes input on at once, and returns a Signal for what the
 * application must act on itself: quit, pause, resume or screenshot. Mouse and fingers share one
 * set of pointer numbers, tracked in mouseDown_ and fingers_, while paused_ keeps pause and resume
 * strictly alternating. The name functions serve both Handle and CanonicalControl, so a control
 * named in text matches what the events send.
 */
#include "app/frontend/SdlInput.hpp"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace app {

// Backspace and the system's back button share the name "Back", so one binding serves both. Other
// names come from SDL, whose string may be overwritten by the next call, so copy it if it has to
// last.
const char* SdlInput::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return "Escape";
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return "Back";
        default: return SDL_GetKeyName(key);
    }
}

SdlInput::~SdlInput() {
    // pads_ owns the controllers that Handle opened. SDL must still be running at this point.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// Returns null for a button without a name here; Handle then drops the event, and CanonicalControl
// passes over it.
const char* SdlInput::ButtonName(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Pad A";
        case SDL_CONTROLLER_BUTTON_B: return "Pad B";
        case SDL_CONTROLLER_BUTTON_X: return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Pad Guide";
        case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
        default: return nullptr;
    }
}

const char* SdlInput::AxisName(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "Pad LeftX";
        case SDL_CONTROLLER_AXIS_LEFTY: return "Pad LeftY";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "Pad RightX";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "Pad RightY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "Pad LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "Pad RT";
        default: return nullptr;
    }
}

// Rewrites a control name in any letter case to the exact spelling that Handle sends. Returns
// false and leaves the name as it was if no control matches.
bool SdlInput::CanonicalControl(std::string& name) {
    if (name.size() > 4 && strncasecmp(name.c_str(), "Pad ", 4) == 0) {
        std::string control = name;
        std::string sign;
        // A trailing sign marks one direction of an axis and also decides which table is searched.
        // "pad leftx-" is looked up as the axis "pad leftx" and becomes "Pad LeftX-", while "Pad
        // LeftX" without a sign is looked up among the buttons and refused.
        if (control.back() == '+' || control.back() == '-') {
            sign = control.substr(control.size() - 1);
            control.pop_back();
        }
        const int count =
            sign.empty() ? static_cast<int>(SDL_CONTROLLER_BUTTON_MAX) : static_cast<int>(SDL_CONTROLLER_AXIS_MAX);
        for (int i = 0; i < count; ++i) {
            const char* known = sign.empty() ? ButtonName(static_cast<SDL_GameControllerButton>(i))
                                             : AxisName(static_cast<SDL_GameControllerAxis>(i));
            if (known && strcasecmp(known, control.c_str()) == 0) {
                name = std::string(known) + sign;
                return true;
            }
        }
        return false;
    }
    // Tested before asking SDL, because "Back" is the name given by KeyName and not SDL's own.
    if (strcasecmp(name.c_str(), "Back") == 0) {
        name = "Back";
        return true;
    }
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    // Goes back through KeyName so that "backspace" comes out as "Back", the name its key events
    // carry.
    name = KeyName(key);
    return true;
}

int SdlInput::TakePointer() const {
    // The first finger is the primary pointer unless the mouse holds it.
    bool zeroTaken = mouseDown_;
    for (const Finger& f : fingers_) zeroTaken = zeroTaken || f.pointer == 0;
    if (!zeroTaken) return 0;
    // Takes the lowest free number: with fingers on 0 and 2 a new one gets 1. The loop ends
    // because fingers_ is finite.
    for (int id = 1;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == id; });
        if (!used) return id;
    }
}

// Returns -1 for a finger that is not being tracked.
int SdlInput::FingerPointer(SDL_FingerID id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return f.pointer;
    return -1;
}

SdlInput::Signal SdlInput::Handle(const SDL_Event& e, const Screen& screen, InputTarget& input) {
    // Window positions count down from the top, engine positions up from the bottom. With a height
    // of 960 and both scales 2, window point (50, 100) becomes (100, 760).
    auto fromWindow = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * screen.scaleX, screen.height - static_cast<float>(y) * screen.scaleY);
    };
    // Touch positions are fractions of the window: on a 540 by 960 screen (0.25, 0.25) becomes
    // (135, 720).
    auto fromTouch = [&](float x, float y) { return glm::vec2(x * screen.width, screen.height - y * screen.height); };

    switch (e.type) {
        case SDL_QUIT: return Signal::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return Signal::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising a window can bring both of these events; only the first reports a
                    // pause.
                    if (paused_) return Signal::None;
                    paused_ = true;
                    return Signal::Pause;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (!paused_) return Signal::None;
                    paused_ = false;
                    return Signal::Resume;
                default: return Signal::None;
            }
        // Mobile systems report the switch this way. The same flag is used as for the window
        // events, so a change that arrives by both routes is signalled once.
        case SDL_APP_WILLENTERBACKGROUND:
            if (paused_) return Signal::None;
            paused_ = true;
            return Signal::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!paused_) return Signal::None;
            paused_ = false;
            return Signal::Resume;
        case SDL_APP_TERMINATING: return Signal::Quit;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. Those are dropped, since the finger
            // events below already deliver the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Signal::None;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.Pointer(0, mouseDown_ ? PointerAction::Down : PointerAction::Up, fromWindow(e.button.x, e.button.y));
            return Signal::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Signal::None;
            // While a finger holds pointer 0 the mouse leaves it alone.
            if (std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.pointer == 0; }))
                return Signal::None;
            input.Pointer(0, PointerAction::Move, fromWindow(e.motion.x, e.motion.y));
            return Signal::None;

        case SDL_FINGERDOWN: {
            // A second press of a finger already tracked would otherwise give it two entries and
            // two pointers.
            if (FingerPointer(e.tfinger.fingerId) != -1) return Signal::None;
            int pointer = TakePointer();
            fingers_.push_back({e.tfinger.fingerId, pointer});
            input.Pointer(pointer, PointerAction::Down, fromTouch(e.tfinger.x, e.tfinger.y));
            return Signal::None;
        }
        case SDL_FINGERMOTION: {
            int pointer = FingerPointer(e.tfinger.fingerId);
            if (pointer >= 0) input.Pointer(pointer, PointerAction::Move, fromTouch(e.tfinger.x, e.tfinger.y));
            return Signal::None;
        }
        case SDL_FINGERUP: {
            int pointer = FingerPointer(e.tfinger.fingerId);
            if (pointer < 0) return Signal::None;
            // Frees the number for the next finger; it was read into pointer first because the
            // release still has to carry it.
            fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                          [&](const Finger& f) { return f.id == e.tfinger.fingerId; }),
                           fingers_.end());
            input.Pointer(pointer, PointerAction::Up, fromTouch(e.tfinger.x, e.tfinger.y));
            return Signal::None;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes the system repeat the press; only the real change is passed on.
            if (e.key.repeat) return Signal::None;
            bool down = e.type == SDL_KEYDOWN;
            input.Key(KeyName(e.key.keysym.sym), down);
            // F12 still reaches the input as a key, and asks for the screenshot on the press only.
            if (down && e.key.keysym.sym == SDLK_F12) return Signal::Screenshot;
            return Signal::None;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // Here SDL gives a device index, but on removal an instance id, which is why the
            // search below asks each open pad for its id. A pad that fails to open is not stored.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
            return Signal::None;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
            });
            if (it == pads_.end()) return Signal::None;
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            input.GamepadRemoved();
            return Signal::None;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The name does not say which pad sent it, so several pads act as one.
            if (const char* name = ButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input.Key(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return Signal::None;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = AxisName(static_cast<SDL_GameControllerAxis>(e.caxis.axis))) {
                // SDL's range runs from -32768 to 32767, so full deflection one way gives about
                // -1.00003 and is clamped to -1.
                float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                // Sticks read up as positive, as the steering and the menus expect.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) value = 0.0f - value;
                input.Axis(name, value);
            }
            return Signal::None;
        default: return Signal::None;
    }
}

}  // namespace app
