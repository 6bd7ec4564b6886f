#include "app/render/DrawTarget.hpp"
#include "app/render/WorldPass.hpp"
#include "host/core/Engine.hpp"
#include "host/render/RenderSettings.hpp"

#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <vector>

namespace {

// A unit box as a triangle list, corners counter-clockwise seen from outside.
std::vector<glm::vec3> UnitBox() {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<glm::vec3> out;
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[a] * sign;
            glm::vec3 u = axes[(a + 1) % 3] * sign;
            glm::vec3 v = glm::cross(n, u);  // cross(u, v) == n
            glm::vec3 c[4] = {0.5f * (n - u - v), 0.5f * (n + u - v), 0.5f * (n + u + v), 0.5f * (n - u + v)};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int i : order) out.push_back(c[i]);
        }
    return out;
}

class WorldPassTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        std::string error;
        target = app::DrawTarget::CreateHeadless(kSize, kSize, error);
        ASSERT_TRUE(target) << error;
        // A camera three units in front of the origin, looking along +z (y up).
        view.eye = {0, 0, -3};

        view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
                              glm::lookAtLH(view.eye, glm::vec3(0), glm::vec3(0, 1, 0));
        view.viewport = {0, 0, float(kSize), float(kSize)};
        settings.lightDirection = {0, 0, 1};  // straight into the box's front face
        settings.lightIntensity = 1;
        settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
        view.settings = &settings;
    }
    void Draw(const std::vector<glm::vec3>& mesh, const glm::mat4& model, host::Color color) {
        SDL_SetRenderDrawColor(target->renderer(), 10, 20, 30, 255);
        SDL_RenderClear(target->renderer());
        pass.Begin(view);
        pass.AddMesh(mesh.data(), int(mesh.size()), model, color);
        pass.Finish(target->renderer());
    }
    void ExpectPixel(int x, int y, SDL_Color c) {
        SDL_Color p = target->ReadPixel(x, y);
        EXPECT_EQ(p.r, c.r) << x << "," << y;
        EXPECT_EQ(p.g, c.g) << x << "," << y;
        EXPECT_EQ(p.b, c.b) << x << "," << y;
    }

    host::Engine engine;
    host::RenderSettings& settings = engine.Get<host::RenderSettings>();
    std::unique_ptr<app::DrawTarget> target;
    app::WorldView view;
    app::WorldPass pass;
};

TEST_F(WorldPassTest, ABoxShowsItsLitFrontFaceInTheCentreAndTheClearColourAtTheCorners) {
    Draw(UnitBox(), glm::mat4(1), {0.5f, 0.25f, 0.125f, 1});
    // Front face: colour x (ambient 0.2 + light 1.0).
    ExpectPixel(kSize / 2, kSize / 2, {153, 77, 38, 255});
    ExpectPixel(0, 0, {10, 20, 30, 255});
    ExpectPixel(kSize - 1, kSize - 1, {10, 20, 30, 255});
    // Only the front face faces the camera: its two triangles are all that is drawn.
    EXPECT_EQ(pass.trianglesDrawn(), 2);
}

