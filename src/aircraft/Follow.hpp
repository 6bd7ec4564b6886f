#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class Camera;
}

namespace game {

// The camera rig: follows the plane sideways (within a limit that grows with the screen's
// height) at a fixed x, and widens the cameras' fields of view on screens taller than 16:9.
// Runs after every frame update, so it sees where the plane ended up this frame.
class Follow : public host::Behaviour {
public:
    static Follow* Instance;
    static constexpr float NormalSpeed = 2.5f;
    static constexpr float kReferenceShape = 1.7777778f;  // height over width of a 16:9 portrait screen
    static constexpr float kStartOffsetX = 5;              // the rig keeps this far behind the plane's start

    host::Camera* MainCamera = nullptr;
    host::Camera* BackGroundCam = nullptr;
    host::Camera* PickupCamera = nullptr;
    float Ratio = 1;
    float speed = NormalSpeed;
    float MoveRatio = 4;
    float ScreenOffsetX = 0.3f;
    float ScreenOffsetY = 0.1f;

    // The screen-shape factor: 1 on a 16:9 portrait screen, more on taller ones, less on wider.
    static float RatioFor(int width, int height);

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    // True when the point lies outside the main camera's view, with the side margins.
    bool OffScreen(const glm::vec3& position) const;
    // A faster follow that eases back to the normal speed.
    void SpeedUp(float setSpeed) { speed = setSpeed; }

    const glm::vec3& moveTarget() const { return move_; }
    float startX() const { return startX_; }

private:
    glm::vec3 move_{0};
    float startX_ = 0;
};

}  // namespace game
