#include "services/AdsIntegration.hpp"

#include "host/core/Registry.hpp"
#include "persistence/SaveGame.hpp"

namespace game {

AdsIntegration* AdsIntegration::Instance = nullptr;

void AdsIntegration::Awake() { Instance = this; }

void AdsIntegration::Start() {
    if (SaveGame::Instance && SaveGame::Instance->Consensus > 0) AcceptConsensus();
}

void AdsIntegration::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AdsIntegration::IsRewardVideoAvailable(std::string_view) const { return false; }

HOST_REGISTER_COMPONENT(AdsIntegration);

}  // namespace game