TEST_F(WorldPassTest, FacesTurnedAwayFromTheEyeAreCulled) {
    // A square at the origin, in front of the camera: (b - a) x (c - a) is -z for `towards`
    // (out of the square, at the camera) and +z for `away`.
    std::vector<glm::vec3> towards = {{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    std::vector<glm::vec3> away = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Draw(towards, glm::mat4(1), {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(pass.trianglesDrawn(), 2);
    ExpectPixel(kSize / 2, kSize / 2, {153, 153, 153, 255});
    Draw(away, glm::mat4(1), {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(pass.trianglesDrawn(), 0);
    ExpectPixel(kSize / 2, kSize / 2, {10, 20, 30, 255});
}

TEST_F(WorldPassTest, NearerTrianglesAreDrawnOverFartherOnesWhateverTheOrder) {
    std::vector<glm::vec3> box = UnitBox();
    SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target->renderer());
    pass.Begin(view);
    pass.AddMesh(box.data(), int(box.size()), glm::translate(glm::mat4(1), {0, 0, -1}), {0, 1, 0, 1});  // near
    pass.AddMesh(box.data(), int(box.size()), glm::translate(glm::mat4(1), {0, 0, 1}), {1, 0, 0, 1});   // far
    pass.Finish(target->renderer());
    ExpectPixel(kSize / 2, kSize / 2, {0, 255, 0, 255});
}

TEST_F(WorldPassTest, DepthOrderHoldsOnBothSidesOfTheMiddleOfTheClipRangeAndTiesKeepTheOrderAdded) {
    // Squares facing the camera at the given distances from the eye: close ones have a
    // negative clip depth, far ones a positive one. Equal distances draw in the order added.
    std::vector<glm::vec3> square = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    struct Case {
        float first, second;  // distances, the first added green, the second red
        SDL_Color seen;
    };
    const Case cases[] = {
        {0.4f, 0.5f, {0, 255, 0, 255}},  // both in the near half
        {0.5f, 0.4f, {255, 0, 0, 255}},
        {0.4f, 5.0f, {0, 255, 0, 255}},  // across the sign change
        {5.0f, 0.4f, {255, 0, 0, 255}},
        {3.0f, 3.0f, {255, 0, 0, 255}},  // a tie: the one added last
        {0.4f, 0.4f, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target->renderer());
        pass.Begin(view);
        pass.AddMesh(square.data(), int(square.size()), glm::translate(glm::mat4(1), {0, 0, view.eye.z + c.first}),
                     {0, 1, 0, 1});
        pass.AddMesh(square.data(), int(square.size()), glm::translate(glm::mat4(1), {0, 0, view.eye.z + c.second}),
                     {1, 0, 0, 1});
        pass.Finish(target->renderer());
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        ExpectPixel(kSize / 2, kSize / 2, c.seen);
    }
}

TEST_F(WorldPassTest, ATriangleThroughTheNearPlaneIsClippedNotDropped) {
    // A floor strip from behind the eye to far in front of it, seen from slightly above.
    view.eye = {0, 1, -3};
    view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
                          glm::lookAtLH(view.eye, glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
    settings.lightDirection = {0, -1, 0};
    std::vector<glm::vec3> floor = {{-5, 0, -10}, {-5, 0, 50}, {5, 0, 50}, {-5, 0, -10}, {5, 0, 50}, {5, 0, -10}};
    Draw(floor, glm::mat4(1), {1, 1, 1, 1});
    EXPECT_EQ(pass.trianglesDrawn(), 3);  // one triangle cut to a quad, the other to a triangle
    ExpectPixel(kSize / 2, kSize - 1, {255, 255, 255, 255});  // below the horizon: floor
    ExpectPixel(kSize / 2, 0, {10, 20, 30, 255});             // above it: clear
}

TEST_F(WorldPassTest, AmbientLightDependsOnWhichWayAFaceTurns) {
    // From above and in front, the top face (facing the sky) and the front face (sideways)
    // show; the light is off so only the ambient colours count.
    settings.lightIntensity = 0;
    settings.ambientSkyColor = {1, 1, 1, 1};
    settings.ambientEquatorColor = {0.5f, 0.5f, 0.5f, 1};
    view.eye = {0, 3, -3};
    view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
                          glm::lookAtLH(view.eye, glm::vec3(0), glm::vec3(0, 1, 0));
    Draw(UnitBox(), glm::mat4(1), {1, 1, 1, 1});
    EXPECT_EQ(pass.trianglesDrawn(), 4);
    ExpectPixel(kSize / 2, kSize / 2 - 6, {255, 255, 255, 255});  // top face
    ExpectPixel(kSize / 2, kSize / 2 + 8, {128, 128, 128, 255});  // front face
}

TEST_F(WorldPassTest, FogBlendsTowardsTheFogColourWithDistance) {
    settings.fog = true;
    settings.fogMode = host::FogMode::Linear;
    settings.fogColor = {1, 1, 1, 1};
    settings.fogStartDistance = 0;
    settings.fogEndDistance = 5;  // the front face centre is 2.5 away: half fogged
    Draw(UnitBox(), glm::mat4(1), {0, 0, 0, 1});
    ExpectPixel(kSize / 2, kSize / 2, {128, 128, 128, 255});
}

}  // namespace
