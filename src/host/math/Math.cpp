/*
 * Scalar, vector, colour and quaternion arithmetic for the engine, with angles taken and returned
 * in degrees. The functions keep no state, so they can be called in any order. The angle functions
 * rest on Repeat, which folds a value into one period, and the direction functions on Normalized,
 * whose exact zero result marks a vector too short to have a direction. Blends clamp their factor
 * to 0..1 unless their name says otherwise.
 */
#include "host/math/Math.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host::math {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives -7.5
    // / -10 = 0.75.
    if (a == b) return 0;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the motion exactly there instead of overshooting and
    // swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor rounds down, so negative input wraps upward: -30 over 360 gives -30 + 360 = 330. For a
    // tiny negative t the sum can round to length itself, which Wrap360 and HSVToRGB allow for.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With length 3, t = 4 stays 4 in the doubled period and folds to 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20. Exactly half a turn stays +180.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, to take the short way round: 350 towards 10 by 15 gives
    // 365, so results may leave 0..360.
    return MoveTowards(current, current + d, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 8 and a fixed 8e-6 below it, so values near zero
    // can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode: to nearest, ties to even
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    glm::vec2 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v / len * maxLength : v;
}

glm::vec3 Normalized(glm::vec3 v) {
    float len = glm::length(v);
    return len > Epsilon ? v / len : glm::vec3(0);
}

Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color HSVToRGB(float h, float s, float v) {
    h = Repeat(h, 1.0f) * 6.0f;
    // The remainder sends a hue that wrapped to exactly 1 (sector 6) back to red. Hue 0.5 is
    // sector 3 with f = 0, which at full s and v gives {0, 1, 1}.
    int i = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

glm::quat Euler(glm::vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}
glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

static float Wrap360(float deg) {
    float r = Repeat(deg, 360.0f);
    return r >= 360.0f ? 0.0f : r;
}

glm::vec3 EulerAngles(glm::quat q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float r12 = m[2][1];
    float x = std::asin(Clamp(-r12, -1.0f, 1.0f));
    float y, z;
    // Near ±90 degrees of pitch, cos x vanishes from the terms below and yaw and roll turn about
    // the same axis, so only their combination can be recovered.
    if (std::fabs(r12) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

glm::quat Lerp(glm::quat a, glm::quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    glm::quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(glm::quat a, glm::quat b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees count as 0, which makes RotateTowards land on its target and
    // never divide by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 z = Normalized(forward);
    if (z == glm::vec3(0)) return Identity();
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < Epsilon) {  // up is parallel to forward: pick any perpendicular
        x = glm::cross(std::fabs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == glm::vec3(0) || to == glm::vec3(0)) return Identity();
    return glm::rotation(from, to);
}

}  // namespace host::math
