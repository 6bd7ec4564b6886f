/*
 * Turns pointer drags, keys and double taps into motion of the plane and requests to fire a
 * special gun. The pointer handlers leave the ship where it is and record a drag start, the last
 * pointer position and a move target relative to the ship. Update repeats the drag while the
 * pointer is held, reads the keys, and has Steer ease the ship towards the target. Arming sets
 * selected_, a successful double tap copies it to CurrentGun, and ShotDone clears both. The hint's
 * watcher and Steer share one tap timer, and the watcher runs first.
 */
#include "aircraft/ControlArea.hpp"

#include "aircraft/Follow.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/input/Input.hpp"
#include "host/input/PointerEvent.hpp"
#include "host/math/Math.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/Camera.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "persistence/GameDataController.hpp"
#include "pickups/SpecialCollected.hpp"
#include "run/Blink.hpp"
#include "run/Controls.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace game {

HOST_REGISTER_COMPONENT(ControlArea);
HOST_REGISTER_METHOD(ControlArea, ButtonShoot);

namespace {
using host::Show;
using host::Shown;
}  // namespace

void ControlArea::Bind(host::Fields& f) {
    f("ReadyText", ReadyText);
    f("ReadyIcon", ReadyIcon);
    f("DoubleTapBlinker", DoubleTapBlinker);
}

void ControlArea::Start() {
    BlinkerCounter =
        GameDataController::Exists(BlinkerCounterKey) ? GameDataController::Load<std::int32_t>(BlinkerCounterKey) : 0;
    // Starts disarmed with the prompts hidden; passing false leaves the move target alone.
    ShotDone(false);
}

// ---- pointer events -------------------------------------------------------------------

void ControlArea::OnPointerDown(const host::PointerEvent& e) {
    // Ids of zero and below pass, so a further finger does not restart the push-off.
    if (e.pointerId > 0) return;
    moveOffTimer_ = kMoveOffTime;
}

void ControlArea::OnBeginDrag(const host::PointerEvent& e) {
    if (e.pointerId > 0) return;
    dragStart_ = e.position;
    dragging_ = true;
}

void ControlArea::OnDrag(const host::PointerEvent& e) {
    if (e.pointerId > 0) return;
    Drag(e.position);
}

// The drag rule. It also runs every frame while the pointer is held after a drag began,
// since a pointer held still sends no drag events and the target must follow the drag
// start as it catches up with the pointer. Movement while paused does not steer: the drag
// starts afresh where the pointer is, so the plane does not jump when play resumes.
void ControlArea::Drag(glm::vec2 pointer) {
    if (RunPaused()) {
        dragStart_ = pointer;
        lastPointer_ = pointer;
        return;
    }
    SetBankFlags(pointer);
    AimAt(pointer);
    lastPointer_ = pointer;
}

void ControlArea::OnEndDrag(const host::PointerEvent& e) {
    if (e.pointerId > 0) return;
    dragging_ = false;
    if (PlayerRoot* player = PlayerRoot::Instance) {
        player->leftPressed = false;
        player->rightPressed = false;
    }
    // Aim before dragStart_ is overwritten: afterwards the offset would be zero and the target
    // would be the ship itself.
    AimAt(e.position);
    lastPointer_ = e.position;
    dragStart_ = e.position;
}

void ControlArea::SetBankFlags(glm::vec2 pointer) {
    PlayerRoot* player = PlayerRoot::Instance;
    if (!player) return;
    // With the drag start at x = 200, a pointer at 202 banks right, 198 banks left and 200.5
    // clears both flags.
    if (pointer.x > dragStart_.x + kBankDeadZone) {
        player->rightPressed = true;
        player->leftPressed = false;
    } else {
        player->leftPressed = pointer.x < dragStart_.x - kBankDeadZone;
        player->rightPressed = false;
    }
}

// Dragging up moves the target forward (+x), dragging right moves it to -z.
void ControlArea::AimAt(glm::vec2 pointer) {
    const glm::vec3 ship = ShipPosition();
    // The offset is added to where the ship is now. From (10, 0, 5), a pointer 40 pixels up and 20
    // right of the drag start gives (50, 0, -15).
    moveTarget_ = glm::vec3(ship.x - (dragStart_.y - pointer.y), ship.y, ship.z + (dragStart_.x - pointer.x));
}

// ---- the frame ------------------------------------------------------------------------

