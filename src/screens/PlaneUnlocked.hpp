#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class AudioSource;
class Button;
}  // namespace host

namespace game {

// The dialog that presents a newly won plane (the save record's PlaneCounter): it shows that
// plane's model and offers to fly it at once.
class PlaneUnlocked : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.33f;

    bool OpenWhenEnd = false;
    host::Button* CloseButton = nullptr;
    host::AudioSource* OpenAudio = nullptr;
    host::Transform* PlanesRoot = nullptr;  // child i is plane i's model

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    void ButtonUse();
    void ButtonClose();

private:
    host::Sequence WaitAndHide();

    host::Animator* animator_ = nullptr;
    bool closing_ = false;
};

}  // namespace game
