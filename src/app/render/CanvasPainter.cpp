/*
 * Draws the engine's interface canvases with SDL. Draw prepares the frame, asks the event system
 * for the canvases and walks each one's transform tree; an element with a rectangle is reduced to
 * screen pixels plus a units-to-pixels scale, then passed to the drawing method for its component
 * type. Shapes and text are queued in the shared Painter, while pictures and clip changes go
 * straight to SDL, so the queue is flushed before either to keep the drawing order. Picture
 * textures outlast the frame in a cache tied to one renderer.
 */
#include "app/render/CanvasPainter.hpp"

#include "app/render/Icons.hpp"
#include "app/render/WorldPass.hpp"
#include "host/core/Engine.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RawImage.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"
#include "host/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

// The alignment value counts row by row through a grid of three columns: 5 gives 5 % 3 = 2, the
// end column, and 5 / 3 = 1, the middle row.
TextAlign Column(int align) { return align % 3 == 0 ? TextAlign::Start : align % 3 == 1 ? TextAlign::Center : TextAlign::End; }
TextAlign Row(int align) { return align / 3 == 0 ? TextAlign::Start : align / 3 == 1 ? TextAlign::Center : TextAlign::End; }

}  // namespace

CanvasPainter::CanvasPainter(Painter& painter) : painter_(painter) {
    canvases_.reserve(16);
    clips_.reserve(8);
    points_.reserve(128);
}

CanvasPainter::~CanvasPainter() {
    for (PictureTexture& p : pictures_) SDL_DestroyTexture(p.texture);
}

void CanvasPainter::Draw(host::Engine& engine, SDL_Renderer* target, int width, int height, SDL_Surface* pixels) {
    const host::EventSystem* events = engine.Find<host::EventSystem>();
    if (!events) return;
    if (target != textureRenderer_) {
        // Textures belong to the renderer that made them; a replaced renderer takes its own along.
        pictures_.clear();
        textureRenderer_ = target;
    }
    // Comes after the renderer check, so that entries made on a replaced renderer are already gone
    // and are not destroyed here a second time.
    ForgetUnusedTextures();
    target_ = target;
    height_ = height;
    canvases_.clear();
    events->CanvasesInDrawOrder(canvases_);
    painter_.Begin(target, pixels);
    for (const host::Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled()) DrawTree(canvas->transform(), canvas->scaleFactor());
    // Sends out what the last canvas queued. DrawTree pairs each push with a pop, so the clip
    // stack should be empty here; a clip left on it would also cut the next frame.
    painter_.Flush();
    while (!clips_.empty()) PopClip();
}

// Returns false without touching the outputs when there is no RectTransform, and false with the
// outputs written when the box has no area.
bool CanvasPainter::ScreenRect(const host::Transform& t, SDL_FRect& out, float& unitsToPixels,
                               float canvasScale) const {
    const auto* rt = t.gameObject().GetComponent<host::RectTransform>();
    if (!rt) return false;
    std::array<glm::vec3, 4> corners = rt->GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const glm::vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // World y grows upwards and screen y downwards, so the top edge comes from the largest y: with
    // a height of 1080, corners from y 100 to 300 give a top of 780 and a height of 200.
    out = {x0, static_cast<float>(height_) - y1, x1 - x0, y1 - y0};
    glm::vec2 size = rt->rect().size;
    // Pixels per unit, measured on the element itself so that its own scaling counts: 200 units
    // drawn 300 pixels wide give 1.5. The height stands in when the width is zero, and the canvas
    // scale when both are.
    unitsToPixels = size.x > 0 ? out.w / size.x : size.y > 0 ? out.h / size.y : canvasScale;
    return out.w > 0 && out.h > 0;
}

// Draws the element before its children, so children land on top. An inactive object ends the walk
// for its whole subtree.
void CanvasPainter::DrawTree(const host::Transform& t, float canvasScale) {
    const host::GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    SDL_FRect r{};
    float scale = canvasScale;
    // An element without a usable rectangle draws nothing itself, but its children are still
    // visited, as they have rectangles of their own.
    bool placed = ScreenRect(t, r, scale, canvasScale);
    if (placed) {
        for (const auto& c : go.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const host::Image*>(c.get()))
                DrawImage(*image, r, scale);
            else if (const auto* text = dynamic_cast<const host::Text*>(c.get()))
                DrawText(*text, r, scale);
            else if (const auto* raw = dynamic_cast<const host::RawImage*>(c.get()))
                DrawRawImage(*raw, r, scale);
        }
    }
    // A scroll view shows its content only inside its viewport.
    const auto* scroll = go.GetComponent<host::ScrollRect>();
    bool clipped = false;
    if (scroll && scroll->isActiveAndEnabled()) {
        // Without a Viewport the scroll view's own rectangle is the clip, which is valid only if
        // the element was placed.
        SDL_FRect view = r;
        float unused = 0;
        bool ok = scroll->Viewport ? ScreenRect(scroll->Viewport->transform(), view, unused, canvasScale) : placed;
        if (ok) {
            PushClip(view);
            clipped = true;
        }
    }
    for (const host::Transform* child : t.children()) DrawTree(*child, canvasScale);
    // Popped once the children are done, so that later siblings are not cut by this viewport.
    if (clipped) PopClip();
}

