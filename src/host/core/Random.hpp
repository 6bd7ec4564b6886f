#pragma once
#include "host/math/Color.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace host {

// The engine's one seeded random source, with the engine's range rules.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // Equal sources give the same draws from here on.
    friend bool operator==(const Random&, const Random&) = default;

    // [a, b) for a < b; a reversed pair gives a value in (b, a]; a == b gives a.
    int Range(int a, int b);
    // [a, b], both ends included, in either order.
    float Range(float a, float b);
    float value();  // [0, 1]
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    glm::vec2 insideUnitCircle();
    // Colour from hue, saturation and value ranges (each in [0, 1]), alpha 1.
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                   float valueMin = 0, float valueMax = 1);

private:
    std::mt19937 gen_;
};

}  // namespace host
