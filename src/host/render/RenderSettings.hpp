#pragma once
#include "host/core/Engine.hpp"
#include "host/core/Fields.hpp"
#include "host/math/Color.hpp"

#include <glm/vec3.hpp>

namespace host {

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

// How the world is lit and tinted: ambient light from three directions (sky above, the
// equator at the sides, the ground below), fog, the one directional light, and the sky
// gradient drawn behind everything. Colour themes change these while a level plays.
class RenderSettings : public EngineModule {
public:
    explicit RenderSettings(Engine&) {}

    // Ambient plus light stays near 1 on a face turned up to the light, so colours keep
    // their designed value instead of washing out.
    Color ambientSkyColor{0.46f, 0.52f, 0.58f, 1};
    Color ambientEquatorColor{0.38f, 0.41f, 0.46f, 1};
    Color ambientGroundColor{0.24f, 0.25f, 0.28f, 1};

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.74f, 0.91f, 1.0f, 1};
    float fogDensity = 0.01f;       // exponential modes
    float fogStartDistance = 30;    // linear mode
    float fogEndDistance = 150;

    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
    Color lightColor = Color::white();
    float lightIntensity = 0.65f;

    Color skyTopColor{0.31f, 0.70f, 0.91f, 1};      // #4FB3E8
    Color skyHorizonColor{0.74f, 0.91f, 1.0f, 1};   // #BDE8FF

    // A haze of the horizon colour over the top of the world, fading out downwards over this
    // share of the screen's height (0: none): the far sea blends into the sky.
    float horizonHaze = 0;
    float horizonHazeAlpha = 0.8f;

    // Multiplies every colour of the world and the sky (not the interface): white leaves
    // them as they are; the time freeze tints the world blue with it. Not scene data.
    Color worldTint = Color::white();

    // The ambient light on a surface facing `normal` (a unit vector): the equator colour
    // for a sideways face, blending to the sky colour facing up and the ground colour
    // facing down.
    Color AmbientFor(const glm::vec3& normal) const;
    // How much of a surface's own colour survives the fog at `distance` from the camera:
    // 1 without fog or up close, falling towards 0 far away.
    float FogFactor(float distance) const;

    // Scene data: "AmbientSkyColor", "AmbientEquatorColor", "AmbientGroundColor", "Fog",
    // "FogMode", "FogColor", "FogDensity", "FogStartDistance", "FogEndDistance",
    // "LightDirection", "LightColor", "LightIntensity", "SkyTopColor", "SkyHorizonColor",
    // "HorizonHaze", "HorizonHazeAlpha".
    void Bind(Fields& f);
};

}  // namespace host

HOST_ENUM_NAMES(host::FogMode, {"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2});
