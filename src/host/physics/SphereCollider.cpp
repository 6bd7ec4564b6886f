/*
 * Turns a centre and radius in object space into the world sphere that contacts and ray casts
 * test.
 */
#include "host/physics/SphereCollider.hpp"

#include "host/core/Registry.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace host {

void SphereCollider::Bind(Fields& f) {
    Collider::Bind(f);
    f("Radius", radius);
}

void SphereCollider::PlaceShape(WorldShape& shape) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    // Column lengths are the axis scales: for (1, -3, 2) the largest square is 9, scale 3, so
    // radius 0.5 becomes 1.5.
    float scaleSquared = std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                   glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
    float scale = std::sqrt(scaleSquared);
    shape.kind = WorldShape::Kind::Sphere;
    // m * (center, 1), summed as the matrix product sums it, without its fourth row.
    shape.center = (glm::vec3(m[0]) * center.x + glm::vec3(m[1]) * center.y) +
                   (glm::vec3(m[2]) * center.z + glm::vec3(m[3]));
    // Unused by a sphere, but reset because the caller's shape is reused.
    shape.axes = glm::mat3(1);
    shape.halfExtents = glm::vec3(0);
    shape.radius = std::abs(radius) * scale;
}

HOST_REGISTER_COMPONENT(SphereCollider);

}  // namespace host
