/*
 * Checks that one Step(0.1f) with a scene runs five fixed steps.
 */
#include "host/core/Engine.hpp"
#include <gtest/gtest.h>
TEST(Smoke, Steps) { host::Engine e; e.CreateScene("s"); e.Step(0.1f); EXPECT_EQ(e.fixedStepsLastFrame(), 5); }
