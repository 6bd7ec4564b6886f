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
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    shape.kind = WorldShape::Kind::Box;
    shape.center = glm::vec3(m * glm::vec4(center, 1));
    shape.axes = glm::mat3_cast(t.rotation());
    shape.halfExtents = 0.5f * glm::abs(size) * scale;
    shape.radius = 0;
}

HOST_REGISTER_COMPONENT(BoxCollider);

}  // namespace host
