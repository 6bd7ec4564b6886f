#pragma once
#include "host/physics/Collider.hpp"

namespace host {

// An oriented box: it follows its transform's position, rotation and scale.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1};  // in the object's own space

    void Bind(Fields& f) override;

protected:
    ShapeInputs shapeInputs() const override { return {center, size}; }
    void PlaceShape(WorldShape& shape) const override;
};

}  // namespace host
