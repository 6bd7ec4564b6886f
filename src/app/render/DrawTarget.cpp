#include "app/render/DrawTarget.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <stb_image_write.h>
#else
#include <SDL_image.h>
#endif

namespace app {

namespace {

// The GL driver's name for the renderer's context ("llvmpipe (LLVM 15.0.6, 256 bits)"), or
// empty when the renderer does not draw with GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool RasterisesInSoftware(std::string_view glName) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glName.find(word) != std::string_view::npos) return true;
    return false;
}


// An opaque ARGB surface with the software renderer that fills it; false (error set) when
// either cannot be made.
bool MakeSoftwareTarget(int width, int height, SDL_Surface*& surface, SDL_Renderer*& renderer, std::string& error) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = fmt::format("cannot create a {}x{} surface: {}", width, height, SDL_GetError());
        return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = fmt::format("cannot create a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<DrawTarget> DrawTarget::OpenWindow(const char* title, int width, int height, RendererChoice choice,
                                                   std::string& description, std::string& error) {
    std::unique_ptr<DrawTarget> t(new DrawTarget());
    t->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!t->window_) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    // Software asked for: no GL driver is loaded at all.
    SDL_Renderer* windowRenderer =
        choice == RendererChoice::Software ? nullptr : SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_ACCELERATED);
    const bool accelerated = windowRenderer != nullptr;
    if (!windowRenderer && choice == RendererChoice::Gpu)
        windowRenderer = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer && choice == RendererChoice::Gpu) {
        error = fmt::format("cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    const std::string glName = accelerated ? GlRendererName(windowRenderer) : "";
    bool software = choice == RendererChoice::Software;
    std::string why = accelerated || software ? "as asked" : "as asked, but only SDL's software window renderer opens";
    if (choice == RendererChoice::Auto) {
        software = !accelerated || RasterisesInSoftware(glName);
        why = !accelerated               ? "there is no accelerated renderer"
              : software                 ? fmt::format("the GL driver '{}' rasterises in software", glName)
              : glName.empty()           ? "the window's renderer is accelerated"
                                         : fmt::format("the GL driver is '{}'", glName);
    }
    if (!software) {
        t->renderer_ = windowRenderer;
        description = fmt::format("gpu ({})", why);
        return t;
    }
    // The frame is drawn in memory; SDL's own software window renderer puts it on screen
    // without a GL driver's threads and memory.
    // (Its window surface would itself go through a GL texture unless told not to.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (accelerated || !windowRenderer) {
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        windowRenderer = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!windowRenderer) {
            error = fmt::format("cannot create a software renderer for the window: {}", SDL_GetError());
            return nullptr;
        }
    }
    t->presenter_ = windowRenderer;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer, &w, &h);
    if (!t->ReplaceSurface(std::max(w, 1), std::max(h, 1), error)) return nullptr;
    description = fmt::format("software, one streaming texture a frame ({})", why);
    return t;
}

std::unique_ptr<DrawTarget> DrawTarget::CreateHeadless(int width, int height, std::string& error) {
    std::unique_ptr<DrawTarget> t(new DrawTarget());
    if (!MakeSoftwareTarget(width, height, t->surface_, t->renderer_, error)) return nullptr;
    return t;
}

