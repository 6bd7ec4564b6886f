#include "services/GameCenter.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"
#include "services/LocalGameServices.hpp"

namespace game {

GameCenter* GameCenter::Instance = nullptr;

GameCenter::GameCenter() : services_(std::make_unique<LocalGameServices>()) {}

GameCenter::~GameCenter() = default;

void GameCenter::Start() { Instance = this; }

void GameCenter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameCenter::SetServices(std::unique_ptr<GameServices> services) { services_ = std::move(services); }

void GameCenter::Authenticate() {
    if (Initialized && LoggedIn) return;
    log().Write("SignInClient :: Authenticate");
    Initialized = true;
    if (!services_) return;
    host::Ref<GameCenter> self(this);
    services_->SignIn([self](const GameServices::Result& result) {
        if (GameCenter* center = self.get()) center->SignedIn(result);
    });
}

void GameCenter::SignedIn(const GameServices::Result& result) {
    if (!result.succeeded) {
        log().Info("Sing in failed: {}", result.message);
        return;
    }
    log().Write("SignInClient :: Player is signed");
    LoggedIn = true;
    GameDataController::Save(true, kConnectKey);
}

HOST_REGISTER_COMPONENT(GameCenter);

}  // namespace game
