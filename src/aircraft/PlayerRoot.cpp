/*
 * Owns the player's aircraft: which plane is active, its starting pose, and its rotation in play
 * and after completion. Awake records the pose and selects the stored plane; SetPlane redirects
 * Ship, the shooter and the shields to it. Each frame Update handles the screens first, then runs
 * Manoeuvre if Completed was called or Bank if not. Reset ends the manoeuvre and restores the pose
 * for a new try.
 */
#include "aircraft/PlayerRoot.hpp"

#include "aircraft/Follow.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "persistence/GameDataController.hpp"
#include "run/UIController.hpp"
#include "screens/Hangar.hpp"

namespace game {

PlayerRoot* PlayerRoot::Instance = nullptr;

HOST_REGISTER_COMPONENT(PlayerRoot);

namespace {
// The two attitudes of the completion manoeuvre: nose up, then turned back over the camera.
const glm::quat kGoalRotation1{0.7f, 0.7f, 0.0f, 0.0f};   // w, x, y, z
const glm::quat kGoalRotation2{0.0f, 0.0f, 0.8f, -0.6f};  // w, x, y, z
}  // namespace

void PlayerRoot::Bind(host::Fields& f) {
    f("Ship", Ship);
    f("CurrentPlane", CurrentPlane);
    f("Planes", Planes);
    f("Shooter", Shooter);
    f("GoalPlaneAudio", GoalPlaneAudio);
    f("ShieldsRoot", ShieldsRoot);
}

void PlayerRoot::Awake() {
    Instance = this;
    if (!Ship && !Planes.empty()) Ship = Planes.front().PlaneRoot;
    if (!Shooter) Shooter = GetComponentInChildren<ShooterTester>(true);
    rootPosition_ = transform().position();
    // The pose must be read before SetPlane below, which may point Ship at another plane. This one
    // local pose then serves whichever plane is selected.
    if (Ship) {
        resetPosition_ = Ship->localPosition();
        resetRotation_ = Ship->localRotation();
    }
    CurrentPlane = GameDataController::Exists(PlanePrefix) ? GameDataController::Load<std::int32_t>(PlanePrefix) : 0;
    SetPlane(CurrentPlane);
}

void PlayerRoot::OnDestroy() {
    // A newer instance may have taken the pointer already; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
}

void PlayerRoot::SetPlane(int plane) {
    if (!Hangar::IsOffered(plane)) plane = 0;  // a stored index outside the offered planes
    // Saved after the correction, so an index that is not offered is replaced by 0 in storage too.
    GameDataController::Save<std::int32_t>(plane, PlanePrefix);
    CurrentPlane = plane;
    for (int i = 0; i < static_cast<int>(Planes.size()); ++i) {
        host::Transform* root = Planes[i].PlaneRoot;
        if (!root) continue;
        if (i != plane) {
            root->gameObject().SetActive(false);
            continue;
        }
        Ship = root;
        if (Shooter) {
            // The shooter must get the new plane's renderer and shoot position, or it would keep
            // using those of a plane that is now hidden.
            Shooter->PlaneRenderer = Planes[i].BlinkRenderer;
            Shooter->Airplane = Planes[i].ShootPosition;
        }
        if (ShieldsRoot) {
            // The shields become a child of the chosen plane and sit at its origin, so they move
            // and bank with it.
            ShieldsRoot->transform().SetParent(root, false);
            ShieldsRoot->transform().SetLocalPosition(glm::vec3(0));
        }
        root->gameObject().SetActive(true);
    }
}

const PlaneDetails* PlayerRoot::CurrentDetails() const {
    // SetPlane checks the index against the hangar, not against the size of Planes, so it is
    // checked again here.
    if (CurrentPlane < 0 || CurrentPlane >= static_cast<int>(Planes.size())) return nullptr;
    return &Planes[CurrentPlane];
}

void PlayerRoot::Reset() {
    gameObject().SetActive(true);
    transform().SetPosition(rootPosition_);
    if (Ship) {
        // The parent is set first because the saved pose is local to it.
        Ship->SetParent(&transform(), false);
        Ship->SetLocalPosition(resetPosition_);
        Ship->SetLocalRotation(resetRotation_);
    }
    IsCompleted = false;
    if (Shooter) {
        // A refused revive hides the shooter's object; a new try shows it again.
        Shooter->gameObject().SetActive(true);
        Shooter->Reset();
    }
}

void PlayerRoot::Completed() {
    goalRotator_ = 0;
    // The rig's main camera is preferred; without a rig or its camera the engine's main one is
    // used, and failing that the world origin.
    host::Camera* camera = Follow::Instance && Follow::Instance->MainCamera ? Follow::Instance->MainCamera
                                                                            : host::Camera::Main(engine());
    const glm::vec3 cameraPosition = camera ? camera->transform().position() : glm::vec3(0);
    const float back = random().Range(2.0f, 6.0f);
    const bool onPositiveSide = Ship && Ship->position().z > 0;
    // The goal lies to the other side of the camera from the ship's half of the field: a ship at z
    // 3 gets an offset between -5 and -2, so it crosses the view.
    const float side = onPositiveSide ? random().Range(-5.0f, -2.0f) : random().Range(2.0f, 5.0f);
    // With the camera at (0, 10, 0), back 4 and side -3, the goal is (-4, 14, -3).
    goalTarget_ = cameraPosition + glm::vec3(0, 4, 0) + glm::vec3(-back, 0, 0) + glm::vec3(0, 0, side);
    IsCompleted = true;
    if (GoalPlaneAudio) GoalPlaneAudio->PlayDelayed(0.2f);
}

bool PlayerRoot::ScreenShown(const host::GameObject* screen) const { return screen && screen->activeInHierarchy(); }

void PlayerRoot::Update() {
    if (!Ship) return;
    UIController* ui = UIController::Instance;
    if (ui && ScreenShown(ui->MapScreen)) {
        Ship->gameObject().SetActive(false);
        // Undoes any drift while hidden, so the plane reappears at its starting place when the map
        // closes.
        Ship->SetLocalPosition(resetPosition_);
    } else {
        Ship->gameObject().SetActive(true);
    }
    // A fixed angle per frame, not scaled by time, and placed before the pause check so the plane
    // also spins while paused.
    if (ui && ScreenShown(ui->StartScreen)) Ship->Rotate(glm::vec3(0, 0, 1), kStartSpinDegrees, host::Space::Self);
    if (ui && ui->Paused()) return;

    const float dt = time().deltaTime();
    if (IsCompleted)
        Manoeuvre(dt);
    else
        Bank(dt);
}

void PlayerRoot::Manoeuvre(float dt) {
    // Grows by 4 a second: the first attitude lasts a quarter of a second, and the flight to the
    // goal begins after an eighth, while the nose is still rising.
    goalRotator_ += dt * 4;
    if (goalRotator_ < 1)
        Ship->SetLocalRotation(host::math::Lerp(Ship->localRotation(), kGoalRotation1, dt * 12));
    else
        Ship->SetLocalRotation(host::math::Lerp(Ship->localRotation(), kGoalRotation2, dt * 5));
    if (goalRotator_ > 0.5f) Ship->SetPosition(host::math::Lerp(Ship->position(), goalTarget_, dt));
}

void PlayerRoot::Bank(float dt) {
    // Neither side pressed, or both at once, counts as no steering and levels the plane.
    if (leftPressed == rightPressed) {
        Ship->SetLocalRotation(host::math::Lerp(Ship->localRotation(), host::math::Identity(), dt * kLevelSpeed));
        return;
    }
    const glm::quat target = leftPressed ? host::math::Euler(0, 1, -kBankDegrees) : host::math::Euler(0, -1, kBankDegrees);
    // Each frame covers only a part of the remaining angle, so the plane rolls quickly at first
    // and settles gently; a change of side starts from the current tilt.
    Ship->SetLocalRotation(host::math::Lerp(Ship->localRotation(), target, dt * kBankSpeed));
}

}  // namespace game
