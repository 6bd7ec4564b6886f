/*
 * Computes the ambient colour for a surface direction and the share of its colour that fog leaves,
 * and binds the settings to scene data. Both calculations only read the current fields, so a
 * changed setting takes effect at the next call.
 */
#include "host/render/RenderSettings.hpp"

#include "host/math/Math.hpp"

#include <cmath>

namespace host {

Color RenderSettings::AmbientFor(const glm::vec3& normal) const {
    float up = math::Clamp(normal.y, -1.0f, 1.0f);
    if (up >= 0) return math::Lerp(ambientEquatorColor, ambientSkyColor, up);
    // A normal with y -0.25 gives a quarter of the way from equator to ground.
    return math::Lerp(ambientEquatorColor, ambientGroundColor, -up);
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1;
    distance = std::fmax(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear:
            // Equal distances would divide by zero below, so fog becomes a hard step at the start
            // distance.
            if (fogEndDistance <= fogStartDistance) return distance < fogStartDistance ? 1.0f : 0.0f;
            // With fog from 30 to 150, a distance of 60 gives 90 / 120 = 0.75.
            return math::Clamp01((fogEndDistance - distance) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            return math::Clamp01(std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            return math::Clamp01(std::exp(-d * d));
        }
    }
    return 1;
}

void RenderSettings::Bind(Fields& f) {
    f("AmbientSkyColor", ambientSkyColor);
    f("AmbientEquatorColor", ambientEquatorColor);
    f("AmbientGroundColor", ambientGroundColor);
    f("Fog", fog);
    f("FogMode", fogMode);
    f("FogColor", fogColor);
    f("FogDensity", fogDensity);
    f("FogStartDistance", fogStartDistance);
    f("FogEndDistance", fogEndDistance);
    f("LightDirection", lightDirection);
    f("LightColor", lightColor);
    f("LightIntensity", lightIntensity);
    f("SkyTopColor", skyTopColor);
    f("SkyHorizonColor", skyHorizonColor);
    f("HorizonHaze", horizonHaze);
    f("HorizonHazeAlpha", horizonHazeAlpha);
}

}  // namespace host
