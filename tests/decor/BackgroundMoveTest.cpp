#include "decor/BackgroundMove.hpp"
#include "decor/Backgrounds.hpp"
#include "host/core/Scene.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

// SetSpeed reaches every background of the scene, shown or hidden, and forgets one that is
// destroyed.
TEST(BackgroundMoveTest, SetSpeedReachesShownAndHiddenBackgroundsAndForgetsDestroyedOnes) {
    test::TestWorld world;
    game::BackgroundMove::SetSpeed(world.engine, 1);  // no background yet: nothing to set
    auto& shown = world.Create("Sea").AddComponent<game::BackgroundMove>();
    host::GameObject& theme = world.Create("Desert theme");
    theme.SetActive(false);
    auto& hidden = world.Create("Dunes", &theme.transform()).AddComponent<game::BackgroundMove>();
    auto& gone = world.Create("Old").AddComponent<game::BackgroundMove>();
    host::DestroyImmediate(gone.gameObject());

    game::BackgroundMove::SetSpeed(world.engine, 4.5f);
    EXPECT_EQ(shown.speed, 4.5f);
    EXPECT_EQ(hidden.speed, 4.5f);
    EXPECT_EQ(world.engine.Get<game::Backgrounds>().all(),
              (std::vector<game::BackgroundMove*>{&shown, &hidden}));
}

}  // namespace
