/*
 * Spins a prop in a built level by its vector once a frame, stops it in the freeze unless it turns
 * on player moves, then blends it towards an opposite spin.
 */
#include "decor/ContinuosRotation.hpp"

#include "host/math/Math.hpp"
#include "levels/LevelWorld.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ContinuosRotationTest, TurnsByItsVectorEachFrameBlendsToATargetAndHoldsInTheFreeze) {
    test::LevelWorld world;
    world.Build({1});
    host::GameObject& go = world.Create("Prop");
    auto& spin = go.AddComponent<game::ContinuosRotation>();
    spin.rotationVector = {0, 3, 0};
    world.Step(10);
    EXPECT_NEAR(host::math::EulerAngles(go.transform().localRotation()).y, 30, 1e-3f) << "degrees a frame";

    world.ui->SetBoomTime(true);
    world.Step(10);
    EXPECT_NEAR(host::math::EulerAngles(go.transform().localRotation()).y, 30, 1e-3f);
    spin.rotateOnlyOnPlayerMove = true;
    world.Step(10);
    EXPECT_NEAR(host::math::EulerAngles(go.transform().localRotation()).y, 60, 1e-3f);
    world.ui->SetBoomTime(false);

    // At 2 a second the blend lasts 0.5 s: 0.25 s is midway, and 0.25 + 0.3 = 0.55 s is past its
    // end.
    spin.SetTargetRotation(0, -3, 0, 2);
    world.Run(0.25f);
    EXPECT_GT(spin.rotationVector.y, -3);
    EXPECT_LT(spin.rotationVector.y, 3);
    world.Run(0.3f);
    EXPECT_FLOAT_EQ(spin.rotationVector.y, -3) << "the blend is done after 1 / 2 s";
}

}  // namespace
