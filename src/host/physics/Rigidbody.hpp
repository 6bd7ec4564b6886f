#pragma once
#include "host/core/Component.hpp"

#include <glm/vec3.hpp>

namespace host {

// Marks the owner of the colliders on its object and its descendants: it receives their
// contacts too, and they do not touch each other.
//
// A kinematic body is moved by the game alone. A body that is not kinematic moves by itself:
// after each fixed step, while its object is shown, gravity (PhysicsWorld::gravity, when
// useGravity is set) adds to its velocity and the velocity moves its object in world space.
// Gravity is off unless asked for, so a body that only gathers contacts stays put. Nothing
// pushes bodies apart and nothing spins them. Becoming kinematic stops the body where it is.
class Rigidbody final : public Component {
public:
    bool isKinematic = false;
    bool useGravity = false;
    glm::vec3 velocity{0};  // world units a second

    void SetKinematic(bool kinematic);

    void Bind(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace host
