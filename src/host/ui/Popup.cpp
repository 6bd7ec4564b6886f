/*
 * Opens and closes a pop-up by running one scale animation at a time. Open and Close both stop the
 * running sequence before starting their own, so two never fight over the scale, and closing_
 * tells which way it is going. Both are registered as methods that scene data can call by name.
 */
#include "host/ui/Popup.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/ui/MethodRegistry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(Popup);
HOST_REGISTER_METHOD(Popup, Open);
HOST_REGISTER_METHOD(Popup, Close);

void Popup::Open() {
    closing_ = false;
    // Activated before the check below, which would otherwise see the pop-up's own inactive state.
    gameObject().SetActive(true);
    if (animation_) StopSequence(animation_);
    animation_ = {};
    if (Panel) transform().SetLocalScale(glm::vec3(1));  // the veil covers the screen at once
    if (!isActiveAndEnabled()) {  // under a hidden parent: nothing can animate, so just be open
        grown().SetLocalScale(glm::vec3(1));
        return;
    }
    animation_ = StartSequence(Animate(0, 1, false));
}

void Popup::Close() {
    // A second Close must not restart the shrinking.
    if (closing_) return;
    closing_ = true;
    if (animation_) StopSequence(animation_);
    animation_ = {};
    if (!isActiveAndEnabled()) {
        Destroy(gameObject());
        return;
    }
    // Shrinks from the present scale, so closing a half-opened pop-up does not jump to full size
    // first.
    animation_ = StartSequence(Animate(grown().localScale().x, 0, true));
}

Sequence Popup::Animate(float from, float to, bool closing) {
    float elapsed = 0;
    for (;;) {
        // A Duration of zero or less gives t = 1 at once: the final scale is set in a single pass
        // without waiting.
        float t = Duration > 0 ? math::Clamp01(elapsed / Duration) : 1;
        // Halfway through, opening has reached 1 - 0.125 = 0.875 of the way, closing only 0.125.
        float eased = closing ? t * t * t : 1 - (1 - t) * (1 - t) * (1 - t);
        grown().SetLocalScale(glm::vec3(math::LerpUnclamped(from, to, eased)));
        if (t >= 1) break;
        co_await NextFrame{};
        elapsed += time().unscaledDeltaTime();
    }
    if (closing) Destroy(gameObject());
}

void Popup::Bind(Fields& f) {
    f("Duration", Duration);
    f("Panel", Panel);
}

}  // namespace host
