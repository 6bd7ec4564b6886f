/*
 * Checks the two formulas that the scene's render settings provide: how much of a surface remains
 * visible through fog at a distance, and which ambient colour reaches a surface facing a given
 * way.
 */
#include "host/render/RenderSettings.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RenderSettings, FogFactorPerMode) {
    test::TestWorld world;
    host::RenderSettings& rs = world.engine.Get<host::RenderSettings>();
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 20;
    rs.fogDensity = 0.1f;
    // Far beyond the end distance, yet the factor is 1, because the fog switch is still off.
    EXPECT_FLOAT_EQ(rs.FogFactor(500), 1);  // fog off
    rs.fog = true;
    struct Case {
        host::FogMode mode;
        float distance, factor;
    };
    // Linear fog runs from 1 at the start to 0 at the end and is clamped outside: at 15, (20 - 15)
    // / (20 - 10) = 0.5. The exponential modes use density times distance, 0.1 x 10 = 1, and its
    // square, (0.1 x 20)² = 4.
    const Case cases[] = {
        {host::FogMode::Linear, 5, 1},
        {host::FogMode::Linear, 15, 0.5f},
        {host::FogMode::Linear, 25, 0},
        {host::FogMode::Exponential, 10, std::exp(-1.0f)},
        {host::FogMode::ExponentialSquared, 20, std::exp(-4.0f)},
    };
    for (const Case& c : cases) {
        rs.fogMode = c.mode;
        EXPECT_NEAR(rs.FogFactor(c.distance), c.factor, 1e-6f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST(RenderSettings, AmbientBlendsSkyEquatorAndGround) {
    test::TestWorld world;
    host::RenderSettings& rs = world.engine.Get<host::RenderSettings>();
    rs.ambientSkyColor = {1, 0, 0, 1};
    rs.ambientEquatorColor = {0, 1, 0, 1};
    rs.ambientGroundColor = {0, 0, 1, 1};
    EXPECT_EQ(rs.AmbientFor({0, 1, 0}), rs.ambientSkyColor);
    EXPECT_EQ(rs.AmbientFor({1, 0, 0}), rs.ambientEquatorColor);
    EXPECT_EQ(rs.AmbientFor({0, -1, 0}), rs.ambientGroundColor);
    // Halfway down in y gives half equator and half ground. The vector is used at the length
    // given; normalized, it would point straight down and return pure ground.
    EXPECT_EQ(rs.AmbientFor({0, -0.5f, 0}), host::Color(0, 0.5f, 0.5f, 1));
}

}  // namespace
