/*
 * Converts points between world, viewport and screen pixels for a perspective camera, and tests
 * boxes against its view. World points are moved into the camera's frame and divided by distance,
 * half-angle tangent and aspect; the reverse functions multiply by the same factors. The matrices
 * and the view volume use these factors too, so projection, picking and visibility agree. Awake
 * replaces loaded values the formulas cannot handle, so it has to run before them. OnEnable and
 * OnDisable maintain the registry list that Main and AllByDepth read.
 */
#include "host/render/Camera.hpp"

#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/math/Math.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/Screen.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(Camera);

namespace {
// Points this close to the camera's plane are projected as if at this distance, so that
// the results stay finite.
constexpr float kMinDistance = 1e-6f;

// A zero divisor gives 0, so a rect without width or height in pixels maps to viewport 0 instead
// of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

void ViewportRect::Bind(Fields& f) {
    f("X", x);
    f("Y", y);
    f("Width", width);
    f("Height", height);
}

Camera* Camera::Main(Engine& engine) { return engine.Get<CameraRegistry>().main(); }

const std::vector<Camera*>& Camera::AllByDepth(Engine& engine) {
    return engine.Get<CameraRegistry>().SortedByDepth();
}

// A 1920 x 1080 screen with a rect of width 0.5 and height 1 gives 960 / 1080, about 0.89. A view
// without area gives 1, since callers divide by the result.
float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    const Screen& screen = engine().Get<Screen>();
    float w = static_cast<float>(screen.width) * rect.width;
    float h = static_cast<float>(screen.height) * rect.height;
    return w > 0 && h > 0 ? w / h : 1.0f;
}

// Zero, negative and NaN values all store 0, which has the same effect as ResetAspect.
void Camera::SetAspect(float aspect) { aspectOverride_ = aspect > 0 ? aspect : 0; }

void Camera::ResetAspect() { aspectOverride_ = 0; }

