#pragma once
#include "combat/BulletBehaviour.hpp"

namespace game {

// The basic gun's bullet: flies straight along its own backward axis, is spent on the first
// thing it hits and may score a critical hit.
class BasicBullet : public BulletBehaviour {
public:
    static constexpr float kSpeed = 15;

    void Update() override;

protected:
    Kind kind() const override { return Kind::Basic; }
};

}  // namespace game
