#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The explosion gun's spread shot: a plain mover along its own left axis.
class SpreadBullet : public host::Behaviour {
public:
    static constexpr float kSpeed = 4;

    void Update() override;
};

}  // namespace game
