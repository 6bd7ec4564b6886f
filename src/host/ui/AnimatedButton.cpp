#include "host/ui/AnimatedButton.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/ui/Button.hpp"

namespace host {

HOST_REGISTER_COMPONENT(AnimatedButton);

void AnimatedButton::Awake() { restScale_ = transform().localScale(); }

void AnimatedButton::OnPointerDown(const PointerEvent& e) {
    const Button* button = GetComponent<Button>();
    if (button && !button->IsInteractable()) return;
    AnimateTo(restScale_ * PressedScale);
}

void AnimatedButton::OnPointerUp(const PointerEvent& e) { AnimateTo(restScale_); }

void AnimatedButton::OnDisable() {
    animation_ = {};
    transform().SetLocalScale(restScale_);
}

void AnimatedButton::AnimateTo(glm::vec3 target) {
    if (animation_) StopSequence(animation_);
    animation_ = StartSequence(ScaleTo(target));
}

Sequence AnimatedButton::ScaleTo(glm::vec3 target) {
    glm::vec3 from = transform().localScale();
    float elapsed = 0;
    for (;;) {
        float t = Duration > 0 ? math::Clamp01(elapsed / Duration) : 1;
        transform().SetLocalScale(math::LerpUnclamped(from, target, t));
        if (t >= 1) co_return;
        co_await NextFrame{};
        elapsed += time().unscaledDeltaTime();
    }
}

void AnimatedButton::Bind(Fields& f) {
    f("PressedScale", PressedScale);
    f("Duration", Duration);
}

}  // namespace host
