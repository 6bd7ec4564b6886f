#include "host/ui/Image.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

// Fades the cross-fade alpha towards a target every frame, the way a pulsing frame does.
class Pulse : public host::Behaviour {
public:
    float target = 0;
    void Update() override { GetComponent<host::Graphic>()->CrossFadeAlpha(target, 0.2f, false); }
};

TEST(Graphic, CrossFadeAlphaOverTimeAndWithTheTimeScale) {
    test::UiWorld world;
    host::Canvas& canvas = world.MakeCanvas();
    auto& image = world.MakeBox("Image", canvas, {0, 0}, {10, 10}, false).gameObject().AddComponent<host::Image>();
    image.color = host::Color(1, 1, 1, 0.8f);

    image.CrossFadeAlpha(0, 0.5f, false);  // before any frame: its first step advances by nothing
    world.Step(15);
    EXPECT_NEAR(image.crossFadeAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image.drawColor().a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.8f);  // the colour's own alpha is not the fade's
    world.Run(0.5f);
    EXPECT_EQ(image.crossFadeAlpha(), 0);

    world.engine.time().SetTimeScale(0);
    world.Step();
    image.CrossFadeAlpha(1, 0.5f, false);
    world.Run(1);
    EXPECT_NEAR(image.crossFadeAlpha(), 0, 1e-6f);  // scaled time stands still
    image.CrossFadeAlpha(1, 0.5f, true);
    world.Run(0.6f);
    EXPECT_EQ(image.crossFadeAlpha(), 1);
}

TEST(Graphic, RestartingTheFadeEveryFrameStillMoves) {
    test::UiWorld world;
    host::Canvas& canvas = world.MakeCanvas();
    auto& rt = world.MakeBox("Frame", canvas, {0, 0}, {10, 10}, false);
    rt.gameObject().AddComponent<host::Image>();
    rt.gameObject().AddComponent<Pulse>();
    auto& image = *rt.GetComponent<host::Image>();
    world.Step();
    float first = image.crossFadeAlpha();
    EXPECT_LT(first, 1.0f);
    world.Run(1);
    EXPECT_LT(image.crossFadeAlpha(), 0.01f);
}

}  // namespace
