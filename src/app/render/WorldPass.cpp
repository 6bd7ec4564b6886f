#include "app/render/WorldPass.hpp"

#include "app/render/SoftwareFill.hpp"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

namespace {

constexpr float kMinW = 1e-5f;

std::uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

// m * (p, 1), summed in the order glm sums it, so the results match it to the bit; written
// out so that it is inlined into the per-triangle loop.
inline glm::vec4 Place(const glm::mat4& m, const glm::vec3& p) {
    return (m[0] * p.x + m[1] * p.y) + (m[2] * p.z + m[3]);
}

// Whether every vertex lies outside one of the four side planes of the clip volume.
bool OutsideSides(const glm::vec4* c) {
    for (int axis = 0; axis < 2; ++axis) {
        if (c[0][axis] > c[0].w && c[1][axis] > c[1].w && c[2][axis] > c[2].w) return true;
        if (c[0][axis] < -c[0].w && c[1][axis] < -c[1].w && c[2][axis] < -c[2].w) return true;
    }
    return false;
}

}  // namespace

SDL_Color ToSdl(host::Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

WorldPass::WorldPass() {
    vertices_.reserve(3 * 8192);
    order_.reserve(8192);
    scratch_.reserve(8192);
    sorted_.reserve(3 * 8192);
}

void WorldPass::Begin(const WorldView& view) {
    view_ = view;
    glm::vec3 toLight = view.settings ? -view.settings->lightDirection : glm::vec3(0, 1, 0);
    float length = glm::length(toLight);
    toLight_ = length > 0 ? toLight / length : glm::vec3(0, 1, 0);
    vertices_.clear();
    order_.clear();
    shadesKept_ = nextShade_ = 0;  // the settings may have changed
}

SDL_Color WorldPass::ShadeUnfogged(const glm::vec3& normal, host::Color color, host::Color emission) {
    for (int i = 0; i < shadesKept_; ++i) {
        const Shaded& k = shades_[i];
        if (std::memcmp(&k.normal, &normal, sizeof normal) == 0 && std::memcmp(&k.color, &color, sizeof color) == 0 &&
            std::memcmp(&k.emission, &emission, sizeof emission) == 0)
            return k.shade;
    }
    const SDL_Color shade = Shade(normal, glm::vec3(0), color, emission, nullptr);
    shades_[nextShade_] = Shaded{normal, color, emission, shade};
    nextShade_ = (nextShade_ + 1) % kShadesKept;
    shadesKept_ = std::min(shadesKept_ + 1, kShadesKept);
    return shade;
}

SDL_Color WorldPass::Shade(const glm::vec3& normal, const glm::vec3& center, host::Color color,
                           host::Color emission, const host::Color* fogColor) const {
    if (!view_.settings) return ToSdl(color + host::Color(emission.r, emission.g, emission.b, 0));  // unlit
    const host::RenderSettings& s = *view_.settings;
    float diffuse = std::max(0.0f, glm::dot(normal, toLight_)) * s.lightIntensity;
    host::Color ambient = s.AmbientFor(normal);
    host::Color lit{color.r * (ambient.r + s.lightColor.r * diffuse) + emission.r,
                    color.g * (ambient.g + s.lightColor.g * diffuse) + emission.g,
                    color.b * (ambient.b + s.lightColor.b * diffuse) + emission.b, color.a};
    if (s.fog) {
        float keep = s.FogFactor(glm::length(center - view_.eye));  // share of the surface colour left
        const host::Color& fog = fogColor ? *fogColor : s.fogColor;
        lit.r = fog.r + (lit.r - fog.r) * keep;
        lit.g = fog.g + (lit.g - fog.g) * keep;
        lit.b = fog.b + (lit.b - fog.b) * keep;
    }
    return ToSdl(lit);
}

void WorldPass::AddMesh(const glm::vec3* positions, int vertexCount, const glm::mat4& model, host::Color color,
                        host::Color emission, const host::Color* fogColor) {
    // Faces are culled in the mesh's own space, before any of their corners is projected:
    // a face is turned away when the eye lies behind its plane (which an affine placement,
    // mirrored or not, keeps so).
    glm::mat3 linear(model);
    if (glm::determinant(linear) == 0) return;  // flattened to nothing
    glm::mat4 toLocal = glm::inverse(model);
    glm::vec3 eye = glm::vec3(toLocal * glm::vec4(view_.eye, 1));
    glm::mat3 normalMatrix = glm::transpose(glm::mat3(toLocal));
    glm::mat4 mvp = view_.viewProjection * model;
    const bool fogged = view_.settings && view_.settings->fog;
    bool shaded = false;
    glm::vec3 shadedNormal(0);
    SDL_Color shade{0, 0, 0, 0};
    for (int i = 0; i + 2 < vertexCount; i += 3) {
        const glm::vec3& a = positions[i];
        const glm::vec3& b = positions[i + 1];
        const glm::vec3& c = positions[i + 2];
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, eye - a) <= 0) continue;  // back face (or degenerate)
        glm::vec4 clip[3] = {Place(mvp, a), Place(mvp, b), Place(mvp, c)};
        // Without fog the shade depends on the face's normal alone: the second triangle of a
        // flat quad, whose cross product comes out the same, reuses the first one's.
        if (!fogged && shaded && n == shadedNormal) {
            AddClipTriangle(clip, shade);
            continue;
        }
        glm::vec3 worldNormal = glm::normalize(normalMatrix * n);
        // The centre only counts for fog.
        if (fogged)
            shade = Shade(worldNormal, glm::vec3(Place(model, (a + b + c) * (1.0f / 3.0f))), color, emission, fogColor);
        else
            shade = ShadeUnfogged(worldNormal, color, emission);
        shadedNormal = n;
        shaded = true;
        AddClipTriangle(clip, shade);
    }
}

