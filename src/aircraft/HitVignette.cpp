/*
 * Fades a screen graphic from a countdown in left_. Flash refills the countdown, Update drains it,
 * and Apply turns it into alpha.
 */
#include "aircraft/HitVignette.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Graphic.hpp"

#include <algorithm>

namespace game {

void HitVignette::Bind(host::Fields& f) {
    f("FadeTime", FadeTime);
    f("Peak", Peak);
}

void HitVignette::Awake() {
    graphic_ = GetComponent<host::Graphic>();
    Apply();
}

void HitVignette::Flash() {
    left_ = FadeTime;
    Apply();
}

void HitVignette::Update() {
    if (left_ <= 0) return;
    // Stopping at exactly 0 lets this last Apply disable the graphic; with FadeTime 0.6 and 0.3
    // left, alpha is half of Peak.
    left_ = std::max(0.0f, left_ - time().unscaledDeltaTime());
    Apply();
}

void HitVignette::Apply() {
    if (!graphic_) return;
    host::Color c = graphic_->color;
    c.a = strength();
    graphic_->color = c;
    graphic_->SetEnabled(c.a > 0);
}

HOST_REGISTER_COMPONENT(HitVignette);

}  // namespace game
