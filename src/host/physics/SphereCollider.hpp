#pragma once
#include "host/physics/Collider.hpp"

namespace host {

// A sphere: its centre follows the transform; its radius grows with the largest absolute
// axis of the world scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // in the object's own space

    void Bind(Fields& f) override;

protected:
    ShapeInputs shapeInputs() const override { return {center, glm::vec3(radius, 0, 0)}; }
    void PlaceShape(WorldShape& shape) const override;
};

}  // namespace host
