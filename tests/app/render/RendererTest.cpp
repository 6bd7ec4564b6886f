/*
 * Checks the 3D renderer by drawing small scenes into a 64x64 headless target and comparing single
 * pixels with colours worked out by hand. The fixture's setup fixes the camera, light and ambient
 * colour, so a lit front face shows its own colour times 1.2. Tests then add objects to the world,
 * call Draw, which steps the world before rendering it, and read the result back from the target.
 * World, target and settings are shared within a test, so a change to a material, camera or
 * setting carries over into its later draws.
 */
#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Renderer.hpp"
#include "host/data/Content.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/DebugRays.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/ParticleSystem.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/Screen.hpp"
#include "host/render/TextMesh.hpp"
#include "support/TestWorld.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The three channels differ, so a swap of red and blue would show up even in the background
// checks.
constexpr SDL_Color kClear{10, 20, 30, 255};

// A 64x64 screen, a camera three units in front of the origin looking along +z, and the
// light straight into the faces that look back at it.
class RendererTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use target
    // without checking it for null.
    void SetUp() override {
        std::string error;
        target = app::DrawTarget::CreateHeadless(kSize, kSize, error);
        ASSERT_TRUE(target) << error;
        ASSERT_TRUE(atlas.Load(app::GlyphAtlas::kDefaultFont, error)) << error;
        auto& screen = world.engine.Get<host::Screen>();
        screen.width = screen.height = kSize;
        auto& settings = world.engine.Get<host::RenderSettings>();
        settings.lightDirection = {0, 0, 1};
        settings.lightIntensity = 1;
        // Sky, equator and ground get the same ambient colour, so the ambient part of the shade
        // does not depend on which way a face points.
        settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
        world.engine.Get<host::CameraRegistry>();
        world.engine.Get<host::RendererRegistry>();
        camera = &AddCamera("Main Camera", {0, 0, -3}, 0);
        camera->gameObject().SetTag("MainCamera");
    }

    host::Camera& AddCamera(const char* name, glm::vec3 position, float depth) {
        host::GameObject& go = world.Create(name);
        go.transform().SetPosition(position);
        auto& c = go.AddComponent<host::Camera>();
        c.fieldOfView = 60;
        c.depth = depth;
        // The camera takes channels from 0 to 1. Dividing by 255 lets untouched pixels be compared
        // with kClear exactly.
        c.backgroundColor = {kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1};
        return c;
    }

    host::MeshRenderer& AddBox(glm::vec3 position, host::Color color, const char* mesh = "box") {
        host::GameObject& go = world.Create(mesh);
        go.transform().SetPosition(position);
        auto& r = go.AddComponent<host::MeshRenderer>();
        r.SetMesh(mesh);
        r.SetColor(color);
        return r;
    }

    // The step comes first and moves game time on, so repeated draws also age particles and debug
    // rays.
    void Draw() {
        world.Step();
        renderer.Draw(world.engine, target->renderer(), kSize, kSize);
    }

    // Alpha is not compared. The checks are EXPECTs, so a wrong pixel reports its channels and the
    // test carries on.
    void ExpectPixel(int x, int y, SDL_Color c) {
        SDL_Color p = target->ReadPixel(x, y);
        EXPECT_EQ(p.r, c.r) << "at " << x << "," << y;
        EXPECT_EQ(p.g, c.g) << "at " << x << "," << y;
        EXPECT_EQ(p.b, c.b) << "at " << x << "," << y;
    }

    test::TestWorld world;
    std::unique_ptr<app::DrawTarget> target;
    app::GlyphAtlas atlas;
    // Built from atlas, so atlas has to stay declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    app::Renderer renderer{atlas};
    // Points at a component that belongs to world; it is not freed here.
    host::Camera* camera = nullptr;
};

