/*
 * Stores a box as two corners and works out its centre, size and half-size on demand. The tests
 * rely on min being no greater than max on every axis, which FromCenterSize ensures for sizes that
 * are not negative.
 */
#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace host {

// An axis-aligned box in world or local space, kept as its two corners.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    // Only ever grows the box. A default Bounds is the single point (0, 0, 0), so begin from a
    // first real point, or the origin stays inside.
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Boxes that merely touch count as intersecting, just as Contains accepts points on the
    // surface.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

}  // namespace host
