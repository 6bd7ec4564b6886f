/*
 * Positions a camera rig from the plane's position and answers whether a point is off screen.
 * Start fixes the rig's x, the sideways limit and the widened fields of view; LateUpdate then
 * builds a target in move_ each frame and eases the transform towards it. It reads the plane
 * through PlayerRoot::Instance, and holds still while there is none.
 */
#include "aircraft/Follow.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/render/Screen.hpp"

namespace game {

Follow* Follow::Instance = nullptr;

HOST_REGISTER_COMPONENT(Follow);

float Follow::RatioFor(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    const float shape = static_cast<float>(height) / static_cast<float>(width);
    // A 1080 by 2400 screen has shape 2.22, so 1.78 / 2.22 = 0.8 and the result is 1.2.
    return 1 - (kReferenceShape / shape - 1);
}

void Follow::Bind(host::Fields& f) {
    f("MainCamera", MainCamera);
    f("BackGroundCam", BackGroundCam);
    f("PickupCamera", PickupCamera);
    f("speed", speed);
    f("ScreenOffsetX", ScreenOffsetX);
    f("ScreenOffsetY", ScreenOffsetY);
}

void Follow::Awake() { Instance = this; }

void Follow::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Follow::Start() {
    const PlayerRoot* player = PlayerRoot::Instance;
    move_ = player && player->Ship ? player->Ship->position() : transform().position();
    transform().SetParent(nullptr, true);
    startX_ = move_.x - kStartOffsetX;

    const host::Screen& screen = engine().Get<host::Screen>();
    Ratio = RatioFor(screen.width, screen.height);
    MoveRatio = Ratio + 3;
    if (Ratio > 1) {
        if (MainCamera) {
            MainCamera->fieldOfView *= Ratio;
            // Copied after the main camera is widened, so both end up with the same angle.
            if (PickupCamera) PickupCamera->fieldOfView = MainCamera->fieldOfView;
        }
        if (BackGroundCam) BackGroundCam->fieldOfView *= Ratio;
    }
}

void Follow::LateUpdate() {
    const PlayerRoot* player = PlayerRoot::Instance;
    if (!player || !player->Ship) return;
    const float previousZ = move_.z;
    const float planeZ = player->Ship->position().z;
    // Outside the limit the last accepted z is kept, so the rig stops following sideways until the
    // plane comes back within MoveRatio.
    move_ = glm::vec3(startX_, 0, planeZ < -MoveRatio || planeZ > MoveRatio ? previousZ : planeZ);

    const float dt = time().deltaTime();
    if (speed > NormalSpeed) speed = host::math::Lerp(speed, NormalSpeed, dt);
    transform().SetPosition(host::math::Lerp(transform().position(), move_, dt * speed));
}

bool Follow::OffScreen(const glm::vec3& position) const {
    if (!MainCamera) return false;
    const glm::vec3 v = MainCamera->WorldToViewportPoint(position);
    // The bottom edge has no margin: with the default offsets x may run from -0.3 to 1.3, y from 0
    // to 1.1.
    return v.x < -ScreenOffsetX || v.y < 0 || v.x > 1 + ScreenOffsetX || v.y > 1 + ScreenOffsetY;
}

}  // namespace game
