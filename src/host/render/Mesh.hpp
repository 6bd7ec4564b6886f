#pragma once
#include "host/render/Bounds.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace host {

// A flat-shaded triangle list: three positions per triangle, one normal per position (the
// face normal, repeated). Corners are ordered so that (b - a) x (c - a) points along the
// normal, out of the solid.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    Bounds bounds;  // local space

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(positions.size() / 3); }
};

}  // namespace host
