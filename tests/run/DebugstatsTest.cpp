#include "aircraft/GunController.hpp"
#include "host/input/Input.hpp"
#include "host/ui/Text.hpp"
#include "run/Debugstats.hpp"
#include "support/TestWorld.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

TEST(DebugstatsTest, ShowsTheBasicGunFiguresAndTogglesWithItsKey) {
    test::TestWorld world;
    auto& guns = world.Create("Guns").AddComponent<game::GunController>();
    host::GameObject& root = world.Create("Debug");
    host::GameObject& overlay = world.Create("Overlay", &root.transform());
    auto& rate = world.Create("Rate", &overlay.transform()).AddComponent<host::Text>();
    auto& power = world.Create("Power", &overlay.transform()).AddComponent<host::Text>();
    auto& stats = root.AddComponent<game::Debugstats>();
    stats.GunRateText = &rate;
    stats.GunDMGText = &power;
    stats.Overlay = &overlay;
    world.Step();
    EXPECT_EQ(rate.text(), "0.199sec");
    EXPECT_EQ(power.text(), fmt::format("{:.3f}", guns.GetPowerForGun(game::GunType::Automatic)));

    guns.DefaultGunUpgrade = 150;  // the interval bottoms out at 0.1 s
    world.Step();
    EXPECT_EQ(rate.text(), "0.100sec");

    host::Input& input = world.engine.Get<host::Input>();
    input.PushKey("F3", true);
    world.Step();
    input.PushKey("F3", false);
    EXPECT_FALSE(overlay.activeSelf());
    guns.DefaultGunUpgrade = 10;
    world.Step();
    EXPECT_EQ(rate.text(), "0.100sec");  // hidden: left as it was
    input.PushKey("F3", true);
    world.Step();
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(rate.text(), "0.190sec");
}

}  // namespace