void ControlArea::Update() {
    const host::Input& input = engine().Get<host::Input>();
    const bool pressed = input.GetPointerDown(0);
    const bool held = input.GetPointerHeld(0);
    const float dt = time().deltaTime();
    // Ends the drag even when no end event arrived, so a released pointer does not go on steering.
    if (!held) dragging_ = false;
    if (dragging_) {
        if (const host::PointerState* pointer = input.FindPointer(0)) Drag(pointer->position);
    }

    // Keys and a gamepad: the same drag, and what a double tap does.
    const Controls& controls = engine().Get<Controls>();
    const bool keysHeld = keys_.Update(*this, controls.Steer(), dt, held, RunPaused());
    if (controls.FirePressed()) FireArmedGun();

    UIController* ui = UIController::Instance;
    if (ui && ui->BlinkDoubleTapActive) WatchHintDoubleTap(dt, pressed, held);

    const bool paused = ui && ui->Paused();
    // A zero target means none is set yet: such a frame falls through and takes the ship's
    // position, so steering can begin on the next. Pausing or hiding the ship pins the target the
    // same way, and no old target pulls the plane afterwards.
    if (!paused && moveTarget_ != glm::vec3(0) && ShipShown()) {
        Steer(dt, pressed, held, keysHeld);
        return;
    }
    moveTarget_ = ShipPosition();
}

// While the run controller shows its double-tap hint, a double tap fires and ends the hint.
void ControlArea::WatchHintDoubleTap(float dt, bool pressed, bool held) {
    UIController* ui = UIController::Instance;
    const SpecialCollected* panel = ui->SpecialCollectedInfo;
    if (panel && Shown(&panel->gameObject())) {
        // A negative timer fails the second-tap test, so a tap made before the panel showed cannot
        // pair with one just after it closes.
        doubleTapTimer_ = -1;
        moveTarget_ = ShipPosition();
        return;
    }
    if (pressed) {
        if (doubleTapTimer_ > 0 && doubleTapTimer_ < DoubleTapInterval && selected_ >= 0) {
            ButtonShoot(0);
            ui->BlinkDoubleTapActive = false;
            Show(ui->BlinkDoubleTap, false);
        }
        // While the pointer stays down, this zero also fails Steer's > 0 test later in the same
        // frame, so one press cannot fire twice.
        doubleTapTimer_ = 0;
    }
    if (!held) doubleTapTimer_ += dt;
}

void ControlArea::Steer(float dt, bool pressed, bool held, bool keysHeld) {
    const PlayerRoot* player = PlayerRoot::Instance;
    if (!player || !player->Ship || player->IsCompleted) return;
    host::Transform& ship = *player->Ship;
    const glm::vec3 shipPosition = ship.position();

    // At dt = 0.02 the step is 0.005 of the way: a target 100 units off moves the ship half a
    // unit.
    glm::vec3 p = host::math::Lerp(shipPosition, moveTarget_, dt * kFollowFactor);

    host::Camera* camera = MainCamera();
    if (moveOffTimer_ > 0) {
        moveOffTimer_ -= dt;
        if (camera && held) {
            const host::Input& input = engine().Get<host::Input>();
            const glm::vec3 s = camera->WorldToScreenPoint(shipPosition);
            const glm::vec2 pointer = input.FindPointer(0) ? input.FindPointer(0)->position : glm::vec2(0);
            // The push adds 3 * 1.5 = 4.5 units per second along x on top of the follow step,
            // until the timer set by the press runs out.
            if (s.y < kMoveOffTop && glm::distance(s, glm::vec3(pointer, 0)) < kMoveOffRadius)
                p = host::math::Lerp(p, p + glm::vec3(kMoveOffDistance, 0, 0), dt * kMoveOffSpeed);
        }
    }

    if (camera) {
        const float viewportY = camera->WorldToViewportPoint(p).y;
        // Checked after the push-off so that it covers both moves. Only the x step is dropped; the
        // plane can still slide sideways along the screen edge.
        if (viewportY < 0 || viewportY > 1) p.x = shipPosition.x;
    }
    // The band widens with x: at x = 10 it is about 11.44 either side. std::clamp needs a limit
    // that is not negative, which holds while x is above about -90.4.
    const float m = LateralLimit(shipPosition.x);
    p.z = std::clamp(p.z, -m, m);
    ship.SetPosition(p);

    // A finger held still lets the drag start catch up, which stops the plane.
    dragStart_ = host::math::Lerp(dragStart_, lastPointer_, dt * kDragCatchUp);

    if (blinking_) {
        // The timer falls from 1 to 0 in four seconds and then starts over.
        blinkTimer_ -= dt * 0.25f;
        Show(DoubleTapBlinker, !BlinkOn(blinkTimer_));
        if (blinkTimer_ <= 0) blinkTimer_ = 1;
    }

    if (pressed) {
        // The timer grows only while the pointer is up, so it measures the gap from release to the
        // next press: 0.1 seconds fires, 0.2 does not.
        if (doubleTapTimer_ > 0 && doubleTapTimer_ < DoubleTapInterval && selected_ >= 0) {
            ButtonShoot(0);
            blinking_ = false;
        }
        doubleTapTimer_ = 0;
    }
    if (held) return;
    // Draws the target back to the ship after release, so the plane glides to a stop instead of
    // flying the whole remaining distance.
    if (!keysHeld) moveTarget_ = host::math::Lerp(moveTarget_, ship.position(), dt * 4);  // as a held finger
    doubleTapTimer_ += dt;
}

