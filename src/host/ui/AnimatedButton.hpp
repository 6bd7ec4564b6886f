#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {

// Gives a button a pressed feel: on press it shrinks a little (to PressedScale of its own
// scale) over Duration seconds of unscaled time, and grows back on release. Does nothing
// while a Button on the same object is not interactable.
class AnimatedButton : public Behaviour {
public:
    float PressedScale = 0.9f;
    float Duration = 0.1f;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Bind(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

private:
    Sequence ScaleTo(glm::vec3 target);
    void AnimateTo(glm::vec3 target);

    glm::vec3 restScale_{1};
    SequenceHandle animation_;
};

}  // namespace host
