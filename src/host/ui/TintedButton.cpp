/*
 * Derives a button state from Interactable and the held-pointer flag, then colours the target
 * graphic once per state change, in LateUpdate.
 */
#include "host/ui/TintedButton.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Graphic.hpp"

namespace host {

HOST_REGISTER_COMPONENT(TintedButton);

void TintedButton::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
}

TintedButton::State TintedButton::state() const {
    const Button* button = GetComponent<Button>();
    // Disabled wins over a held pointer; an object without a Button can still read Pressed.
    if (button && !button->Interactable) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

// Writes the colour only when the state changes, so other code may still set it between.
void TintedButton::LateUpdate() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
    State now = state();
    // applied_ forces the first write: appliedState_ starts as Normal, so a button that begins
    // Normal would otherwise keep the graphic's own colour.
    if (!TargetGraphic || (applied_ && now == appliedState_)) return;
    applied_ = true;
    appliedState_ = now;
    switch (now) {
        case State::Normal: TargetGraphic->color = NormalColor; break;
        case State::Pressed: TargetGraphic->color = PressedColor; break;
        case State::Disabled: TargetGraphic->color = DisabledColor; break;
    }
}

void TintedButton::Bind(Fields& f) {
    f("TargetGraphic", TargetGraphic);
    f("NormalColor", NormalColor);
    f("PressedColor", PressedColor);
    f("DisabledColor", DisabledColor);
}

}  // namespace host
