#pragma once
#include "host/core/Engine.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host {

class Camera;

// A picture read back from an off-screen render: 24-bit RGB, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// Draws one camera into a render target of its own and reads the pixels back. The program's
// drawing code provides it (the game cannot reach the drawing code itself).
class OffscreenRenderer {
public:
    virtual ~OffscreenRenderer() = default;
    // Renders `camera` alone over its background colour into a width x height target (the
    // camera's own rect is ignored: it fills the target) and reads it into `out`.
    virtual bool RenderCamera(const Camera& camera, int width, int height, RgbImage& out, std::string& error) = 0;
    virtual bool WritePng(const RgbImage& image, const std::filesystem::path& file, std::string& error) = 0;
};

// Where game code finds the off-screen renderer: engine.Get<OffscreenRendering>().renderer(),
// null when the program set none (some tests).
class OffscreenRendering final : public EngineModule {
public:
    explicit OffscreenRendering(Engine&) {}
    void SetRenderer(OffscreenRenderer* renderer) { renderer_ = renderer; }
    OffscreenRenderer* renderer() const { return renderer_; }

private:
    OffscreenRenderer* renderer_ = nullptr;
};

}  // namespace host