void WorldPass::AddBillboard(const glm::vec3& center, float size, host::Color color) {
    glm::vec3 r = view_.right * (0.5f * size);
    glm::vec3 u = view_.up * (0.5f * size);
    SDL_Color c = ToSdl(color);
    const glm::mat4& vp = view_.viewProjection;
    glm::vec4 corners[4] = {vp * glm::vec4(center - r - u, 1), vp * glm::vec4(center + r - u, 1),
                            vp * glm::vec4(center + r + u, 1), vp * glm::vec4(center - r + u, 1)};
    glm::vec4 first[3] = {corners[0], corners[1], corners[2]};
    glm::vec4 second[3] = {corners[0], corners[2], corners[3]};
    AddClipTriangle(first, c);
    AddClipTriangle(second, c);
}

void WorldPass::AddLine(const glm::vec3& a, const glm::vec3& b, float width, host::Color color) {
    const glm::vec3 along = b - a;
    glm::vec3 side = glm::cross(along, view_.eye - a);
    const float length = glm::length(side);
    if (length <= 0) return;
    side *= 0.5f * width / length;
    SDL_Color c = ToSdl(color);
    const glm::mat4& vp = view_.viewProjection;
    glm::vec4 corners[4] = {vp * glm::vec4(a - side, 1), vp * glm::vec4(b - side, 1), vp * glm::vec4(b + side, 1),
                            vp * glm::vec4(a + side, 1)};
    glm::vec4 first[3] = {corners[0], corners[1], corners[2]};
    glm::vec4 second[3] = {corners[0], corners[2], corners[3]};
    AddClipTriangle(first, c);
    AddClipTriangle(second, c);
}

void WorldPass::AddClipTriangle(const glm::vec4* clip, SDL_Color color) {
    if (OutsideSides(clip)) return;
    bool behind[3] = {clip[0].z < -clip[0].w || clip[0].w < kMinW, clip[1].z < -clip[1].w || clip[1].w < kMinW,
                      clip[2].z < -clip[2].w || clip[2].w < kMinW};
    if (!behind[0] && !behind[1] && !behind[2]) {
        Emit(clip, 3, color);
        return;
    }
    if (behind[0] && behind[1] && behind[2]) return;
    // Clip against the near plane z = -w: keep the part in front, at most four corners.
    glm::vec4 kept[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec4& p = clip[i];
        const glm::vec4& q = clip[(i + 1) % 3];
        float dp = p.z + p.w;
        float dq = q.z + q.w;
        if (!behind[i]) kept[count++] = p;
        if ((dp >= 0) != (dq >= 0)) {
            float t = dp / (dp - dq);
            glm::vec4 cut = p + (q - p) * t;
            if (cut.w < kMinW) cut.w = kMinW;
            kept[count++] = cut;
        }
    }
    if (count >= 3) Emit(kept, count, color);
}

