#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

// Starts its object's animation at a random point, so a row of the same prop does not move
// in step: each time it is shown the animator runs at a random speed (0 to 1999) for
// waitTime seconds, then at speed 1.
class startAnimationAtRandomFrame : public host::Behaviour {
public:
    float waitTime = 0.1f;
    host::Animator* anim = nullptr;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
