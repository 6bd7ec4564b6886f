#include "app/render/DrawTarget.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Windows of the dummy video driver, which has no GL: every way of drawing has to make do
// with SDL's software window renderer, and says so.
class DrawTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(DrawTargetTest, EachChoiceOpensAWindowAndSaysHowItDraws) {
    struct Case {
        app::RendererChoice choice;
        bool software;
        const char* says;
    };
    for (const Case c : {Case{app::RendererChoice::Software, true, "software, one streaming texture a frame (as asked)"},
                         Case{app::RendererChoice::Auto, true, "there is no accelerated renderer"},
                         Case{app::RendererChoice::Gpu, false, "only SDL's software window renderer opens"}}) {
        std::string description, error;
        auto target = app::DrawTarget::OpenWindow("Test", 120, 200, c.choice, description, error);
        ASSERT_NE(target, nullptr) << error;
        EXPECT_EQ(target->software(), c.software) << description;
        EXPECT_NE(description.find(c.says), std::string::npos) << description;
        EXPECT_FALSE(target->headless());
        EXPECT_EQ(target->width(), 120);
        EXPECT_EQ(target->height(), 200);
    }
}

// A software window draws into its surface, shows it, and reads it back; when the window
// grows, the surface follows at the next fit.
TEST_F(DrawTargetTest, ASoftwareWindowsSurfaceIsDrawnShownAndFollowsTheWindowsSize) {
    std::string description, error;
    auto target = app::DrawTarget::OpenWindow("Test", 120, 200, app::RendererChoice::Software, description, error);
    ASSERT_NE(target, nullptr) << error;
    ASSERT_TRUE(target->FitToWindow(error)) << error;
    SDL_SetRenderDrawColor(target->renderer(), 10, 200, 30, 255);
    SDL_RenderClear(target->renderer());
    const SDL_Color pixel = target->ReadPixel(60, 100);
    EXPECT_EQ(pixel.r, 10);
    EXPECT_EQ(pixel.g, 200);
    EXPECT_EQ(pixel.b, 30);
    target->Present();

    SDL_SetWindowSize(target->window(), 150, 260);
    ASSERT_TRUE(target->FitToWindow(error)) << error;
    EXPECT_EQ(target->width(), 150);
    EXPECT_EQ(target->height(), 260);
    ASSERT_NE(target->surface(), nullptr);
    EXPECT_EQ(target->surface()->w, 150);
    SDL_SetRenderDrawColor(target->renderer(), 1, 2, 3, 255);
    SDL_RenderClear(target->renderer());
    EXPECT_EQ(target->ReadPixel(149, 259).b, 3);
    target->Present();
}

}  // namespace