void WorldPass::Emit(const glm::vec4* clip, int count, SDL_Color color) {
    float depth = 0;
    SDL_Vertex screen[4];
    for (int i = 0; i < count; ++i) {
        float w = clip[i].w < kMinW ? kMinW : clip[i].w;
        float nx = clip[i].x / w;
        float ny = clip[i].y / w;
        screen[i].position.x = view_.viewport.x + (nx * 0.5f + 0.5f) * view_.viewport.w;
        screen[i].position.y = view_.viewport.y + (0.5f - ny * 0.5f) * view_.viewport.h;
        screen[i].color = color;
        screen[i].tex_coord = {0, 0};
        depth += clip[i].z;
    }
    depth /= static_cast<float>(count);
    for (int i = 1; i + 1 < count; ++i) {
        order_.push_back({depth, static_cast<std::uint32_t>(vertices_.size())});
        const SDL_Vertex corners[3] = {screen[0], screen[i], screen[i + 1]};
        vertices_.insert(vertices_.end(), corners, corners + 3);  // one check of the room left
    }
}

void WorldPass::Finish(SDL_Renderer* renderer, SDL_Surface* pixels) {
    if (order_.empty()) return;
    // Far to near; ties keep the order they were added in. A stable radix sort on the depth
    // bits gives that order in four passes, with scratch memory kept between frames.
    SortFarToNear();
    sorted_.resize(3 * order_.size());
    SDL_Vertex* out = sorted_.data();
    for (const Projected& p : order_) {
        out[0] = vertices_[p.first];
        out[1] = vertices_[p.first + 1];
        out[2] = vertices_[p.first + 2];
        out += 3;
    }
    // Runs of opaque triangles go out without blending: the software renderer fills those
    // directly, while blended ones take a slower path. With the renderer's surface at hand,
    // opaque runs are filled straight into it instead, to the same pixels.
    const bool direct = SoftwareFill::Usable(renderer, pixels);
    std::size_t runStart = 0;
    const std::size_t total = sorted_.size();
    while (runStart < total) {
        bool opaque = sorted_[runStart].color.a == 255;
        std::size_t runEnd = runStart + 3;
        while (runEnd < total && (sorted_[runEnd].color.a == 255) == opaque) runEnd += 3;
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (direct)
            SoftwareFill(pixels).TriangleList(renderer, sorted_.data() + runStart, static_cast<int>(runEnd - runStart),
                                              !opaque);
        else
            SDL_RenderGeometry(renderer, nullptr, sorted_.data() + runStart, static_cast<int>(runEnd - runStart),
                               nullptr, 0);
        runStart = runEnd;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void WorldPass::SortFarToNear() {
    // A float's bits, turned so that a larger depth gives a smaller key (-0 counts as 0).
    auto key = [](float depth) {
        std::uint32_t bits;
        float d = depth + 0.0f;
        std::memcpy(&bits, &d, sizeof bits);
        std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
        return ~ascending;
    };
    scratch_.resize(order_.size());
    std::vector<Projected>* from = &order_;
    std::vector<Projected>* to = &scratch_;
    // Three stable passes of 11, 11 and 10 bits: the same order as any stable sort by the key.
    constexpr int kShifts[] = {0, 11, 22};
    for (int shift : kShifts) {
        std::uint32_t counts[(1u << 11) + 1] = {};
        for (const Projected& p : *from) ++counts[((key(p.depth) >> shift) & 0x7FFu) + 1];
        for (std::uint32_t i = 0; i < (1u << 11); ++i) counts[i + 1] += counts[i];
        for (const Projected& p : *from) (*to)[counts[(key(p.depth) >> shift) & 0x7FFu]++] = p;
        std::swap(from, to);
    }
    order_.swap(scratch_);  // three passes leave the result in scratch_
}


}  // namespace app
