/*
 * Draws numbers, points and colours from one generator, so the results depend on the seed and on
 * the order of calls.
 */
#include "host/core/Random.hpp"

#include "host/math/Math.hpp"

#include <cmath>

namespace host {

int Random::Range(int a, int b) {
    if (a == b) return a;
    // The distribution includes both ends, hence the shift by one: Range(0, 3) gives 0 to 2, and
    // Range(3, 0) gives 1 to 3.
    if (a < b) return std::uniform_int_distribution<int>(a, b - 1)(gen_);
    return std::uniform_int_distribution<int>(b + 1, a)(gen_);
}

float Random::Range(float a, float b) {
    float t = value();
    return a + (b - a) * t;
}

float Random::value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    std::uint32_t bits = gen_() >> 8;
    // The divisor is 16777215, the largest 24-bit value, which a float holds exactly; all bits set
    // therefore gives exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

glm::vec3 Random::insideUnitSphere() {
    // Points are drawn in the cube and retried until one falls inside the sphere, so the number of
    // draws varies.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Very short vectors are redrawn, which avoids dividing by a length near zero.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    float h = Range(hueMin, hueMax), s = Range(saturationMin, saturationMax), v = Range(valueMin, valueMax);
    return math::HSVToRGB(h, s, v);
}

}  // namespace host
