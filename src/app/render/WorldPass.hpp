#pragma once
#include "host/math/Color.hpp"
#include "host/render/RenderSettings.hpp"

#include <SDL.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace app {

// How one camera sees the world, in the terms the triangle pass needs.
struct WorldView {
    glm::mat4 viewProjection{1};  // world to clip space (x, y, z in [-w, w])
    glm::vec3 eye{0};             // camera position
    glm::vec3 right{1, 0, 0};     // camera axes in the world, for camera-facing squares
    glm::vec3 up{0, 1, 0};
    SDL_FRect viewport{0, 0, 1, 1};  // target pixels, origin top left

    // The light, the ambient colours and the fog; without settings surfaces show unlit.
    const host::RenderSettings* settings = nullptr;
};

// Flat-shaded world triangles for one camera: each triangle is lit by the directional light
// and the ambient colour for its facing, fogged by its distance from the eye, clipped at the near plane, culled when it faces away, and drawn
// far to near (painter's order). Buffers are kept between frames.
class WorldPass {
public:
    WorldPass();

    void Begin(const WorldView& view);
    // A triangle list (three positions per triangle, corners counter-clockwise seen from
    // outside: (b - a) x (c - a) points out of the solid) placed by a model matrix.
    // A fog colour, when given, replaces the render settings' one for this mesh.
    void AddMesh(const glm::vec3* positions, int vertexCount, const glm::mat4& model, host::Color color,
                 host::Color emission = host::Color::clear(), const host::Color* fogColor = nullptr);
    // A square facing the camera, size in world units (particles).
    void AddBillboard(const glm::vec3& center, float size, host::Color color);
    // A line from a to b drawn as a flat strip of the given width that faces the eye.
    void AddLine(const glm::vec3& a, const glm::vec3& b, float width, host::Color color);
    // Sorts and draws everything added since Begin. `pixels`, when given, is the surface a
    // software renderer draws into: opaque triangles are then filled straight into it, with
    // the same pixels as the renderer would give them (see SoftwareFill).
    void Finish(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);

    int trianglesDrawn() const { return static_cast<int>(order_.size()); }

private:
    struct Projected {
        float depth;      // clip-space z of the centroid: larger is farther
        std::uint32_t first;  // index of its first vertex in vertices_
    };
    void AddClipTriangle(const glm::vec4* clip, SDL_Color color);
    SDL_Color Shade(const glm::vec3& normal, const glm::vec3& center, host::Color color, host::Color emission,
                    const host::Color* fogColor) const;
    // Shade without fog, where it depends on the normal and the colours alone: the last
    // few answers are kept for faces that turn the same way in the same colours (the same
    // bits, so the answer is the one Shade gives).
    SDL_Color ShadeUnfogged(const glm::vec3& normal, host::Color color, host::Color emission);
    void Emit(const glm::vec4* clip, int count, SDL_Color color);
    void SortFarToNear();

    WorldView view_;
    glm::vec3 toLight_{0, 1, 0};
    struct Shaded {
        glm::vec3 normal;
        host::Color color, emission;
        SDL_Color shade;
    };
    static constexpr int kShadesKept = 8;
    Shaded shades_[kShadesKept] = {};
    int shadesKept_ = 0, nextShade_ = 0;
    std::vector<SDL_Vertex> vertices_;  // three per triangle, in the order added
    std::vector<Projected> order_;
    std::vector<Projected> scratch_;  // for sorting
    std::vector<SDL_Vertex> sorted_;
};

// Converts a float colour to 8-bit channels, clamped and rounded.
SDL_Color ToSdl(host::Color c);

}  // namespace app
