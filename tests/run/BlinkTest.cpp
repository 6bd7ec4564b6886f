#include "run/Blink.hpp"

#include "host/render/Material.hpp"
#include "host/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Blink, OnWhileTheSineIsNegative) {
    struct Case {
        float timer;
        bool on;
    };
    // sin((1 - t) × 60): t = 1 gives 0 (off); 1 - t = 0.06 gives sin(3.6) < 0 (on);
    // 1 - t = 0.03 gives sin(1.8) > 0 (off).
    for (Case c : {Case{1, false}, Case{0.94f, true}, Case{0.97f, false}}) {
        EXPECT_EQ(game::BlinkOn(c.timer), c.on) << "timer " << c.timer;
    }
}

TEST(Blink, TheSwapGivesBackTheMaterialTheRendererWore) {
    struct Case {
        const char* name;
        bool ownBefore;  // the renderer wore its material as its own, not shared
    };
    for (Case c : {Case{"shared", false}, Case{"own", true}}) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        auto& renderer = w.Create("Plane").AddComponent<host::MeshRenderer>();
        auto basic = std::make_shared<host::Material>("Basic");
        if (c.ownBefore)
            renderer.SetMaterial(basic);
        else
            renderer.SetSharedMaterial(basic);
        game::BlinkMaterialSwap swap;
        swap.SetBlinkMaterial(host::Material("Blink"));

        swap.Show(&renderer, true);
        ASSERT_NE(renderer.sharedMaterial(), nullptr);
        EXPECT_EQ(renderer.sharedMaterial()->name, "Blink");
        swap.Show(&renderer, false);
        EXPECT_EQ(renderer.sharedMaterial(), basic);
        EXPECT_EQ(renderer.hasOwnMaterial(), c.ownBefore);

        // Another renderer (the plane model changed): its own material is taken afresh.
        auto& other = w.Create("Other").AddComponent<host::MeshRenderer>();
        auto otherBasic = std::make_shared<host::Material>("OtherBasic");
        other.SetSharedMaterial(otherBasic);
        swap.Show(&other, true);
        swap.Show(&other, false);
        EXPECT_EQ(other.sharedMaterial(), otherBasic);
        swap.Show(nullptr, true);  // no renderer: nothing to do
    }
}

}  // namespace
