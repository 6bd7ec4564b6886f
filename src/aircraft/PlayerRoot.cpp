#include "aircraft/PlayerRoot.hpp"

#include "aircraft/ShooterTester.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "persistence/GameDataController.hpp"

namespace game {

PlayerRoot* PlayerRoot::Instance = nullptr;

void PlayerRoot::Bind(host::Fields& f) {
    f("StartPosition", StartPosition);
    f("CompletedSpeed", CompletedSpeed);
    f("Shooter", Shooter);
}

void PlayerRoot::Awake() {
    Instance = this;
    if (GameDataController::Exists("SPlane")) CurrentPlane = GameDataController::Load<std::int32_t>("SPlane");
}

void PlayerRoot::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerRoot::Reset() {
    completing_ = false;
    transform().SetLocalPosition(StartPosition);
    if (Shooter) {
        Shooter->gameObject().SetActive(true);
        Shooter->Reset();
    }
}

void PlayerRoot::Completed() { completing_ = true; }

void PlayerRoot::Update() {
    if (!completing_) return;
    glm::vec3 p = transform().localPosition();
    p.x += CompletedSpeed * time().deltaTime();
    transform().SetLocalPosition(p);
}

HOST_REGISTER_COMPONENT(PlayerRoot);

}  // namespace game
