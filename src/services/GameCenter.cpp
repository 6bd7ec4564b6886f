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

void GameCenter::SubmitUpgradeAchievement(UpgradeType type) {
    if (!LoggedIn) return;
    std::size_t entry = 1;
    if (type == UpgradeType::Cannon) entry = 2;
    if (type == UpgradeType::Imems) entry = 3;
    if (entry < AndroidUpgradeAchievements.size()) SubmitAchievement(AndroidUpgradeAchievements[entry]);
}

void GameCenter::SubmitAchievement(std::string_view achievementId) {
    unlocked_.emplace_back(achievementId);
    if (DEBUG) log().Info("SubmitUpgradeAchievement :: Achievement reported");
}

HOST_REGISTER_COMPONENT(GameCenter);

}  // namespace game
