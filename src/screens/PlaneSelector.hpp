#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class Button;
}  // namespace host

namespace game {

// Opens and closes the hangar panel: shown, its close button works; closing plays "Close"
// and hides the panel 0.4 s later.
class PlaneSelector : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.4f;

    host::Button* CloseButton = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    // Shows the panel (the end panel's plane button).
    void ButtonOpen();
    void ButtonClose();

private:
    host::Sequence WaitAndHide();

    host::Animator* animator_ = nullptr;
    bool closing_ = false;
};

}  // namespace game
