/*
 * Paints a frame back to front straight onto the target, so what is drawn later covers what came
 * before. Draw and DrawShot store the target and its pixels in members, pick the settings and lead
 * to DrawCameraInto, which reads those members. There the painter lays the background, the world
 * pass collects meshes, particles and rays and draws them in Finish, and the painter returns for
 * the texts. Painter and world pass share one target, so each must hand over its work before the
 * other starts.
 */
#include "app/render/Renderer.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/DebugRays.hpp"
#include "host/render/ParticleSystem.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/TextMesh.hpp"

#include <algorithm>

namespace app {

namespace {
constexpr float kDebugRayWidth = 0.06f;  // world units

bool Shown(const host::Component& c) { return c.isActiveAndEnabled(); }

}  // namespace

// canvas_ is built from painter_ by its member initializer, so painter_ has to stay declared
// before it.
Renderer::Renderer(GlyphAtlas& atlas) : atlas_(atlas), painter_(atlas) {}

void Renderer::Draw(host::Engine& engine, SDL_Renderer* target, int width, int height, SDL_Surface* pixels) {
    target_ = target;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    triangles_ = 0;
    // Modules are looked up, never created, here: this runs inside the engine's draw phase.
    const host::RenderSettings* settings = engine.Find<host::RenderSettings>();
    // Stands in when the engine has no settings module, so settings is never null further down. It
    // has to live as long as the function, because the WorldView keeps a pointer to whichever one
    // is used.
    host::RenderSettings fallback(engine);
    if (!settings) settings = &fallback;

    // Without a registry cameras stays null, and only the sky and the canvases are drawn.
    const std::vector<host::Camera*>* cameras =
        engine.Find<host::CameraRegistry>() ? &host::Camera::AllByDepth(engine) : nullptr;
    // The sky covers the whole screen, so nothing needs clearing first; it is left out when
    // the first camera paints the whole screen opaque anyway.
    bool skyHidden = false;
    if (cameras && !cameras->empty()) {
        const host::Camera& first = *cameras->front();
        glm::vec4 r = first.pixelRect();
        // z and w are the rect's width and height. On an 800x600 target a solid camera at (0, 0,
        // 800, 600) with alpha 1 hides the sky; one starting at x = 10, or with alpha 0.5, still
        // needs it underneath.
        skyHidden = first.clearFlags == host::CameraClearFlags::SolidColor && first.backgroundColor.a >= 1 &&
                    r.x <= 0 && r.y <= 0 && r.x + r.z >= width && r.y + r.w >= height;
    }
    if (!skyHidden) {
        painter_.Begin(target, pixels);
        painter_.Gradient({0, 0, float(width), float(height)}, ToSdl(settings->skyTopColor * settings->worldTint),
                          ToSdl(settings->skyHorizonColor * settings->worldTint));
        painter_.Flush();
    }

    if (cameras)
        for (const host::Camera* camera : *cameras) DrawCamera(engine, *camera, settings);
    // Runs once after the last camera, so the haze covers their worlds and texts but not the
    // canvases.
    if (cameras && !cameras->empty()) DrawHorizonHaze(*settings, width, height);

    canvas_.Draw(engine, target, width, height, pixels);
}

// The far world fades into the horizon colour towards the top of the screen.
void Renderer::DrawHorizonHaze(const host::RenderSettings& settings, int width, int height) {
    if (settings.horizonHaze <= 0 || settings.horizonHazeAlpha <= 0) return;
    host::Color top = settings.skyHorizonColor * settings.worldTint;
    top.a = std::min(1.0f, settings.horizonHazeAlpha);
    // Both ends share one colour and differ only in alpha, so the strip fades out without shifting
    // hue. A horizonHaze of 0.4 on a 600 pixel high screen gives a strip 240 pixels high; values
    // above 1 count as the full height.
    host::Color bottom = top;
    bottom.a = 0;
    painter_.Begin(target_, pixels_);
    painter_.Gradient({0, 0, float(width), float(height) * std::min(1.0f, settings.horizonHaze)}, ToSdl(top),
                      ToSdl(bottom));
    painter_.Flush();
}

void Renderer::DrawShot(host::Engine& engine, const host::Camera& camera, SDL_Renderer* target, int width, int height,
                        SDL_Surface* pixels) {
    target_ = target;
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    triangles_ = 0;
    const host::RenderSettings* settings = engine.Find<host::RenderSettings>();
    host::RenderSettings fallback(engine);
    if (!settings) settings = &fallback;
    painter_.Begin(target, pixels);
    painter_.Gradient({0, 0, float(width), float(height)}, ToSdl(settings->skyTopColor), ToSdl(settings->skyHorizonColor));
    painter_.Flush();
    // Passes the whole picture as the rect instead of the camera's pixelRect, so a camera that
    // covers part of the screen still fills its picture.
    DrawCameraInto(engine, camera, settings, SDL_FRect{0, 0, float(width), float(height)});
}

void Renderer::DrawCamera(host::Engine& engine, const host::Camera& camera, const host::RenderSettings* settings) {
    glm::vec4 pixels = camera.pixelRect();  // bottom-left origin
    // Screen rects start at the top left, so y is flipped: on a 600 pixel high target, a rect 150
    // high at the bottom (y = 0) starts at 600 - 0 - 150 = 450.
    SDL_FRect rect{pixels.x, static_cast<float>(height_) - pixels.y - pixels.w, pixels.z, pixels.w};
    DrawCameraInto(engine, camera, settings, rect);
}

void Renderer::DrawCameraInto(host::Engine& engine, const host::Camera& camera, const host::RenderSettings* settings,
                              const SDL_FRect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;

    painter_.Begin(target_, pixels_);
    if (camera.clearFlags == host::CameraClearFlags::SolidColor) painter_.Rect(rect, ToSdl(camera.backgroundColor));
    // The background has to be on the target before world_.Finish draws over it.
    painter_.Flush();

    const host::Transform& t = camera.transform();
    WorldView view;
    view.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    view.eye = t.position();
    view.right = t.right();
    view.up = t.up();
    view.viewport = rect;
    view.settings = settings;
    world_.Begin(view);

    const host::RendererRegistry* registry = engine.Find<host::RendererRegistry>();
    if (!registry) return;
    host::Content* content = engine.Find<host::Content>();
    const host::Camera::ViewVolume volume = camera.viewVolume();  // nothing moves while drawing
    for (const host::Renderer* r : registry->renderers()) {
        if (!Shown(*r) || !camera.SeesLayer(r->gameObject().layer())) continue;
        // Renderers of another type, or without a material, draw nothing here.
        const auto* meshRenderer = dynamic_cast<const host::MeshRenderer*>(r);
        if (!meshRenderer || !r->sharedMaterial()) continue;
        const host::Material& material = *r->sharedMaterial();
        host::Color color = material.color;
        if (material.HasProperty("_TintColor")) color = color * material.GetColor("_TintColor");
        color = color * settings->worldTint;
        host::Color emission = material.GetColor("_EmissionColor");
        host::Color fogColor;
        // Null leaves the choice to the settings' fog colour. Otherwise it points at a local of
        // this iteration, so the pointer must not be used after it.
        const host::Color* fog = nullptr;
        if (material.HasProperty("_FogColor")) {
            fogColor = material.GetColor("_FogColor");
            fog = &fogColor;
        }
        const glm::mat4& placement = r->transform().localToWorldMatrix();
        // A primitive is skipped when its bounds lie outside the view volume; a model's parts are
        // added without that test. Each part is placed within the model first and then by the
        // renderer's transform, hence the order of the matrix product. Without a Content module
        // models are left out.
        if (const host::Mesh* mesh = meshRenderer->primitiveMesh()) {
            if (volume.CanSee(r->bounds()))
                world_.AddMesh(mesh->positions.data(), mesh->vertexCount(), placement, color, emission, fog);
        } else if (content) {
            // A model: its parts wear their own colours, tinted by the renderer's.
            for (const ModelCache::Part& part : models_.Find(meshRenderer->mesh(), *content))
                world_.AddMesh(part.mesh->positions.data(), part.mesh->vertexCount(), placement * part.placement,
                               part.color * color, emission, fog);
        }
    }
    for (const host::ParticleSystem* system : registry->particleSystems()) {
        if (!Shown(*system) || !camera.SeesLayer(system->gameObject().layer())) continue;
        for (const host::Particle& p : system->particles())
            world_.AddBillboard(p.position, p.size, system->ColorOf(p) * settings->worldTint);
    }
    // Rays have no layer test, so they show in every camera that gets this far, in their own
    // colour without the world tint.
    if (const host::DebugRays* rays = engine.Find<host::DebugRays>())
        for (const host::DebugRays::Ray& ray : rays->rays())
            world_.AddLine(ray.origin, ray.origin + ray.direction, kDebugRayWidth, ray.color);
    // Finishing before the texts are queued puts them over the world, even where a mesh is nearer.
    // The triangle count adds up over the cameras, which is why Draw and DrawShot reset it.
    world_.Finish(target_, pixels_);
    triangles_ += world_.trianglesDrawn();

    painter_.Begin(target_, pixels_);
    for (const host::TextMesh* text : registry->textMeshes())
        if (Shown(*text) && camera.SeesLayer(text->gameObject().layer())) DrawTextMesh(*text, view);
    painter_.Flush();
}

// Goes over the lines twice: first to find the widest one, which the anchor and alignment need,
// then to place the glyphs.
void Renderer::DrawTextMesh(const host::TextMesh& text, const WorldView& view) {
    if (text.text.empty() || !atlas_.loaded() || text.color.a <= 0) return;
    // Glyphs laid out in the object's x-y plane (y up), one line lineHeight() tall.
    const float bakedLine = atlas_.ascent() + atlas_.descent() + atlas_.lineGap();
    // With a lineHeight() of 0.5 and a baked line of 50 pixels, unit is 0.01, and a line measured
    // as 200 pixels is 2 object units wide.
    const float unit = text.lineHeight() / bakedLine;  // object units per baked pixel
    const float lineStep = text.lineHeight() * text.lineSpacing;
    std::string_view all = textLimit_.Apply(text.text, text.engine().log());
    int lines = 1 + static_cast<int>(std::count(all.begin(), all.end(), '\n'));
    float blockWidth = 0;
    // The <= keeps an empty last line: "a\n" gives "a" and then "", matching the count of 2 in
    // lines.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = std::min(all.find('\n', start), all.size());
        blockWidth = std::max(blockWidth, atlas_.MeasureLine(all.substr(start, end - start), GlyphAtlas::kBakedSize) * unit);
        start = end + 1;
    }
    // Spacing applies between lines only: 3 lines of height 1 with spacing 1.5 make 2 * 1.5 + 1 =
    // 4.
    float blockHeight = (lines - 1) * lineStep + text.lineHeight();
    int anchor = static_cast<int>(text.anchor);
    // Anchor 5 gives column 2 and row 1, right and middle: the block starts at -blockWidth and its
    // top is at blockHeight / 2, since y grows upwards.
    int column = anchor % 3, row = anchor / 3;  // left/centre/right, upper/middle/lower
    float left = column == 0 ? 0 : column == 1 ? -blockWidth / 2 : -blockWidth;
    float top = row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight;

