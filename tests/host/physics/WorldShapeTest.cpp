#include "host/physics/WorldShape.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace {

// The separating-axis test of two boxes written out axis by axis, as the contact pass must
// answer it: the 3 faces of each box and the 9 cross products of their edges, in a's frame,
// with a little slack for nearly parallel edges.
bool ReferenceOverlap(const host::WorldShape& a, const host::WorldShape& b) {
    constexpr float kSlack = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ha[i] + (hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2])) return false;
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Boxes turned every way (and some exactly square to the axes or a quarter turn round y, as
// the game's are), placed apart along a random direction at the distance where the answer
// flips and a float step either side of it: any difference in the arithmetic shows there.
TEST(WorldShapeTest, BoxesOverlapExactlyAsTheAxisByAxisTestSays) {
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 3);
    auto turn = [&](int kind) {
        if (kind == 0) return glm::mat3(1);
        if (kind == 1) return glm::mat3_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        glm::vec3 axis(unit(random), unit(random), unit(random));
        if (glm::length(axis) < 1e-3f) axis = glm::vec3(1, 0, 0);
        return glm::mat3_cast(glm::angleAxis(unit(random) * 3.2f, glm::normalize(axis)));
    };
    int overlapping = 0, apart = 0;
    for (int n = 0; n < 4000; ++n) {
        host::WorldShape a = host::WorldShape::Box({unit(random) * 5, unit(random), unit(random) * 5}, turn(n % 3),
                                                   {size(random), size(random), size(random)});
        host::WorldShape b = host::WorldShape::Box({0, 0, 0}, turn(n / 3 % 3), {size(random), size(random), size(random)});
        glm::vec3 direction(unit(random), unit(random), unit(random));
        if (glm::length(direction) < 1e-3f) direction = glm::vec3(0, 0, 1);
        direction = glm::normalize(direction);
        // Where along the direction the reference stops seeing an overlap.
        float in = 0, out = 20;
        for (int step = 0; step < 60; ++step) {
            const float mid = 0.5f * (in + out);
            b.center = a.center + direction * mid;
            (ReferenceOverlap(a, b) ? in : out) = mid;
        }
        for (float distance : {0.0f, in, out, std::nextafter(in, 0.0f), std::nextafter(out, 30.0f), 0.5f * out}) {
            b.center = a.center + direction * distance;
            const bool expected = ReferenceOverlap(a, b);
            ASSERT_EQ(a.Overlaps(b), expected) << "pair " << n << " at " << distance;
            ASSERT_EQ(b.Overlaps(a), ReferenceOverlap(b, a)) << "pair " << n << " at " << distance << ", turned round";
            (expected ? overlapping : apart) += 1;
        }
    }
    // Both answers were met many times.
    EXPECT_GT(overlapping, 4000);
    EXPECT_GT(apart, 4000);
}

}  // namespace
