#include "app/render/DrawTarget.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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
    ASSERT_TRUE(target->FollowWindowSize(error)) << error;
    SDL_SetRenderDrawColor(target->renderer(), 10, 200, 30, 255);
    SDL_RenderClear(target->renderer());
    const SDL_Color pixel = target->ReadPixel(60, 100);
    EXPECT_EQ(pixel.r, 10);
    EXPECT_EQ(pixel.g, 200);
    EXPECT_EQ(pixel.b, 30);
    target->Present();

    SDL_SetWindowSize(target->window(), 150, 260);
    ASSERT_TRUE(target->FollowWindowSize(error)) << error;
    EXPECT_EQ(target->width(), 150);
    EXPECT_EQ(target->height(), 260);
    ASSERT_NE(target->surface(), nullptr);
    EXPECT_EQ(target->surface()->w, 150);
    SDL_SetRenderDrawColor(target->renderer(), 1, 2, 3, 255);
    SDL_RenderClear(target->renderer());
    EXPECT_EQ(target->ReadPixel(149, 259).b, 3);
    target->Present();
}

// The browser's canvas target, run on SDL's dummy video driver: a window whose frames are
// drawn into a surface in memory and copied onto the window by Present.
class CanvasTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Clears the frame to a colour and presents it.
    static void Show(app::DrawTarget& target, SDL_Color c) {
        SDL_SetRenderDrawColor(target.renderer(), c.r, c.g, c.b, 255);
        SDL_RenderClear(target.renderer());
        target.Present();
    }

    // One pixel of what the window shows.
    static SDL_Color OnWindow(app::DrawTarget& target, int x, int y) {
        SDL_Surface* screen = SDL_GetWindowSurface(target.window());
        Uint32 pixel = 0;
        SDL_LockSurface(screen);
        std::memcpy(&pixel, static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel,
                    screen->format->BytesPerPixel);
        SDL_UnlockSurface(screen);
        SDL_Color c{};
        SDL_GetRGB(pixel, screen->format, &c.r, &c.g, &c.b);
        return c;
    }
};

TEST_F(CanvasTargetTest, DrawsInMemoryAndPresentsOntoTheWindow) {
    std::string error;
    auto target = app::DrawTarget::OpenCanvas("canvas", 120, 200, error);
    ASSERT_TRUE(target) << error;
    EXPECT_FALSE(target->headless());
    ASSERT_NE(target->surface(), nullptr);  // the renderer fills it directly, as headless
    EXPECT_EQ(target->width(), 120);
    EXPECT_EQ(target->height(), 200);
    EXPECT_FLOAT_EQ(target->pixelScaleX(), 1.0f);

    Show(*target, SDL_Color{200, 30, 40, 255});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{119, 199}}) {
        SDL_Color c = OnWindow(*target, x, y);
        EXPECT_EQ((c.r << 16) | (c.g << 8) | c.b, (200 << 16) | (30 << 8) | 40) << x << "," << y;
    }
}

TEST_F(CanvasTargetTest, FollowsTheWindowSize) {
    std::string error;
    auto target = app::DrawTarget::OpenCanvas("canvas", 120, 200, error);
    ASSERT_TRUE(target) << error;
    ASSERT_TRUE(target->FollowWindowSize(error)) << error;  // unchanged: nothing to do
    SDL_Renderer* before = target->renderer();
    EXPECT_EQ(target->width(), 120);

    SDL_SetWindowSize(target->window(), 90, 260);
    ASSERT_TRUE(target->FollowWindowSize(error)) << error;
    EXPECT_EQ(target->width(), 90);
    EXPECT_EQ(target->height(), 260);
    EXPECT_EQ(target->surface()->w, 90);
    EXPECT_NE(target->renderer(), before);  // a new one: textures made on the old one go with it

    Show(*target, SDL_Color{10, 220, 90, 255});
    SDL_Color c = OnWindow(*target, 89, 259);
    EXPECT_EQ((c.r << 16) | (c.g << 8) | c.b, (10 << 16) | (220 << 8) | 90);
}

TEST_F(CanvasTargetTest, OtherTargetsHaveNothingToFollow) {
    std::string error;
    auto headless = app::DrawTarget::CreateHeadless(64, 32, error);
    ASSERT_TRUE(headless) << error;
    SDL_Renderer* renderer = headless->renderer();
    EXPECT_TRUE(headless->FollowWindowSize(error));
    EXPECT_EQ(headless->renderer(), renderer);
    EXPECT_EQ(headless->width(), 64);
}

}  // namespace
