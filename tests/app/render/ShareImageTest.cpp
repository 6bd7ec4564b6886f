// The share picture: rendered off-screen once after start, read back at 640 x 640 and written
// as a PNG in the data folder.
#include "app/render/ShotRenderer.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/Screen.hpp"
#include "services/RenderShareImage.hpp"
#include "support/TestWorld.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

namespace {

struct ShareWorld {
    test::TestWorld world;
    app::ShotRenderer shots{world.engine};
    game::RenderShareImage* share = nullptr;
    host::Camera* shotCamera = nullptr;

    ShareWorld() {
        auto& screen = world.engine.Get<host::Screen>();
        screen.width = 540;  // the screen's shape is not the picture's
        screen.height = 960;
        world.engine.Get<host::CameraRegistry>();
        world.engine.Get<host::RendererRegistry>();
        world.engine.Get<host::OffscreenRendering>().SetRenderer(&shots);
        host::GameObject& main = world.Create("Main Camera");
        main.SetTag("MainCamera");
        auto& mainCamera = main.AddComponent<host::Camera>();
        mainCamera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};

        host::GameObject& model = world.Create("Plane");
        model.transform().SetPosition({0, 0, 4});
        auto& mesh = model.AddComponent<host::MeshRenderer>();
        mesh.SetMesh("box");
        mesh.SetColor({1, 0.6f, 0.1f, 1});

        host::GameObject& cameraGo = world.Create("ShotCamera");
        shotCamera = &cameraGo.AddComponent<host::Camera>();
        host::GameObject& shareGo = world.Create("Share");
        share = &shareGo.AddComponent<game::RenderShareImage>();
        share->ShotCamera = shotCamera;
        host::GameObject& overlay = world.Create("FrontLayer");
        share->FrontLayer = &overlay;
    }
};

TEST(RenderShareImage, ThePictureIsSquareNotBlankAndRenderedOnceAfterStart) {
    ShareWorld w;
    EXPECT_FALSE(w.share->rendered());
    w.world.Step();
    ASSERT_TRUE(w.share->rendered());
    const host::RgbImage& image = w.share->GetTexture();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 640);
    ASSERT_EQ(image.pixels.size(), 640u * 640u * 3u);
    // The model in the middle and the main camera's background at the corner.
    const std::uint8_t* corner = image.at(0, 0);
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{26, 51, 77}));
    const std::uint8_t* middle = image.at(320, 320);
    EXPECT_GT(middle[0], middle[2]);  // orange, not the blue background
    std::set<std::array<std::uint8_t, 3>> colours;
    for (int y = 0; y < 640; y += 8)
        for (int x = 0; x < 640; x += 8) colours.insert({image.at(x, y)[0], image.at(x, y)[1], image.at(x, y)[2]});
    EXPECT_GE(colours.size(), 2u);
    // The camera draws into the picture only, and the overlay shows only while it renders.
    EXPECT_FALSE(w.shotCamera->enabled());
    EXPECT_FALSE(w.share->FrontLayer->activeSelf());

    std::vector<std::uint8_t> first = image.pixels;
    w.world.Run(0.5f);
    EXPECT_EQ(w.share->GetTexture().pixels, first);
}

TEST(RenderShareImage, OnRequestThePictureIsWrittenAsAPngInTheDataFolder) {
    ShareWorld w;
    w.world.Step();
    ASSERT_TRUE(w.share->SaveShareImage());
    const auto file = w.world.engine.Get<host::Platform>().app().dataFolder() / "share.png";
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    // Without an off-screen renderer there is no picture, and the failure says so.
    ShareWorld bare;
    bare.world.engine.Get<host::OffscreenRendering>().SetRenderer(nullptr);
    bare.world.engine.log().Capture();
    bare.world.Step();
    EXPECT_FALSE(bare.share->rendered());
    EXPECT_FALSE(bare.share->SaveShareImage());
    EXPECT_TRUE(bare.world.engine.log().Contains("nothing can render off-screen"));
}

}  // namespace
