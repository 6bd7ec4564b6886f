#include "app/render/DrawTarget.hpp"

#include <fmt/format.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <stb_image_write.h>
#else
#include <SDL_image.h>
#endif

namespace app {

namespace {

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

std::unique_ptr<DrawTarget> DrawTarget::OpenWindow(const char* title, int width, int height, std::string& error) {
    std::unique_ptr<DrawTarget> t(new DrawTarget());
    t->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!t->window_) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!t->renderer_) t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!t->renderer_) {
        error = fmt::format("cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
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
    if (!canvas()) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w < 1 || h < 1 || (w == surface_->w && h == surface_->h)) return true;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!MakeSoftwareTarget(w, h, surface, renderer, error)) return false;
    // The new renderer is made before the old one goes, so it never has the old one's
    // address: the glyph atlas and the painter keep textures per renderer address.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    return true;
}

DrawTarget::~DrawTarget() {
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
    SDL_RenderPresent(renderer_);
    if (!canvas()) return;
    // The window's own surface is the canvas; it is remade by SDL when the window resizes.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;
    SDL_BlitSurface(surface_, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace app