TEST_F(RendererTest, AUnitBoxInFrontOfTheCameraShowsItsShadedColourInTheScreenshot) {
    AddBox({0, 0, 0}, {0.5f, 0.25f, 0.125f, 1});
    Draw();
    // The box spans the middle third of the view (1 unit at 2.5 units with a 60 degree field).
    ExpectPixel(kSize / 2, kSize / 2, {153, 77, 38, 255});  // colour x (ambient 0.2 + light 1)
    // At 2.5 units half the view is 2.5 x tan 30 = 1.44 units, or 32 pixels, so the box's half
    // unit covers about 11. It fills roughly 21 to 43 on both axes: 9 pixels off centre is inside,
    // row 12 is outside.
    ExpectPixel(kSize / 2 - 9, kSize / 2 + 9, {153, 77, 38, 255});
    ExpectPixel(0, 0, kClear);
    ExpectPixel(kSize - 1, kSize - 1, kClear);
    ExpectPixel(kSize / 2, 12, kClear);  // above the box

    // The PNG holds the same pixels.
    std::filesystem::path file = std::filesystem::temp_directory_path() / "skyrush-renderer-test.png";
    std::string error;
    ASSERT_TRUE(target->SavePng(file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, which is the byte order
    // the pixel lambda below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_EQ(pixel(kSize / 2, kSize / 2).r, 153);
    EXPECT_EQ(pixel(kSize / 2, kSize / 2).g, 77);
    EXPECT_EQ(pixel(0, 0).b, kClear.b);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);
}

TEST_F(RendererTest, MaterialPropertiesTintBrightenAndFogTheSurface) {
    host::MeshRenderer& box = AddBox({0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    host::Material& material = *box.material();
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {153, 153, 153, 255});  // 0.5 x 1.2

    material.SetColor("_TintColor", {1, 0.5f, 0, 1});
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {153, 77, 0, 255});

    // Emission is added after the lighting and tint: blue is tinted down to 0, yet 0.5 x 255 shows
    // as 128.
    material.SetColor("_EmissionColor", {0, 0, 0.5f, 0});
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {153, 77, 128, 255});

    // Half fogged at 2.5 units: towards the settings' white, or the material's own green.
    auto& settings = world.engine.Get<host::RenderSettings>();
    settings.fog = true;
    settings.fogMode = host::FogMode::Linear;
    settings.fogStartDistance = 0;
    settings.fogEndDistance = 5;
    settings.fogColor = {1, 1, 1, 1};
    // Back to a neutral tint and no emission, so the surface is 0.6 again. Fog at 2.5 of 5 units
    // mixes in half: 0.5 x 0.6 + 0.5 x 1 = 0.8, which is 204.
    material.SetColor("_TintColor", {1, 1, 1, 1});
    material.SetColor("_EmissionColor", {0, 0, 0, 0});
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {204, 204, 204, 255});
    // The material's fog colour wins over the settings' white. Red and blue drop to 0.3 and green
    // stays at 0.8.
    material.SetColor("_FogColor", {0, 1, 0, 1});
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {76, 204, 76, 255});
}

TEST_F(RendererTest, HiddenRenderersAndLayersTheCameraSkipsAreNotDrawn) {
    host::MeshRenderer& box = AddBox({0, 0, 0}, {1, 1, 1, 1});
    box.gameObject().SetActive(false);
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, kClear);

    box.gameObject().SetActive(true);
    // The box is active again here, so only the culling mask can keep it off the screen.
    box.gameObject().SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, kClear);

    // -1 has all bits set, so layer 5 is seen again. White times 1.2 is clamped to 255.
    camera->cullingMask = -1;
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {255, 255, 255, 255});
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndADepthOnlyCameraKeepsWhatIsBehind) {
    // A background camera (depth -1) sees a red box on layer 1; the main camera (depth 0)
    // clears only depth and sees a small green box on layer 0 in front of it.
    host::Camera& background = AddCamera("Background", {0, 0, -3}, -1);
    background.cullingMask = 1 << 1;
    camera->cullingMask = 1 << 0;
    // The green box's front face is at z -0.15, behind the red one's at -0.5. It shows only
    // because this camera clears the depth the background camera left.
    camera->clearFlags = host::CameraClearFlags::Depth;
    host::MeshRenderer& red = AddBox({0, 0, 0}, {1, 0, 0, 1});
    red.gameObject().SetLayer(1);
    host::MeshRenderer& green = AddBox({0, 0, 0}, {0, 1, 0, 1});
    green.transform().SetLocalScale(glm::vec3(0.3f));
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {0, 255, 0, 255});
    // The green box reaches about 3 pixels from the centre and the red one about 11, so 8 pixels
    // out only red can show.
    ExpectPixel(kSize / 2 - 8, kSize / 2, {255, 0, 0, 255});
    ExpectPixel(0, 0, kClear);

    // With a solid clear the main camera hides what the background camera drew.
    camera->clearFlags = host::CameraClearFlags::SolidColor;
    Draw();
    ExpectPixel(kSize / 2 - 8, kSize / 2, kClear);
    ExpectPixel(kSize / 2, kSize / 2, {0, 255, 0, 255});
}