void CanvasPainter::ForgetUnusedTextures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->picture.expired()) {
            SDL_DestroyTexture(it->texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* CanvasPainter::TextureOf(const std::shared_ptr<const host::Picture>& picture) {
    // The address alone does not identify a picture: a new one may be allocated where a freed one
    // was. The expiry check keeps it from getting the old texture.
    for (const PictureTexture& p : pictures_)
        if (p.key == picture.get() && !p.picture.expired()) return p.texture;
    SDL_Texture* texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->width, picture->height);
    if (!texture) return nullptr;
    // The pixels are uploaded only when the texture is made, so later changes to the same Picture
    // object do not show. A row is width * 4 bytes, without padding.
    SDL_UpdateTexture(texture, nullptr, picture->rgba.data(), picture->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The cache holds the picture weakly, so it does not keep it alive; ForgetUnusedTextures drops
    // the texture once the last owner lets go.
    pictures_.push_back({picture, picture.get(), texture});
    return texture;
}

void CanvasPainter::DrawRawImage(const host::RawImage& raw, const SDL_FRect& r, float scale) {
    SDL_Color color = ToSdl(raw.drawColor());
    const std::shared_ptr<const host::Picture>& picture = raw.Loaded;
    SDL_Texture* texture = picture && picture->width > 0 && picture->height > 0 ? TextureOf(picture) : nullptr;
    if (!texture) {
        DrawShape("", r, scale, color);
        return;
    }
    if (color.a == 0) return;
    // The copy below bypasses the Painter, so shapes queued earlier must reach the target first or
    // they would cover the picture.
    painter_.Flush();
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    const glm::vec4 uv = raw.UvRect;
    // UvRect holds x, y, width and height as fractions with y counted from the bottom, while
    // picture rows count from the top: y 0.25 and height 0.5 of 100 rows start at row (1 - 0.25 -
    // 0.5) * 100 = 25 and span 50.
    SDL_Rect source{static_cast<int>(uv.x * w), static_cast<int>((1 - uv.y - uv.w) * h), static_cast<int>(uv.z * w),
                    static_cast<int>(uv.w * h)};
    // Set on each draw, because raw images showing the same picture share one texture and may
    // differ in colour.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(target_, texture, &source, &r);
}

void CanvasPainter::PushClip(const SDL_FRect& r) {
    // What is queued so far belongs under the previous clip.
    painter_.Flush();
    // Rounded outwards so that partly covered edge pixels stay visible: x 10.4 with width 20.2
    // ends at 30.6 and becomes 10 to 31, a width of 21.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    // A nested clip can only narrow the one around it.
    if (!clips_.empty()) SDL_IntersectRect(&clip, &clips_.back(), &clip);
    clips_.push_back(clip);
    SDL_RenderSetClipRect(target_, &clips_.back());
}

void CanvasPainter::PopClip() {
    painter_.Flush();
    clips_.pop_back();
    SDL_RenderSetClipRect(target_, clips_.empty() ? nullptr : &clips_.back());
}

void CanvasPainter::DrawShape(std::string_view sprite, const SDL_FRect& r, float scale, SDL_Color color) {
    if (sprite.empty()) {
        painter_.Rect(r, color);
    } else if (sprite == "panel" || sprite == "rounded" || sprite == "button") {
        painter_.RoundedRect(r, kCornerRadius * scale, color);
    } else if (sprite == "pill") {
        painter_.RoundedRect(r, std::min(r.w, r.h) * 0.5f, color);
    } else if (sprite == "outline") {
        painter_.RoundedOutline(r, kCornerRadius * scale, 6 * scale, color);
    } else if (!Icons::Draw(painter_, sprite, r, color)) {
        painter_.Rect(r, color);  // an unknown sprite shows as its rectangle
    }
}

void CanvasPainter::DrawImage(const host::Image& image, const SDL_FRect& rect, float scale) {
    SDL_Color color = ToSdl(image.drawColor());
    if (color.a == 0) return;
    if (image.ImageType != host::Image::Type::Filled) {
        DrawShape(image.Sprite, rect, scale, color);
        return;
    }
    float amount = std::clamp(image.FillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    SDL_FRect r = rect;
    switch (image.Method) {
        case host::Image::FillMethod::Horizontal:
            // The whole shape is drawn into the smaller rectangle, not cropped, so a rounded
            // sprite keeps its corners. With x 100, width 200 and amount 0.25 the bar is 50 wide,
            // at x 100, or at 250 from origin 1.
            r.w = rect.w * amount;
            if (image.FillOrigin == 1) r.x = rect.x + rect.w - r.w;
            DrawShape(image.Sprite, r, scale, color);
            break;
        case host::Image::FillMethod::Vertical:
            r.h = rect.h * amount;
            if (image.FillOrigin == 0) r.y = rect.y + rect.h - r.h;  // from the bottom
            DrawShape(image.Sprite, r, scale, color);
            break;
        case host::Image::FillMethod::Radial360:
            if (amount >= 1)
                DrawShape(image.Sprite, rect, scale, color);
            else
                RadialFill(image, rect, scale, color);
            break;
    }
}

void CanvasPainter::RadialFill(const host::Image& image, const SDL_FRect& r, float scale, SDL_Color color) {
    // Angles from the top, clockwise on screen: origin 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float kOriginAngle[4] = {180, 90, 0, 270};
    float start = kOriginAngle[std::clamp(image.FillOrigin, 0, 3)];
    // The sign carries the direction: origin 2 with amount 0.25 runs from 0 to 90 degrees
    // clockwise, top to right, and to -90 otherwise.
    float sweep = 360 * std::clamp(image.FillAmount, 0.0f, 1.0f) * (image.FillClockwise ? 1 : -1);
    glm::vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float radius = std::min(r.w, r.h) * 0.5f;
    const std::string& sprite = image.Sprite;
    if (sprite == "ring") {
        painter_.Arc(center, radius, radius * 0.76f, start, sweep, color);
        return;
    }
    if (sprite == "circle" || sprite == "disc" || sprite == "coin") {
        painter_.Arc(center, radius, 0, start, sweep, color);
        return;
    }
    // Any other image: the sector of its rectangle, as a fan from the centre through points
    // on the rectangle's edge.
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 5)));
    points_.clear();
    points_.push_back(center);
    // One step covers at most 5 degrees, and both ends are included: a sweep of 90 takes 18 steps
    // and 19 edge points.
    for (int i = 0; i <= steps; ++i) {
        float a = (start + sweep * i / steps) * kPi / 180;
        glm::vec2 d{std::sin(a), -std::cos(a)};
        // Distance along d to the vertical and the horizontal edges; the nearer one is where the
        // ray leaves the rectangle. In a 200 by 100 box at 45 degrees these are about 141 and 71,
        // so the point lies 50 right of and 50 above the centre. The large value stands for a ray
        // parallel to the edge and avoids dividing by zero.
        float tx = std::abs(d.x) > 1e-6f ? (r.w * 0.5f) / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? (r.h * 0.5f) / std::abs(d.y) : 1e9f;
        points_.push_back(center + d * std::min(tx, ty));
    }
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) painter_.Triangle(center, points_[i], points_[i + 1], color);
}

