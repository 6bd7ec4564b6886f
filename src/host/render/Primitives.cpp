#include "host/render/Primitives.hpp"

#include "host/math/Math.hpp"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace host {

namespace {

constexpr float kHalf = 0.5f;

// Adds a triangle with its corners ordered so that its normal points away from `inside`, a
// point inside the solid (every built-in solid is convex). Degenerate triangles, as at the
// poles of the sphere, are skipped.
void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    if (length < 1e-6f) return;
    n /= length;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = -n;
    }
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.normals.insert(mesh.normals.end(), {n, n, n});
}

// Four corners in order around the face.
void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
    AddTriangle(mesh, a, b, c, inside);
    AddTriangle(mesh, a, c, d, inside);
}

// The point of the circle of radius 0.5 around y at height y, segment i of kRoundSegments.
glm::vec3 RingPoint(int i, float y) {
    float angle = 2.0f * math::Pi * static_cast<float>(i) / Primitives::kRoundSegments;
    return {kHalf * std::cos(angle), y, kHalf * std::sin(angle)};
}

Mesh MakeBox() {
    Mesh m;
    const glm::vec3 o(0);
    // Each face: its normal n and two edge directions u, v across it.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)},
    }};
    for (const auto& [n, u, v] : faces) {
        glm::vec3 c = n * kHalf, du = u * kHalf, dv = v * kHalf;
        AddQuad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, o);
    }
    return m;
}

Mesh MakeSphere() {
    Mesh m;
    const int rings = Primitives::kSphereRings, segments = Primitives::kRoundSegments;
    auto point = [&](int ring, int segment) {
        float theta = math::Pi * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = 2.0f * math::Pi * static_cast<float>(segment) / static_cast<float>(segments);
        return kHalf * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            AddQuad(m, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), glm::vec3(0));
    return m;
}

Mesh MakeCylinder() {
    Mesh m;
    const glm::vec3 top(0, kHalf, 0), bottom(0, -kHalf, 0);
    for (int i = 0; i < Primitives::kRoundSegments; ++i) {
        glm::vec3 b0 = RingPoint(i, -kHalf), b1 = RingPoint(i + 1, -kHalf);
        glm::vec3 t0 = RingPoint(i, kHalf), t1 = RingPoint(i + 1, kHalf);
        AddQuad(m, b0, b1, t1, t0, glm::vec3(0));
        AddTriangle(m, top, t0, t1, glm::vec3(0));
        AddTriangle(m, bottom, b0, b1, glm::vec3(0));
    }
    return m;
}

Mesh MakeCone() {
    Mesh m;
    const glm::vec3 apex(0, kHalf, 0), baseCentre(0, -kHalf, 0);
    for (int i = 0; i < Primitives::kRoundSegments; ++i) {
        glm::vec3 b0 = RingPoint(i, -kHalf), b1 = RingPoint(i + 1, -kHalf);
        AddTriangle(m, apex, b0, b1, glm::vec3(0));
        AddTriangle(m, baseCentre, b0, b1, glm::vec3(0));
    }
    return m;
}

Mesh MakeWedge() {
    Mesh m;
    const float h = kHalf;
    // Bottom front/back and top back edges, at x = -h (left) and x = +h (right).
    glm::vec3 lbf(-h, -h, h), rbf(h, -h, h), lbb(-h, -h, -h), rbb(h, -h, -h);
    glm::vec3 ltb(-h, h, -h), rtb(h, h, -h);
    const glm::vec3 inside(0, -h / 3, -h / 3);  // the centroid of the solid
    AddQuad(m, lbb, rbb, rbf, lbf, inside);   // bottom
    AddQuad(m, lbb, ltb, rtb, rbb, inside);   // back
    AddQuad(m, ltb, lbf, rbf, rtb, inside);   // slope
    AddTriangle(m, lbb, lbf, ltb, inside);    // left end
    AddTriangle(m, rbb, rbf, rtb, inside);    // right end
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    const float h = kHalf;
    const glm::vec3 behind(0, 0, 1);  // so the face points to -z
    AddQuad(m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, behind);
    return m;
}

Mesh WithBounds(Mesh m) {
    m.bounds = {m.positions.front(), m.positions.front()};
    for (const glm::vec3& p : m.positions) m.bounds.Encapsulate(p);
    return m;
}

}  // namespace

const Mesh& Primitives::Get(PrimitiveShape shape) {
    // Immutable once built: shared by every renderer of every engine.
    static const std::array<Mesh, 6> meshes{WithBounds(MakeBox()),  WithBounds(MakeSphere()),
                                            WithBounds(MakeCylinder()), WithBounds(MakeCone()),
                                            WithBounds(MakeWedge()), WithBounds(MakeQuad())};
    return meshes[static_cast<std::size_t>(shape)];
}

std::optional<PrimitiveShape> Primitives::Parse(std::string_view name) {
    for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                             PrimitiveShape::Cone, PrimitiveShape::Wedge, PrimitiveShape::Quad})
        if (Name(s) == name) return s;
    return std::nullopt;
}

std::string_view Primitives::Name(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return "box";
        case PrimitiveShape::Sphere: return "sphere";
        case PrimitiveShape::Cylinder: return "cylinder";
        case PrimitiveShape::Cone: return "cone";
        case PrimitiveShape::Wedge: return "wedge";
        case PrimitiveShape::Quad: return "quad";
    }
    return "";
}

}  // namespace host
