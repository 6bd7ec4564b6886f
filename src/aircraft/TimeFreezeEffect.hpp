#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

// Plays the time-freeze visual effect while the run controller's BoomTime is set: the
// animator's "timeFreezeOn" state when it starts, "timeFreezeOff" when it ends.
class TimeFreezeEffect : public host::Behaviour {
public:
    bool effectOn = false;
    host::Animator* effectAnimator = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;
};

}  // namespace game