std::unique_ptr<DrawTarget> DrawTarget::OpenCanvas(const char* title, int width, int height, std::string& error) {
    std::unique_ptr<DrawTarget> t(new DrawTarget());
    // Resizable: the window takes the size the page's style gives the canvas, and follows it.
    t->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_RESIZABLE);
    if (!t->window_) {
        error = fmt::format("cannot open the canvas: {}", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(t->window_, &w, &h);
    if (!MakeSoftwareTarget(std::max(w, 1), std::max(h, 1), t->surface_, t->renderer_, error)) return nullptr;
    // Copied as it is: the canvas shows colour, not the surface's alpha.
    SDL_SetSurfaceBlendMode(t->surface_, SDL_BLENDMODE_NONE);
    return t;
}

bool DrawTarget::FollowWindowSize(std::string& error) {
    if (!window_ || !surface_) return true;
    // A canvas is as large as the page makes the window; a software window as its drawable.
    int w = 0, h = 0;
    if (presenter_)
        SDL_GetRendererOutputSize(presenter_, &w, &h);
    else
        SDL_GetWindowSize(window_, &w, &h);
    if (w < 1 || h < 1 || (w == surface_->w && h == surface_->h)) return true;
    return ReplaceSurface(w, h, error);
}

// The new renderer is made while the old one still exists, so it never has the old one's
// address: the glyph atlas and the painter keep textures per renderer address, and let them
// go when they see a new one. The old renderer lives until the next Present for that.
bool DrawTarget::ReplaceSurface(int width, int height, std::string& error) {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!MakeSoftwareTarget(width, height, surface, renderer, error)) return false;
    SDL_Texture* texture = nullptr;
    if (presenter_) {
        texture = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) {
            error = fmt::format("cannot make a {}x{} texture to show the frame in: {}", width, height, SDL_GetError());
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // the frame replaces what was shown
    }
    DropRetired();
    retiredRenderer_ = renderer_;
    retiredSurface_ = surface_;
    if (texture_) SDL_DestroyTexture(texture_);
    surface_ = surface;
    renderer_ = renderer;
    texture_ = texture;
    // Copied as it is: the window shows colour, not the surface's alpha.
    if (window_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    return true;
}

void DrawTarget::DropRetired() {
    if (retiredRenderer_) SDL_DestroyRenderer(retiredRenderer_);
    if (retiredSurface_) SDL_FreeSurface(retiredSurface_);
    retiredRenderer_ = nullptr;
    retiredSurface_ = nullptr;
}

DrawTarget::~DrawTarget() {
    DropRetired();
    if (texture_) SDL_DestroyTexture(texture_);
    if (presenter_) SDL_DestroyRenderer(presenter_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

int DrawTarget::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int DrawTarget::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

float DrawTarget::pixelScaleX() const {
    if (!window_) return 1;
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    return points > 0 ? static_cast<float>(width()) / points : 1.0f;
}

float DrawTarget::pixelScaleY() const {
    if (!window_) return 1;
    int w = 0, points = 0;
    SDL_GetWindowSize(window_, &w, &points);
    return points > 0 ? static_cast<float>(height()) / points : 1.0f;
}

SDL_Surface* DrawTarget::Capture() const {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool DrawTarget::SavePng(const std::string& path, std::string& error) const {
    SDL_Surface* shot = Capture();
    if (!shot) {
        error = fmt::format("{}: cannot read the frame back: {}", path, SDL_GetError());
        return false;
    }
    // Opaque pixels: the alpha channel of the target is not part of the picture.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
    if (!rgb) {
        error = fmt::format("{}: cannot convert the frame: {}", path, SDL_GetError());
        return false;
    }
#ifdef __EMSCRIPTEN__
    bool written = stbi_write_png(path.c_str(), rgb->w, rgb->h, 3, rgb->pixels, rgb->pitch) != 0;
    SDL_FreeSurface(rgb);
    if (!written) {
        error = fmt::format("{}: cannot write the PNG", path);
        return false;
    }
#else
    int result = IMG_SavePNG(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    if (result != 0) {
        error = fmt::format("{}: cannot write the PNG: {}", path, IMG_GetError());
        return false;
    }
#endif
    return true;
}

SDL_Color DrawTarget::ReadPixel(int x, int y) const {
    Uint32 pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return SDL_Color{static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
                     static_cast<Uint8>(pixel >> 24)};
}

void DrawTarget::Present() {
    if (presenter_) {
        SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
        SDL_RenderCopy(presenter_, texture_, nullptr, nullptr);
        SDL_RenderPresent(presenter_);
    } else {
        SDL_RenderPresent(renderer_);
        if (canvas()) {
            // The window's own surface is the canvas; it is remade by SDL when the window resizes.
            if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
                SDL_BlitSurface(surface_, nullptr, screen, nullptr);
                SDL_UpdateWindowSurface(window_);
            }
        }
    }
    DropRetired();  // every texture made on a replaced renderer has been let go by now
}

}  // namespace app
