#include "services/GameCenter.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"

namespace game {

GameCenter* GameCenter::Instance = nullptr;

void GameCenter::Awake() { Instance = this; }

void GameCenter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameCenter::SubmitBossAchievement(int boss) {
    submittedBosses_.push_back(boss);
    log().Info("GameCenter: boss achievement {}", boss);
}

HOST_REGISTER_COMPONENT(GameCenter);

}  // namespace game
