#pragma once
#include "aircraft/KeySteering.hpp"
#include "host/core/Behaviour.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace host {
class Camera;
class Image;
class Text;
}  // namespace host

namespace game {

struct Gun;

// The full-screen touch area of the in-game layout. A drag steers the plane relative to
// where the finger went (one screen pixel is one world unit), sets the plane's bank flags,
// and the plane is pushed forward from under a finger that lands on it and kept on screen.
// It also holds the armed special gun: a double tap or the ready button fires it through
// the shooter, which reads CurrentGun on its next frame and calls ShotDone.
// Only the primary pointer counts. The steering keys and a gamepad's stick drive the same
// drag handlers (KeySteering), and the fire key does what a double tap does.
class ControlArea : public host::Behaviour {
public:
    static constexpr const char* BlinkerCounterKey = "BlinkerCounter";
    static constexpr float DoubleTapInterval = 0.15f;
    static constexpr int kBlinkingGuns = 4;           // only the first four armed guns blink
    static constexpr float kBankDeadZone = 1;         // pixels
    static constexpr float kFollowFactor = 0.25f;     // of the way to the move target per second
    static constexpr float kDragCatchUp = 10;         // how fast a held drag's start follows the pointer, per second
    static constexpr float kMoveOffTime = 1.33f;
    static constexpr float kMoveOffRadius = 180;      // pixels
    static constexpr float kMoveOffTop = 1500;        // pixels: no push-off above this screen height
    static constexpr float kMoveOffSpeed = 1.5f;
    static constexpr float kMoveOffDistance = 3;
    static constexpr float kBandSlope = 0.11392405f;  // lateral band half-width per unit of x
    static constexpr float kBandAtZero = 10.3f;       // lateral band half-width at x = 0
    static constexpr int kNoGun = -1;

    host::Text* ReadyText = nullptr;
    host::Image* ReadyIcon = nullptr;
    host::GameObject* DoubleTapBlinker = nullptr;
    // The id of the special gun the shooter fires on its next frame; kNoGun for none.
    int CurrentGun = kNoGun;
    int BlinkerCounter = 0;

    // Half-width of the lateral band the plane is kept in, at a given x.
    static float LateralLimit(float shipX) { return shipX * kBandSlope + kBandAtZero; }

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const host::PointerEvent& e) override;
    void OnBeginDrag(const host::PointerEvent& e) override;
    void OnDrag(const host::PointerEvent& e) override;
    void OnEndDrag(const host::PointerEvent& e) override;

    // Arms the special gun with this id.
    void SetupGunButtons(int selected);
    // Asks the shooter to fire the armed gun; the argument is not used. Ignored while paused
    // or while a boss slides in.
    void ButtonShoot(int i);
    // Disarms, after a shot or at a reset (which also stops the plane where it is).
    void ShotDone(bool resetting);
    // What a successful double tap does: fires the armed gun and ends its prompts. Nothing
    // when no gun is armed, while paused or while a boss slides in.
    void FireArmedGun();

    // The armed gun, or null when none is armed (or no gun has its id).
    const Gun* SelectedGun() const;
    // The id of the armed gun, kNoGun when none.
    int selected() const { return selected_; }
    bool blinking() const { return blinking_; }
    const glm::vec3& moveTarget() const { return moveTarget_; }
    const glm::vec2& dragStart() const { return dragStart_; }
    float doubleTapTimer() const { return doubleTapTimer_; }

private:
    void Drag(glm::vec2 pointer);
    void SetBankFlags(glm::vec2 pointer);
    void AimAt(glm::vec2 pointer);
    void ShowReadyGun(const Gun& gun);
    void WatchHintDoubleTap(float dt, bool pressed, bool held);
    void Steer(float dt, bool pressed, bool held, bool keysHeld);
    glm::vec3 ShipPosition() const;
    bool ShipShown() const;
    host::Camera* MainCamera() const;

    glm::vec2 dragStart_{0};
    glm::vec2 lastPointer_{0};
    glm::vec3 moveTarget_{0};
    float moveOffTimer_ = 0;
    int selected_ = kNoGun;
    float doubleTapTimer_ = -1;
    float blinkTimer_ = 0;
    bool blinking_ = false;
    bool dragging_ = false;  // the primary pointer is held and has begun a drag
    KeySteering keys_;
};

}  // namespace game
