#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Gives its object a random size between 1.5 and 2.5 on creation.
class BasicBulletScaler : public host::Behaviour {
public:
    static constexpr float kMinScale = 1.5f;
    static constexpr float kMaxScale = 2.5f;

    void Awake() override;
};

}  // namespace game
