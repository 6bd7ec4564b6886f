#include "pickups/ScoreEffectController.hpp"

#include "host/core/Registry.hpp"

namespace game {

ScoreEffectController* ScoreEffectController::Instance = nullptr;

void ScoreEffectController::Start() { Instance = this; }

void ScoreEffectController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreEffectController::ShootEffect(glm::vec3 position, int value, bool fromCoin) {
    last_ = PopUp{position, value, fromCoin, false};
    ++shown_;
}

void ScoreEffectController::ShootCritical(glm::vec3 position) {
    last_ = PopUp{position, 0, false, true};
    ++shown_;
}

HOST_REGISTER_COMPONENT(ScoreEffectController);

}  // namespace game
