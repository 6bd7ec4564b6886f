#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/gtc/quaternion.hpp>

namespace game {

// A shadow on the sea under a plane: after every frame's updates it either keeps the world
// rotation it had at start (rotateOnly, for a shadow carried by its plane that must not bank
// or pitch with it) or moves to its Parent's world position.
class shadowFollowObj : public host::Behaviour {
public:
    host::GameObject* Parent = nullptr;
    bool rotateOnly = false;

    void Bind(host::Fields& f) override;
    void Start() override;
    void LateUpdate() override;

private:
    glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace game
