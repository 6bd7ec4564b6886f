/*
 * Checks the built-in shapes as geometry: triangle counts, normals, winding, volume, bounds and
 * names. One parameterized test runs for each row of kShapes, fetching the mesh and walking its
 * triangles while it sums up area and volume.
 */
#include "host/render/Primitives.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

struct Expected {
    host::PrimitiveShape shape;
    // Counted from the segments. The sphere has two triangles per segment and ring, less one per
    // segment at both poles: 192 - 24 = 168. The cylinder has two per segment on its side and one
    // on each cap, the cone one on its side and one on its base.
    int triangles;
    float minVolume, maxVolume;  // enclosed volume (0 for the open quad)
};

// 12 segments around, 8 rings pole to pole. The round solids are polygonal, so their
// volumes lie a little below the smooth ones: a 12-gon of radius 0.5 has area 0.75.
const Expected kShapes[] = {
    {host::PrimitiveShape::Box, 12, 1, 1},
    {host::PrimitiveShape::Sphere, 2 * 12 * 8 - 2 * 12, 0.42f, 0.5236f},
    {host::PrimitiveShape::Cylinder, 12 * 4, 0.75f, 0.75f},
    {host::PrimitiveShape::Cone, 12 * 2, 0.25f, 0.25f},
    {host::PrimitiveShape::Wedge, 8, 0.5f, 0.5f},
    {host::PrimitiveShape::Quad, 2, 0, 0},
};

class PrimitivesTest : public ::testing::TestWithParam<Expected> {};

TEST_P(PrimitivesTest, CountsNormalsAndOutwardFaces) {
    const Expected& e = GetParam();
    const host::Mesh& mesh = host::Primitives::Get(e.shape);
    ASSERT_EQ(mesh.triangleCount(), e.triangles);
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    // No vertices are shared between triangles, so a vertex can carry its face's normal; the loop
    // relies on this when it reads corners at 3t, 3t + 1 and 3t + 2.
    ASSERT_EQ(mesh.vertexCount(), 3 * e.triangles);

    glm::vec3 vectorArea(0);
    float volume = 0;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        glm::vec3 a = mesh.positions[3 * t], b = mesh.positions[3 * t + 1], c = mesh.positions[3 * t + 2];
        glm::vec3 n = mesh.normals[3 * t];
        EXPECT_NEAR(glm::length(n), 1, 1e-5f);
        EXPECT_EQ(mesh.normals[3 * t + 1], n);
        EXPECT_EQ(mesh.normals[3 * t + 2], n);
        // Points to the side from which the corners run by the right-hand rule, and is twice the
        // triangle's area long. It must agree with the stored normal.
        glm::vec3 cross = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(cross, n), 0) << "triangle " << t << " winds against its normal";
        vectorArea += cross * 0.5f;
        // This is the signed volume of the tetrahedron from the origin to the triangle; over a
        // closed surface the parts outside the solid cancel. The quad's plane passes through the
        // origin, so it adds 0.
        volume += glm::dot(a, glm::cross(b, c)) / 6;  // signed: positive when faces point out
    }
    EXPECT_GE(volume, e.minVolume - 1e-4f);
    EXPECT_LE(volume, e.maxVolume + 1e-4f);
    if (e.shape == host::PrimitiveShape::Quad) {
        EXPECT_EQ(mesh.normals[0], glm::vec3(0, 0, -1));
    } else {
        // A closed surface: its faces' area vectors cancel out.
        EXPECT_NEAR(glm::length(vectorArea), 0, 1e-4f);
    }

    // Unit-sized and centred.
    EXPECT_EQ(mesh.bounds.min.x, -0.5f);
    EXPECT_EQ(mesh.bounds.max.x, 0.5f);
    EXPECT_NEAR(mesh.bounds.min.y, -0.5f, 1e-6f);
    EXPECT_NEAR(mesh.bounds.max.y, 0.5f, 1e-6f);
    // The quad is flat and lies at z = 0, so it has no depth.
    float depth = e.shape == host::PrimitiveShape::Quad ? 0 : 0.5f;
    EXPECT_NEAR(mesh.bounds.min.z, -depth, 1e-6f);
    EXPECT_NEAR(mesh.bounds.max.z, depth, 1e-6f);

    // Name and Parse must undo each other for every shape in the table.
    EXPECT_EQ(host::Primitives::Parse(host::Primitives::Name(e.shape)), e.shape);
    EXPECT_EQ(&host::Primitives::Get(e.shape), &mesh);  // built once, shared
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitivesTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(host::Primitives::Name(info.param.shape)); });

TEST(PrimitivesNames, OtherNamesAreModels) {
    // Matching is exact: the capitalised word is not a shape name, although the enumerator is
    // spelled that way.
    EXPECT_FALSE(host::Primitives::Parse("Box"));
    EXPECT_FALSE(host::Primitives::Parse("PlaneHull"));
    EXPECT_FALSE(host::Primitives::Parse(""));
}

}  // namespace
