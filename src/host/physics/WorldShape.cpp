#include "host/physics/WorldShape.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace host {

namespace {

// Keeps the separating-axis test sound when two box edges are nearly parallel (their cross
// product is then close to zero and must not report a false gap).
constexpr float kParallelSlack = 1e-6f;

bool SpheresOverlap(const WorldShape& a, const WorldShape& b) {
    glm::vec3 d = b.center - a.center;
    float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
    // The point of the box closest to the sphere's centre, in the box's own frame.
    glm::vec3 d = sphere.center - box.center;
    float distanceSquared = 0;
    for (int i = 0; i < 3; ++i) {
        float along = glm::dot(d, box.axes[i]);
        float outside = std::abs(along) - box.halfExtents[i];
        if (outside > 0) distanceSquared += outside * outside;
    }
    return distanceSquared <= sphere.radius * sphere.radius;
}

// Separating-axis test over the 15 candidate axes: the 3 faces of each box and the 9 cross
// products of their edges. Everything is expressed in a's frame.
#ifndef __SSE2__
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    glm::vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) return false;
        }
    }
    return true;
}
#else
// The same test with three axes to a register: every lane does the arithmetic of the test
// above for its axis, product for product and sum for sum in the same order, so the answer
// is the same to the bit. All 15 axes are tested; any one apart separates the boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    auto load = [](float x, float y, float z) { return _mm_set_ps(0, z, y, x); };
    auto splat = [](float v) { return _mm_set1_ps(v); };
    const __m128 sign = _mm_set1_ps(-0.0f);
    auto abs = [&](__m128 v) { return _mm_andnot_ps(sign, v); };
    // Row i of r: lane j holds dot(a.axes[i], b.axes[j]) = (ax bx + ay by) + az bz.
    const __m128 bx = load(b.axes[0].x, b.axes[1].x, b.axes[2].x);
    const __m128 by = load(b.axes[0].y, b.axes[1].y, b.axes[2].y);
    const __m128 bz = load(b.axes[0].z, b.axes[1].z, b.axes[2].z);
    __m128 row[3], absRow[3];
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& ai = a.axes[i];
        row[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(ai.x), bx), _mm_mul_ps(splat(ai.y), by)),
                            _mm_mul_ps(splat(ai.z), bz));
        absRow[i] = _mm_add_ps(abs(row[i]), splat(kParallelSlack));
    }
    // Column j of r (lane i): the same dot products, transposed.
    __m128 col0 = absRow[0], col1 = absRow[1], col2 = absRow[2], col3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(col0, col1, col2, col3);
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    const __m128 tv = load(t[0], t[1], t[2]);

    // a's faces (lane i) and b's faces (lane j).
    const __m128 rb = _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(hb[0]), col0), _mm_mul_ps(splat(hb[1]), col1)),
                                 _mm_mul_ps(splat(hb[2]), col2));
    __m128 apart = _mm_cmpgt_ps(abs(tv), _mm_add_ps(load(ha[0], ha[1], ha[2]), rb));
    const __m128 ra = _mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(ha[0]), absRow[0]), _mm_mul_ps(splat(ha[1]), absRow[1])),
                                 _mm_mul_ps(splat(ha[2]), absRow[2]));
    const __m128 across = abs(_mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(t[0]), row[0]), _mm_mul_ps(splat(t[1]), row[1])),
                                         _mm_mul_ps(splat(t[2]), row[2])));
    apart = _mm_or_ps(apart, _mm_cmpgt_ps(across, _mm_add_ps(ra, load(hb[0], hb[1], hb[2]))));
    // The edge pairs, a's edge i against b's edge j (lane j).
    const __m128 hbNext = load(hb[1], hb[2], hb[0]), hbAfter = load(hb[2], hb[0], hb[1]);
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        const __m128 next = _mm_shuffle_ps(absRow[i], absRow[i], _MM_SHUFFLE(3, 0, 2, 1));   // lane j: j + 1
        const __m128 after = _mm_shuffle_ps(absRow[i], absRow[i], _MM_SHUFFLE(3, 1, 0, 2));  // lane j: j + 2
        const __m128 edgeA = _mm_add_ps(_mm_mul_ps(splat(ha[i1]), absRow[i2]), _mm_mul_ps(splat(ha[i2]), absRow[i1]));
        const __m128 edgeB = _mm_add_ps(_mm_mul_ps(hbNext, after), _mm_mul_ps(hbAfter, next));
        const __m128 distance = abs(_mm_sub_ps(_mm_mul_ps(splat(t[i2]), row[i1]), _mm_mul_ps(splat(t[i1]), row[i2])));
        apart = _mm_or_ps(apart, _mm_cmpgt_ps(distance, _mm_add_ps(edgeA, edgeB)));
    }
    return (_mm_movemask_ps(apart) & 0x7) == 0;
}
#endif

bool RaycastSphere(const WorldShape& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   float& distance, glm::vec3& normal) {
    glm::vec3 m = origin - s.center;
    float c = glm::dot(m, m) - s.radius * s.radius;
    if (c <= 0) return false;  // starts inside
    float b = glm::dot(m, direction);
    if (b > 0) return false;   // outside and pointing away
    float discriminant = b * b - c;
    if (discriminant < 0) return false;
    float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    glm::vec3 out = origin + direction * distance - s.center;
    float len = glm::length(out);
    normal = len > 0 ? out / len : -direction;
    return true;
}

bool RaycastBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance, glm::vec3& normal) {
    // Slabs along each box axis; the ray enters where it has crossed into all three.
    glm::vec3 m = origin - box.center;
    float enter = -INFINITY, leave = INFINITY;
    glm::vec3 enterNormal{0};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(m, box.axes[i]);
        float d = glm::dot(direction, box.axes[i]);
        float h = box.halfExtents[i];
        if (std::abs(o) >= h) inside = false;
        if (d == 0) {
            if (std::abs(o) > h) return false;
            continue;
        }
        float t1 = (-h - o) / d, t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterNormal = d > 0 ? -box.axes[i] : box.axes[i];
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (inside || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = enterNormal;
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = halfExtents;
    return s;
}

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Aabb WorldShape::bounds() const {
    glm::vec3 reach(radius);
    if (kind == Kind::Box) {
        for (int j = 0; j < 3; ++j)
            reach[j] = std::abs(axes[0][j]) * halfExtents[0] + std::abs(axes[1][j]) * halfExtents[1] +
                       std::abs(axes[2][j]) * halfExtents[2];
    }
    return Aabb{center - reach, center + reach};
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) return SpheresOverlap(*this, other);
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxesOverlap(*this, other);
    if (kind == Kind::Sphere) return SphereBoxOverlap(*this, other);
    return SphereBoxOverlap(other, *this);
}

bool WorldShape::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                         glm::vec3& normal) const {
    if (kind == Kind::Sphere) return RaycastSphere(*this, origin, direction, maxDistance, distance, normal);
    return RaycastBox(*this, origin, direction, maxDistance, distance, normal);
}

}  // namespace host
