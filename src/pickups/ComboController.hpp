#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The kill combo. Ratings, pop-ups and the combo timer are still to come; for now it keeps
// the current count that the run controller shows.
class ComboController : public host::Behaviour {
public:
    static ComboController* Instance;

    void Awake() override;
    void OnDestroy() override;

    int CurrentCombo() const { return combo_; }
    void AddKill() { ++combo_; }
    void ResetCombo() { combo_ = 0; }

private:
    int combo_ = 0;
};

}  // namespace game
