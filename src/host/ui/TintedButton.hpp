#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {

class Graphic;

// Tints a graphic (its own by default) by the state of the button on this object: normal,
// pressed while a pointer holds it, disabled while the Button is not interactable.
class TintedButton : public Behaviour {
public:
    Graphic* TargetGraphic = nullptr;
    Color NormalColor = Color::white();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    enum class State { Normal, Pressed, Disabled };
    State state() const;

    void OnPointerDown(const PointerEvent& e) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent& e) override { pressed_ = false; }
    void LateUpdate() override;
    void Bind(Fields& f) override;
    void Awake() override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
    bool applied_ = false;
    State appliedState_ = State::Normal;
};

}  // namespace host