void CanvasPainter::DrawText(const host::Text& text, const SDL_FRect& r, float scale) {
    const std::string_view s = textLimit_.Apply(text.text(), text.engine().log());
    SDL_Color color = ToSdl(text.drawColor());
    if (s.empty() || color.a == 0) return;
    float size = text.FontSize * scale;
    if (text.BestFit) {
        // The largest whole size from MaxSize down to MinSize whose block fits the rectangle.
        int fit = std::max(text.MinSize, text.MaxSize);
        // MinSize is accepted without being measured, so text too long even for that size still
        // draws and may overflow. The max above also covers a MaxSize below MinSize.
        for (; fit > text.MinSize; --fit) {
            float px = fit * scale, widest = 0;
            int lines = painter_.CountLines(s, px, r.w, true, &widest);
            if (widest <= r.w && painter_.BlockHeight(lines, px, text.LineSpacing) <= r.h) break;
        }
        size = fit * scale;
    }
    int align = static_cast<int>(text.Align);
    // Weighted brightness from 0 to 255: white gives 255 and gets a shadow, a mid grey of 128 does
    // not. The shadow goes first so that the text covers it.
    float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    if (luminance > 170) {
        SDL_Color shadow{0x14, 0x21, 0x3D, static_cast<Uint8>(color.a * 0.6f)};
        float d = kShadowOffset * scale;
        painter_.TextBox(s, {r.x + d, r.y + d, r.w, r.h}, size, shadow, Column(align), Row(align), text.LineSpacing,
                         true);
    }
    painter_.TextBox(s, r, size, color, Column(align), Row(align), text.LineSpacing, true);
}

}  // namespace app
