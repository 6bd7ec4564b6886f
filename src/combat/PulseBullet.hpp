#pragma once
#include "combat/BulletBehaviour.hpp"

namespace game {

// The sweep gun's pulse: flies straight along its own backward axis through everything it
// hurts, breaking blocks outright, and is spent when a new wave is announced.
class PulseBullet : public BulletBehaviour {
public:
    static constexpr float kSpeed = 10;

    void Update() override;
    void OnTriggerEnter(host::Collider& col) override;

protected:
    Kind kind() const override { return Kind::Pulse; }
};

}  // namespace game