// The template's root sits at (5, 5, 5), yet the model is expected around its own object's origin,
// so the root's position must not be added. The inactive "Off" part is nearer to the camera and
// would cover both halves in green if it were drawn.
TEST_F(RendererTest, AModelDrawsTheColouredPrimitivePartsOfItsTemplate) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("skyrush-model-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "templates");
    // Left half red, right half blue, seen from the camera (screen right is +x).
    std::ofstream(folder / "templates" / "models.json") << R"({"templates": [
        {"name": "TwoTone", "Position": [5, 5, 5], "children": [
            {"name": "Left", "Position": [-0.25, 0, 0], "Scale": [0.5, 1, 1],
             "components": [{"type": "MeshRenderer", "Mesh": "box", "Color": [1, 0, 0]}]},
            {"name": "Right", "Position": [0.25, 0, 0], "Scale": [0.5, 1, 1],
             "components": [{"type": "MeshRenderer", "Mesh": "box", "Color": [0, 0, 1]}]},
            {"name": "Off", "active": false, "Position": [0, 0, -1],
             "components": [{"type": "MeshRenderer", "Mesh": "box", "Color": [0, 1, 0]}]}]}]})";
    // The temporary ofstream above closes at the end of its statement, so the JSON is fully on
    // disk before the folder is handed over.
    world.engine.Get<host::Content>().SetDirectory(folder);
    auto& settings = world.engine.Get<host::RenderSettings>();
    settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = {0, 0, 0, 1};
    AddBox({0, 0, 0}, {1, 1, 1, 1}, "TwoTone");
    Draw();
    ExpectPixel(kSize / 2 - 5, kSize / 2, {255, 0, 0, 255});
    ExpectPixel(kSize / 2 + 5, kSize / 2, {0, 0, 255, 255});
    ExpectPixel(0, 0, kClear);
    std::filesystem::remove_all(folder);
}

TEST_F(RendererTest, ParticlesAndWorldTextShowInTheirColours) {
    host::GameObject& burst = world.Create("Burst");
    auto& particles = burst.AddComponent<host::ParticleSystem>();
    particles.playOnAwake = false;
    // Without speed the particle stays at the origin through the step in Draw, so it is still at
    // the screen's centre when the pixel is read.
    particles.startSpeed = {0, 0};
    particles.startSize = {0.4f, 0.4f};
    particles.startColor = {1, 1, 0, 1};
    particles.fadeOut = false;
    particles.Emit(1);
    Draw();
    ExpectPixel(kSize / 2, kSize / 2, {255, 255, 0, 255});
    // Otherwise the yellow particle could still be there at the centre, where the text is about to
    // be drawn.
    particles.Clear();

    host::GameObject& label = world.Create("Label");
    label.transform().SetPosition({0, 0, 0});
    auto& text = label.AddComponent<host::TextMesh>();
    text.text = "||||";
    text.color = {0, 1, 1, 1};
    text.characterSize = 1;
    text.anchor = host::TextAnchor::MiddleCenter;
    text.alignment = host::TextAlignment::Center;
    Draw();
    int cyan = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            SDL_Color p = target->ReadPixel(x, y);
            // Glyph edges may blend with the background, so near-cyan pixels are counted instead
            // of testing one exact position. The clear colour, with green 20 and blue 30, never
            // counts.
            if (p.r < 40 && p.g > 200 && p.b > 200) ++cyan;
        }
    EXPECT_GT(cyan, 20);
    ExpectPixel(0, 0, kClear);
}

// Debug rays are drawn as thin lines in their colour for as long as they last.
TEST_F(RendererTest, ADebugRayShowsAsALineUntilItsTimeIsUp) {
    // Counts over a whole column, so the test need not know on which row the thin line lands.
    auto RedInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < kSize; ++y) {
            SDL_Color p = target->ReadPixel(x, y);
            n += p.r == 255 && p.g == 0 && p.b == 0 ? 1 : 0;
        }
        return n;
    };
    // Runs from x -1 to 1 at 3 units, where half the view is about 1.73 units. That is roughly
    // columns 14 to 50, so column 16 is on the ray and column 2 is not.
    world.engine.Get<host::DebugRays>().DrawRay({-1, 0, 0}, {2, 0, 0}, {1, 0, 0, 1}, 0.5f);
    Draw();
    EXPECT_GE(RedInColumn(kSize / 2), 1);
    EXPECT_GE(RedInColumn(kSize / 4), 1);
    EXPECT_EQ(RedInColumn(2), 0) << "the ray ends before the screen's edge";
    // 0.6 seconds outlasts the ray's 0.5, so the next draw must leave it out.
    world.Run(0.6f);
    Draw();
    EXPECT_EQ(RedInColumn(kSize / 2), 0);
}

}  // namespace