glm::vec4 Camera::pixelRect() const {
    const Screen& screen = engine().Get<Screen>();
    float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

bool Camera::SeesLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are turned away first.
    if (layer < 0 || layer > 31) return false;
    // Shifted as unsigned so that the sign bit is an ordinary layer bit. A mask of 5 (binary 101)
    // sees layers 0 and 2; -1 sees all 32.
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

// fieldOfView is public and can change without notice, so the cache is checked by comparing
// angles. This const method writes the mutable cache, so concurrent calls on one camera would
// race.
float Camera::TanHalfFieldOfView() const {
    // Asked for by every visibility test and viewport point: kept until the angle changes.
    if (fieldOfView != tanOfFieldOfView_) {
        // Near 180 degrees the tangent runs off to infinity and at 0 it becomes a zero divisor,
        // hence the clamp. 60 degrees gives tan(30), about 0.577.
        float fov = math::Clamp(fieldOfView, 0.001f, 179.0f);
        tanHalf_ = std::tan(fov * 0.5f * math::Deg2Rad);
        // Remembers the angle as set, not as clamped; otherwise an out-of-range angle would never
        // match and the tangent would be computed on every call.
        tanOfFieldOfView_ = fieldOfView;
    }
    return tanHalf_;
}

glm::vec3 Camera::ToCameraSpace(const glm::vec3& world) const {
    const Transform& t = transform();
    // The position is subtracted before the rotation is undone; the other order would rotate the
    // offset about the world origin.
    return glm::inverse(t.rotation()) * (world - t.position());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 local = ToCameraSpace(world);
    // Only the divisor is kept away from zero, with its sign preserved so that the point stays on
    // its side of the camera; the z returned is the true distance.
    float w = std::fabs(local.z) < kMinDistance ? std::copysign(kMinDistance, local.z) : local.z;
    float tanHalf = TanHalfFieldOfView();
    // With a 60 degree view, aspect 1 and distance 10, the half-width is 5.77, so local.x = 5.77
    // gives 0.5 + 0.5 = 1, the right edge.
    return {0.5f + 0.5f * local.x / (w * tanHalf * aspect()), 0.5f + 0.5f * local.y / (w * tanHalf), local.z};
}

// Undoes WorldToViewportPoint by scaling with the distance in viewport.z. At z = 0 every x and y
// lands on the camera's own position, so callers must supply a real distance.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    float tanHalf = TanHalfFieldOfView();
    float z = viewport.z;
    glm::vec3 local((2 * viewport.x - 1) * z * tanHalf * aspect(), (2 * viewport.y - 1) * z * tanHalf, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::vec4 px = pixelRect();
    // In a pixelRect, z and w hold the width and height in pixels, not a corner.
    return {px.x + viewport.x * px.z, px.y + viewport.y * px.w, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::vec4 px = pixelRect();
    return {SafeDivide(screen.x - px.x, px.z), SafeDivide(screen.y - px.y, px.w), screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // The direction comes from the eye to the near-plane point, so it needs nearClipPlane above 0;
    // at 0 the two points coincide and no direction is left.
    return Ray{origin, math::Normalized(origin - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The matrix on the right applies first: move the eye to the origin, then undo the rotation,
    // the same order as in ToCameraSpace.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    float tanHalf = TanHalfFieldOfView();
    float n = nearClipPlane, f = farClipPlane;
    glm::mat4 m(0);  // m[column][row]
    m[0][0] = 1 / (tanHalf * aspect());
    m[1][1] = 1 / tanHalf;
    // These two terms map depth to -1..1 after the divide by w. With n = 1 and f = 3 they are 2
    // and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1. Equal planes would
    // divide by zero.
    m[2][2] = (f + n) / (f - n);
    m[3][2] = -2 * f * n / (f - n);
    m[2][3] = 1;
    return m;
}

Camera::ViewVolume Camera::viewVolume() const {
    const Transform& t = transform();
    ViewVolume v;
    v.toCamera = glm::inverse(t.rotation());
    v.eye = t.position();
    v.tanY = TanHalfFieldOfView();
    v.tanX = v.tanY * aspect();
    v.nearPlane = nearClipPlane;
    v.farPlane = farClipPlane;
    return v;
}

bool Camera::ViewVolume::CanSee(const Bounds& b) const {
    // Each corner in the camera's frame.
    std::array<glm::vec3, 8> corners;
    // The bits of i choose min or max for x, y and z: i = 5 takes max x, min y and max z.
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            toCamera * (glm::vec3((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z) - eye);
    // Outside the view volume when every corner is beyond the same one of its six planes.
    auto allBeyond = [&](auto beyond) {
        for (const glm::vec3& c : corners)
            if (!beyond(c)) return false;
        return true;
    };
    // A box is rejected only if a single plane has all its corners outside. One whose corners lie
    // beyond different planes passes, even if it misses the view near an edge, so true means "may
    // be visible".
    if (allBeyond([&](const glm::vec3& c) { return c.z < nearPlane; })) return false;
    if (allBeyond([&](const glm::vec3& c) { return c.z > farPlane; })) return false;
    // The side planes compare against z times the tangent instead of dividing by z, so corners at
    // or behind the eye need no special case.
    if (allBeyond([&](const glm::vec3& c) { return c.x > c.z * tanX; })) return false;
    if (allBeyond([&](const glm::vec3& c) { return c.x < -c.z * tanX; })) return false;
    if (allBeyond([&](const glm::vec3& c) { return c.y > c.z * tanY; })) return false;
    if (allBeyond([&](const glm::vec3& c) { return c.y < -c.z * tanY; })) return false;
    return true;
}

void Camera::Bind(Fields& f) {
    f("FieldOfView", fieldOfView);
    f("NearClipPlane", nearClipPlane);
    f("FarClipPlane", farClipPlane);
    f("BackgroundColor", backgroundColor);
    f("ClearFlags", clearFlags);
    f("Depth", depth);
    f("CullingMask", cullingMask);
    f("Viewport", rect);
    f("Aspect", aspectOverride_);
}

void Camera::Awake() {
    // The screen module exists from here on, so projecting never creates it in mid-frame.
    engine().Get<Screen>();
    // Bad designer values are reported and replaced, so the view stays usable.
    Log& log = engine().log();
    // Written as a negated range so that NaN, which fails every comparison, is replaced as well.
    if (!(fieldOfView > 0 && fieldOfView < 180)) {
        log.Info("Camera on '{}': FieldOfView {} is outside (0, 180) degrees; using 60", name(), fieldOfView);
        fieldOfView = 60;
    }
    // Has to precede the far plane check, which builds on the corrected value: near -1 and far 0.2
    // become 0.3 and then 1000.3.
    if (!(nearClipPlane > 0)) {
        log.Info("Camera on '{}': NearClipPlane {} must be above 0; using 0.3", name(), nearClipPlane);
        nearClipPlane = 0.3f;
    }
    if (!(farClipPlane > nearClipPlane)) {
        log.Info("Camera on '{}': FarClipPlane {} must be beyond NearClipPlane {}; using {}", name(), farClipPlane,
                 nearClipPlane, nearClipPlane + 1000);
        farClipPlane = nearClipPlane + 1000;
    }
    if (!(rect.width > 0 && rect.height > 0)) {
        log.Info("Camera on '{}': Viewport width and height must be above 0; using the whole screen", name());
        // Resets x and y too, since the old corner was meant for a different size.
        rect = ViewportRect{};
    }
    // Zero is not reported, because it is the normal value for following the screen.
    if (aspectOverride_ < 0) {
        log.Info("Camera on '{}': Aspect {} is negative; using the screen's", name(), aspectOverride_);
        aspectOverride_ = 0;
    }
}

void Camera::OnEnable() { engine().Get<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (auto* registry = engine().Find<CameraRegistry>()) registry->Remove(*this);
}

}  // namespace host
