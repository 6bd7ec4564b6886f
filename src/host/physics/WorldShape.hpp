#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace host {

// An axis-aligned box in world space.
struct Aabb {
    glm::vec3 min{0};
    glm::vec3 max{0};
};

// A collider's shape placed in the world: an oriented box or a sphere. Touching counts as
// overlapping.
struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere };

    Kind kind = Kind::Sphere;
    glm::vec3 center{0};
    glm::mat3 axes{1};            // box: world directions of its x, y and z (unit, right-handed)
    glm::vec3 halfExtents{0};     // box: half its size along each of its axes
    float radius = 0;             // sphere

    static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static WorldShape Sphere(const glm::vec3& center, float radius);

    Aabb bounds() const;
    bool Overlaps(const WorldShape& other) const;
    // The ray (direction of unit length) entering the shape within maxDistance: distance
    // along the ray and the surface normal there. A ray that starts inside misses.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;
};

}  // namespace host
