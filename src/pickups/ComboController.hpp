#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The kill combo: kills inside a sliding 2.5 s window count up, and when the window closes on
// two or more kills the stage's combo score grows by 10 a kill.
class ComboController : public host::Behaviour {
public:
    static ComboController* Instance;
    static constexpr float kComboWindow = 2.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Registers a kill: the window restarts and the new count is returned.
    int Combo();
    int CurrentCombo() const { return combo_; }
    float comboTimer() const { return comboTimer_; }
    void AddKill() { ++combo_; }
    void ResetCombo() { combo_ = 0; }

private:
    int combo_ = 0;
    float comboTimer_ = 0;
};

}  // namespace game
