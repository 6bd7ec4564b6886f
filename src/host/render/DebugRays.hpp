#pragma once
#include "host/core/Engine.hpp"
#include "host/math/Color.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace host {

// Rays that tools and behaviours ask to be shown for a while, to see where they probed the
// world (engine.Get<DebugRays>()). Data only, like the rest of render/: a front end may draw
// them as lines. Each ray lasts `duration` seconds of the scaled game clock, at least until
// the end of the frame it was added in.
class DebugRays final : public EngineModule {
public:
    struct Ray {
        glm::vec3 origin{0};
        glm::vec3 direction{0};  // its length is the ray's length
        Color color = Color::white();
        float expires = 0;       // game-clock time at which it goes
    };

    explicit DebugRays(Engine& engine) : engine_(engine) {}

    void DrawRay(const glm::vec3& origin, const glm::vec3& direction, Color color, float duration = 0);
    void Clear() { rays_.clear(); }

    const std::vector<Ray>& rays() const { return rays_; }

    // Drops the rays whose time is up.
    void EndFrame() override;

private:
    Engine& engine_;
    std::vector<Ray> rays_;
};

}  // namespace host