    glm::mat4 mvp = view.viewProjection * text.transform().localToWorldMatrix();
    SDL_Color color = ToSdl(text.color);
    // Fails for a point behind the eye or in front of the near plane, which also keeps the
    // division by w away from zero. Clip y points up and screen y down, so a projected y of 0.5
    // lands a quarter of the way down the viewport.
    auto toScreen = [&](float x, float y, glm::vec2& out) {
        glm::vec4 c = mvp * glm::vec4(x, y, 0, 1);
        if (c.w < 1e-4f || c.z < -c.w) return false;
        out = {view.viewport.x + (c.x / c.w * 0.5f + 0.5f) * view.viewport.w,
               view.viewport.y + (0.5f - c.y / c.w * 0.5f) * view.viewport.h};
        return true;
    };
    float baseline = top - atlas_.ascent() * unit;
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = std::min(all.find('\n', start), all.size());
        std::string_view line = all.substr(start, end - start);
        float width = atlas_.MeasureLine(line, GlyphAtlas::kBakedSize) * unit;
        float pen = left + (text.alignment == host::TextAlignment::Left     ? 0
                            : text.alignment == host::TextAlignment::Center ? (blockWidth - width) / 2
                                                                            : blockWidth - width);
        // NextCodepoint moves i past the character it reads; the loop has no step of its own.
        for (std::size_t i = 0; i < line.size();) {
            // From the large face: k turns its pixels into pixels at the metric size.
            float k = 0;
            const GlyphAtlas::Glyph& g = atlas_.Find(GlyphAtlas::NextCodepoint(line, i), GlyphAtlas::kBakedSize, k);
            float u = unit * k;
            glm::vec2 p[4];
            float x0 = pen + g.x0 * u, x1 = pen + g.x1 * u;
            float y0 = baseline - g.y0 * u, y1 = baseline - g.y1 * u;  // glyph top and bottom
            // A glyph with no width, such as a space, is not drawn but still advances the pen. One
            // corner that cannot be projected drops the whole glyph, as there is no clipping here.
            if (g.x1 > g.x0 && toScreen(x0, y0, p[0]) && toScreen(x1, y0, p[1]) && toScreen(x1, y1, p[2]) &&
                toScreen(x0, y1, p[3]))
                painter_.GlyphQuad(p, g, color);
            pen += g.advance * u;
        }
        baseline -= lineStep;
        start = end + 1;
    }
}

}  // namespace app
