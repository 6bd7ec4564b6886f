/*
 * Pins down the conventions of the math helpers and the random generator: the order and sign of
 * Euler rotations, clamping and wrapping of scalars, rounding, and which ends of a random range
 * are included. Expected values are written out by hand, so a change of convention shows up as a
 * failure.
 */
#include "host/core/Random.hpp"
#include "host/math/Math.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {
using namespace host::math;

// Compares component by component with EXPECT, so one failure does not hide those on the other
// axes.
void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // z then x then y: (1,0,0) rolled 90 about z goes to (0,1,0); pitch 90 about x sends
    // it to (0,0,1); yaw 90 about y sends that to (1,0,0).
    ExpectVec(Euler(90, 90, 90) * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectVec(Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});
    // A positive pitch tips the forward direction, +z, downwards.
    ExpectVec(Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectVec(Euler(0, 0, 90) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Known quaternion values.
    glm::quat q = Euler(30, 45, 60);
    // With half angles, w is cos 15 * cos 22.5 * cos 30 + sin 15 * sin 22.5 * sin 30 = 0.7728 +
    // 0.0495. The reverse order of rotations would subtract the second term, so this value also
    // fixes the order.
    EXPECT_NEAR(q.w, 0.8223632f, 1e-5f);
    EXPECT_NEAR(q.x, 0.3919038f, 1e-5f);
    EXPECT_NEAR(q.y, 0.2005621f, 1e-5f);
    EXPECT_NEAR(q.z, 0.3604234f, 1e-5f);
}

TEST(Math, EulerRoundTrips) {
    struct Case {
        glm::vec3 in, out;
    };
    // Angles come back within 0 to 360, so -10 becomes 350 and 370 becomes 10. A pitch of 180
    // returns as yaw 180 and roll 180, which is the same rotation. At a pitch of 90 yaw and roll
    // turn about the same axis, and the result puts it all into yaw.
    for (Case c : {Case{{30, 45, 60}, {30, 45, 60}}, Case{{-10, -20, -30}, {350, 340, 330}},
                   Case{{0, 370, 0}, {0, 10, 0}}, Case{{89, 10, 0}, {89, 10, 0}}, Case{{90, 30, 0}, {90, 30, 0}},
                   Case{{180, 0, 0}, {0, 180, 180}}}) {
        glm::vec3 e = EulerAngles(Euler(c.in));
        ExpectVec(e, c.out, 0.05f);
        // Whatever the angles, they describe the same rotation.
        EXPECT_LT(Angle(Euler(e), Euler(c.in)), 0.05f);
    }
}

TEST(Math, RotationBlendsAndLooks) {
    glm::quat a = Identity(), b = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(a, Lerp(a, b, 0.5f)), 45, 0.01f);
    EXPECT_NEAR(Angle(a, Lerp(a, b, 2.0f)), 90, 0.01f);  // clamped
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 30)), 30, 0.01f);
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 300)), 90, 0.01f);
    ExpectVec(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Looking straight down, the second argument decides which way the result's own up axis
    // points.
    ExpectVec(LookRotation({0, -1, 0}, {1, 0, 0}) * glm::vec3(0, 1, 0), {1, 0, 0});
    ExpectVec(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});  // up parallel: still looks there
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
    // The value runs up to 2 and back in a period of 4, so 5 is the same as 1, and 3 is 4 - 3 = 1
    // on the way back.
    EXPECT_FLOAT_EQ(PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Repeat(-1, 3), 2);
    // Takes the short way across 360: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2.
    for (auto [v, r] : {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}})
        EXPECT_EQ(RoundToInt(v), r) << v;
    // The distance is 5, so a step of 2.5 goes half of the way.
    ExpectVec(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), {1.5f, 2, 0});
    host::Color c = Lerp(host::Color(0, 0, 0, 0), host::Color(1, 1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
}

TEST(Random, RangeRules) {
    host::Random r(7);
    std::set<int> seen, reversed;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        // The first argument can be drawn and the second cannot, whichever is larger.
        int w = r.Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(w, 2);
        ASSERT_LE(w, 5);
        reversed.insert(w);
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f);
    }
    // Beyond the limits checked in the loop, this shows that each allowed value does turn up.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
    // An empty range gives back its bound.
    EXPECT_EQ(r.Range(3, 3), 3);
    // The same seed gives the same sequence.
    host::Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
