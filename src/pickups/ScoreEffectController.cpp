/*
 * Hands out score pop-ups in turn from a pool that Start fills. Each Shoot call records the
 * request, has Take place and activate the next copy, then lets its ScoreEffect write the label.
 * Pop-ups hide themselves, so none is handed back.
 */
#include "pickups/ScoreEffectController.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "pickups/ScoreEffect.hpp"

namespace game {

ScoreEffectController* ScoreEffectController::Instance = nullptr;

void ScoreEffectController::Bind(host::Fields& f) { f("ScoreEffectTemplate", ScoreEffectTemplate); }

void ScoreEffectController::Start() {
    Instance = this;
    effects_.clear();
    if (!ScoreEffectTemplate) return;
    effects_.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        host::GameObject* copy = host::Spawn(ScoreEffectTemplate, transform());
        // Copies made before a failed spawn are kept; Take wraps at the real size, so a shorter
        // pool still works.
        if (!copy) break;
        copy->SetActive(false);
        effects_.push_back(copy);
    }
}

void ScoreEffectController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

ScoreEffect* ScoreEffectController::Take(glm::vec3 position) {
    if (effects_.empty()) return nullptr;
    // Wraps before use, not after: with ten copies the index rests at 10 after the tenth request,
    // and the eleventh takes slot 0.
    if (bulletNumber_ >= static_cast<int>(effects_.size())) bulletNumber_ = 0;
    host::GameObject& effect = *effects_[static_cast<std::size_t>(bulletNumber_)];
    ++bulletNumber_;
    effect.transform().SetPosition(position);
    effect.SetActive(true);
    return effect.GetComponent<ScoreEffect>();
}

void ScoreEffectController::ShootEffect(glm::vec3 position, int value, bool fromCoin) {
    last_ = PopUp{position, value, fromCoin, false};
    // Counted before Take, so requests made with an empty pool are recorded too.
    ++shown_;
    if (ScoreEffect* effect = Take(position)) effect->ShowScore(value, fromCoin);
}

void ScoreEffectController::ShootCritical(glm::vec3 position) {
    last_ = PopUp{position, 0, false, true};
    ++shown_;
    if (ScoreEffect* effect = Take(position)) effect->ShowCritical();
}

HOST_REGISTER_COMPONENT(ScoreEffectController);

}  // namespace game
