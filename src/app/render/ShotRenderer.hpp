#pragma once
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Renderer.hpp"
#include "host/render/OffscreenRendering.hpp"

#include <memory>

namespace host {
class Engine;
}

namespace app {

class DrawTarget;

// The off-screen renderer the game's pictures are made with: a software target of the asked
// size (made again when the size changes), drawn by a renderer and glyph atlas of its own so
// the screen's textures are left alone.
class ShotRenderer final : public host::OffscreenRenderer {
public:
    explicit ShotRenderer(host::Engine& engine);
    ~ShotRenderer() override;

    bool RenderCamera(const host::Camera& camera, int width, int height, host::RgbImage& out,
                      std::string& error) override;
    bool WritePng(const host::RgbImage& image, const std::filesystem::path& file, std::string& error) override;

private:
    host::Engine* engine_;
    GlyphAtlas atlas_;
    Renderer renderer_{atlas_};
    std::unique_ptr<DrawTarget> target_;
};

}  // namespace app
