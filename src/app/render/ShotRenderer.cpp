/*
 * Renders a camera into an off-screen target, copies the result into tightly packed RGB bytes and
 * writes such pictures as PNG files. The target is kept between pictures and replaced when the
 * size changes. Failures come back as false with a message in error.
 */
#include "app/render/ShotRenderer.hpp"

#include "app/render/DrawTarget.hpp"
#include "host/core/Log.hpp"

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <stb_image_write.h>
#else
#include <SDL_image.h>
#endif

namespace app {

// A missing font is only a warning: the atlas stays unloaded, and DrawTextMesh then returns early.
ShotRenderer::ShotRenderer(host::Engine& engine) : engine_(&engine) {
    std::string fontError;
    if (!atlas_.Load(GlyphAtlas::kDefaultFont, fontError))
        engine.log().Warning("Pictures: {}; drawing without text", fontError);
}

ShotRenderer::~ShotRenderer() = default;

bool ShotRenderer::RenderCamera(const host::Camera& camera, int width, int height, host::RgbImage& out,
                                std::string& error) {
    if (width < 1 || height < 1) {
        error = fmt::format("cannot render a {}x{} picture", width, height);
        return false;
    }
    // A failed creation leaves target_ empty, so the next call tries again.
    if (!target_ || target_->width() != width || target_->height() != height) {
        target_ = DrawTarget::CreateHeadless(width, height, error);
        if (!target_) return false;
    }
    renderer_.DrawShot(*engine_, camera, target_->renderer(), width, height, target_->surface());
    // SDL queues draw commands, so they have to be carried out before the surface is read.
    SDL_RenderFlush(target_->renderer());
    // The surface is 32-bit ARGB; the picture keeps red, green and blue.
    SDL_Surface* surface = target_->surface();
    SDL_LockSurface(surface);
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed width * 4, so rows are stepped as bytes and then
        // read as pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = out.at(x, y);
            // The casts keep the low byte: 0xFF336699 becomes 0x33, 0x66, 0x99.
            p[0] = static_cast<std::uint8_t>(row[x] >> 16);
            p[1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    SDL_UnlockSurface(surface);
    return true;
}

bool ShotRenderer::WritePng(const host::RgbImage& image, const std::filesystem::path& file, std::string& error) {
    const std::string path = file.string();
    // The writers read width * 3 bytes per row, so the buffer must match exactly: 4x2 needs 24
    // bytes.
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        error = fmt::format("{}: the picture has no pixels", path);
        return false;
    }
#ifdef __EMSCRIPTEN__
    if (stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) == 0) {
        error = fmt::format("{}: cannot write the PNG", path);
        return false;
    }
#else
    // The surface borrows the picture's pixels without copying, so freeing it leaves them to the
    // image.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                          image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!rgb) {
        error = fmt::format("{}: cannot wrap the picture: {}", path, SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    // IMG_SavePNG returns 0 on success, whereas stbi_write_png returns 0 on failure.
    if (result != 0) {
        error = fmt::format("{}: cannot write the PNG: {}", path, IMG_GetError());
        return false;
    }
#endif
    return true;
}

}  // namespace app
