/*
 * Places a box collider in the world from its transform, and binds its size after the base
 * collider's fields.
 */
#include "host/physics/BoxCollider.hpp"

#include "host/core/Registry.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

void BoxCollider::Bind(Fields& f) {
    Collider::Bind(f);
    f("Size", size);
}

void BoxCollider::PlaceShape(WorldShape& shape) const {
    const Transform& t = transform();
    const glm::mat4& m = t.localToWorldMatrix();
    // The matrix columns are the object's scaled axes, so their lengths give the scale, without
    // its sign.
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    shape.kind = WorldShape::Kind::Box;
    // m * (center, 1), summed as the matrix product sums it, without its fourth row.
    shape.center = (glm::vec3(m[0]) * center.x + glm::vec3(m[1]) * center.y) +
                   (glm::vec3(m[2]) * center.z + glm::vec3(m[3]));
    shape.axes = glm::mat3_cast(t.rotation());
    // Extents stay non-negative even for a negative size: -2 at scale 3 gives 3.
    shape.halfExtents = 0.5f * glm::abs(size) * scale;
    shape.radius = 0;
}

HOST_REGISTER_COMPONENT(BoxCollider);

}  // namespace host
