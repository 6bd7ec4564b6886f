#include "app/frontend/SdlInput.hpp"

#include <algorithm>

namespace app {

const char* SdlInput::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return "Escape";
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return "Back";
        default: return SDL_GetKeyName(key);
    }
}

int SdlInput::TakePointer() const {
    // The first finger is the primary pointer unless the mouse holds it.
    bool zeroTaken = mouseDown_;
    for (const Finger& f : fingers_) zeroTaken = zeroTaken || f.pointer == 0;
    if (!zeroTaken) return 0;
    for (int id = 1;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == id; });
        if (!used) return id;
    }
}

int SdlInput::FingerPointer(SDL_FingerID id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return f.pointer;
    return -1;
}

SdlInput::Signal SdlInput::Handle(const SDL_Event& e, const Screen& screen, InputTarget& input) {
    auto fromWindow = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * screen.scaleX, screen.height - static_cast<float>(y) * screen.scaleY);
    };
    auto fromTouch = [&](float x, float y) { return glm::vec2(x * screen.width, screen.height - y * screen.height); };

    switch (e.type) {
        case SDL_QUIT: return Signal::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return Signal::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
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
            fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                          [&](const Finger& f) { return f.id == e.tfinger.fingerId; }),
                           fingers_.end());
            input.Pointer(pointer, PointerAction::Up, fromTouch(e.tfinger.x, e.tfinger.y));
            return Signal::None;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return Signal::None;
            bool down = e.type == SDL_KEYDOWN;
            input.Key(KeyName(e.key.keysym.sym), down);
            if (down && e.key.keysym.sym == SDLK_F12) return Signal::Screenshot;
            return Signal::None;
        }
        default: return Signal::None;
    }
}

}  // namespace app
