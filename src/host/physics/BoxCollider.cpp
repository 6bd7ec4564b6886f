#include "host/physics/BoxCollider.hpp"

#include "host/core/Registry.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

void BoxCollider::Bind(Fields& f) {
    Collider::Bind(f);
    f("Size", size);
}

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    const glm::mat4& m = t.localToWorldMatrix();
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center, 1));
    return WorldShape::Box(worldCenter, glm::mat3_cast(t.rotation()), 0.5f * glm::abs(size) * scale);
}

HOST_REGISTER_COMPONENT(BoxCollider);

}  // namespace host
