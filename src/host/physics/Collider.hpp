#pragma once
#include "host/core/Component.hpp"
#include "host/physics/WorldShape.hpp"

#include <glm/vec3.hpp>

#include <cstdint>

namespace host {

class PhysicsWorld;
class Rigidbody;

// A shape that takes part in contacts and ray casts while it is active and enabled. Its
// layer is its object's layer. Every overlapping pair of colliders counts, trigger or solid;
// nothing pushes anything apart.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0};  // in the object's own space

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    int layer() const;
    // The shape where the transform puts it now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return worldShape().bounds(); }
    // The rigid body on this object or the nearest ancestor that has one, or null.
    Rigidbody* attachedRigidbody() const;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNotRegistered = ~0u;
    std::uint32_t physicsId_ = kNotRegistered;
};

}  // namespace host
