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
    WorldShape worldShape() const {
        WorldShape shape;
        PlaceShape(shape);
        return shape;
    }
    Aabb bounds() const { return worldShape().bounds(); }
    // The rigid body on this object or the nearest ancestor that has one, or null.
    Rigidbody* attachedRigidbody() const;

protected:
    // The collider's own values its shape is placed from: with the same values and a
    // transform that has not changed, the shape is where it was.
    struct ShapeInputs {
        glm::vec3 center{0};
        glm::vec3 extent{0};  // a box's size, a sphere's radius in x
        bool operator==(const ShapeInputs& o) const { return center == o.center && extent == o.extent; }
    };
    virtual ShapeInputs shapeInputs() const = 0;

    // Writes the shape where the transform puts it now: the contact pass refreshes its own
    // copy of every collider's shape in place each step, with no temporary to copy.
    virtual void PlaceShape(WorldShape& shape) const = 0;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNotRegistered = ~0u;
    std::uint32_t physicsId_ = kNotRegistered;
};

}  // namespace host
