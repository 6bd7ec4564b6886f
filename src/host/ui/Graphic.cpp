/*
 * Gives a drawn element its rectangle and animates an opacity kept apart from its colour.
 * CrossFadeAlpha stops the running Fade before starting another, so two never write
 * crossFadeAlpha_ in turn.
 */
#include "host/ui/Graphic.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/RectTransform.hpp"

namespace host {

HOST_REGISTER_COMPONENT(Graphic);

void Graphic::Awake() {
    rectTransform_ = GetComponent<RectTransform>();
    // Added when missing, because rectTransform() dereferences this pointer.
    if (!rectTransform_) rectTransform_ = &gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (fade_) StopSequence(fade_);
    fade_ = {};
    // A zero duration must not reach Fade, which divides by it.
    if (duration <= 0 || !isActiveAndEnabled()) {
        crossFadeAlpha_ = alpha;
        return;
    }
    fade_ = StartSequence(Fade(crossFadeAlpha_, alpha, duration, ignoreTimeScale));
}

Sequence Graphic::Fade(float from, float to, float duration, bool ignoreTimeScale) {
    float elapsed = 0;
    for (;;) {
        // With a duration of 0.5 s and 0.1 s frames, the first step already gives t = 0.2.
        elapsed += ignoreTimeScale ? time().unscaledDeltaTime() : time().deltaTime();
        float t = math::Clamp01(elapsed / duration);
        crossFadeAlpha_ = math::LerpUnclamped(from, to, t);
        if (t >= 1) co_return;
        co_await NextFrame{};
    }
}

void Graphic::Bind(Fields& f) {
    f("Color", color);
    f("RaycastTarget", RaycastTarget);
}

}  // namespace host
