#pragma once
#include "host/core/Component.hpp"
#include "host/math/Color.hpp"
#include "host/render/Bounds.hpp"
#include "host/render/Ray.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace host {

class Engine;

// What a camera clears before it draws: the whole view to its background colour, or only
// the depth (it draws over the cameras before it).
enum class CameraClearFlags { SolidColor = 0, Depth = 1 };

// The part of the screen a camera draws to, in viewport units of the screen: (0, 0) is the
// bottom-left corner, (1, 1) the top-right one.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    void Bind(Fields& f);
};

// A perspective view of the world. The camera sits at its transform's world position and
// looks along its +z; screen right is its +x and screen up its +y (the scale is ignored).
//
// Coordinates:
//   viewport  x, y in [0, 1] across the camera's own rect, (0, 0) bottom-left; z is the
//             distance in front of the camera along its forward axis (negative behind it,
//             where x and y come out mirrored through the centre as the projection gives);
//   screen    pixels of host::Screen, origin bottom-left, same z.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.31f, 0.70f, 0.91f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;       // draw order: lower draws first
    int cullingMask = -1;  // bit n set: draws objects on layer n
    ViewportRect rect;

    // The main camera: the enabled camera on a shown object tagged "MainCamera" (the first
    // one enabled when there are several), or null.
    static Camera* Main(Engine& engine);
    // Every enabled camera on a shown object, lowest depth first (ties in the order they
    // were enabled). The list is reused: read it before the next call.
    static const std::vector<Camera*>& AllByDepth(Engine& engine);

    // Width over height of the camera's view: the screen's shape times the rect's, unless
    // an aspect was set explicitly.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    bool hasExplicitAspect() const { return aspectOverride_ > 0; }

    // The rect in screen pixels: x, y of the bottom-left corner, width, height.
    glm::vec4 pixelRect() const;
    bool SeesLayer(int layer) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // For the renderer. The view matrix takes world points into the camera's frame (+z
    // forward). The projection gives clip coordinates whose w is that distance: after the
    // divide x and y run from -1 (left, bottom) to 1 (right, top) and z from -1 at the near
    // plane to 1 at the far plane.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // False only when the box lies wholly outside the view volume.
    bool CanSee(const Bounds& worldBounds) const { return viewVolume().CanSee(worldBounds); }

    // The view volume with the camera's placement and shape read once, for testing many
    // boxes against it while nothing changes (the same answers as CanSee).
    struct ViewVolume {
        glm::quat toCamera{1, 0, 0, 0};
        glm::vec3 eye{0};
        float tanX = 1, tanY = 1;
        float nearPlane = 0, farPlane = 0;
        bool CanSee(const Bounds& worldBounds) const;
    };
    ViewVolume viewVolume() const;

    void Bind(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFieldOfView() const;
    mutable float tanOfFieldOfView_ = -1;  // the angle tanHalf_ belongs to
    mutable float tanHalf_ = 0;
    glm::vec3 ToCameraSpace(const glm::vec3& world) const;

    float aspectOverride_ = 0;  // 0: from the screen
};

}  // namespace host

HOST_ENUM_NAMES(host::CameraClearFlags, {"SolidColor", 0}, {"Depth", 1});
