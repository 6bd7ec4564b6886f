#include "services/GameCenter.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"
#include "services/LocalGameServices.hpp"

namespace game {

GameCenter* GameCenter::Instance = nullptr;

GameCenter::GameCenter() : services_(std::make_unique<LocalGameServices>()) {}

GameCenter::~GameCenter() = default;

void GameCenter::Awake() { Instance = this; }

void GameCenter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameCenter::SetServices(std::unique_ptr<GameServices> services) { services_ = std::move(services); }

void GameCenter::Authenticate() {
    if (Initialized && LoggedIn) return;
    if (DEBUG) log().Write("SignInClient :: Authenticate");
    Initialized = true;
    if (!services_) return;
    host::Ref<GameCenter> self(this);
    services_->SignIn([self](const GameServices::Result& result) {
        if (GameCenter* center = self.get()) center->SignedIn(result);
    });
}

void GameCenter::SignedIn(const GameServices::Result& result) {
    if (!result.succeeded) {
        if (DEBUG) log().Warning("Sing in failed: {}", result.message);
        return;
    }
    if (DEBUG) log().Write("SignInClient :: Player is signed");
    LoggedIn = true;
    GameDataController::Save(true, kConnectKey);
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