// ---- the special gun ------------------------------------------------------------------

void ControlArea::SetupGunButtons(int selected) {
    selected_ = selected;
    ++BlinkerCounter;
    // The count is saved only up to the limit. Once 4 is stored, a later session loads it, counts
    // to 5 and does not blink.
    if (BlinkerCounter <= kBlinkingGuns) {
        GameDataController::Save<std::int32_t>(BlinkerCounter, BlinkerCounterKey);
        blinking_ = true;
        blinkTimer_ = 1;
    }
    if (const Gun* gun = SelectedGun()) ShowReadyGun(*gun);
    if (ReadyIcon) ReadyIcon->gameObject().SetActive(true);
    if (ReadyText) ReadyText->gameObject().SetActive(true);
}

// The ready icon takes the gun's icon, the label its name in upper case.
void ControlArea::ShowReadyGun(const Gun& gun) {
    if (ReadyIcon) ReadyIcon->Sprite = gun.GunImage;
    if (!ReadyText) return;
    std::string name = gun.GetName(engine().Get<host::Platform>().localization());
    // The cast matters: std::toupper is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ReadyText->SetText(name);
}

const Gun* ControlArea::SelectedGun() const {
    if (selected_ == kNoGun || !GunController::Instance) return nullptr;
    return GunController::Instance->GetGunById(selected_);
}

void ControlArea::ButtonShoot(int) {
    if (RunPaused() || WaveAppearing()) return;
    // With nothing armed, -1 becomes id 0; the double-tap and fire-key paths therefore check
    // selected_ before calling.
    CurrentGun = std::max(selected_, 0);
}

void ControlArea::FireArmedGun() {
    // Repeats ButtonShoot's own checks, because otherwise the prompts would end without a shot.
    if (selected_ < 0 || RunPaused() || WaveAppearing()) return;
    ButtonShoot(0);
    blinking_ = false;
    if (UIController* ui = UIController::Instance; ui && ui->BlinkDoubleTapActive) {
        ui->BlinkDoubleTapActive = false;
        Show(ui->BlinkDoubleTap, false);
    }
}

void ControlArea::ShotDone(bool resetting) {
    selected_ = kNoGun;
    CurrentGun = kNoGun;
    blinkTimer_ = 0;
    blinking_ = false;
    Show(DoubleTapBlinker, false);
    if (ReadyIcon) ReadyIcon->gameObject().SetActive(false);
    if (ReadyText) ReadyText->gameObject().SetActive(false);
    // Aiming at the ship's own position cancels any travel still left.
    if (resetting) moveTarget_ = ShipPosition();
}

// ---- helpers --------------------------------------------------------------------------

glm::vec3 ControlArea::ShipPosition() const {
    // Without a ship the result is zero, which Update reads as no target.
    const PlayerRoot* player = PlayerRoot::Instance;
    return player && player->Ship ? player->Ship->position() : glm::vec3(0);
}

bool ControlArea::ShipShown() const {
    const PlayerRoot* player = PlayerRoot::Instance;
    return player && player->Ship && player->Ship->gameObject().activeInHierarchy();
}

host::Camera* ControlArea::MainCamera() const {
    // The follower's camera takes precedence over the engine's main one; Steer handles a null
    // result by skipping the push-off and the screen check.
    if (Follow::Instance && Follow::Instance->MainCamera) return Follow::Instance->MainCamera;
    return host::Camera::Main(engine());
}

}  // namespace game
