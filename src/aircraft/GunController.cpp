#include "aircraft/GunController.hpp"

#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"

namespace game {

GunController* GunController::Instance = nullptr;

namespace {
int LoadLevel(const char* key) {
    return GameDataController::Exists(key) ? GameDataController::Load<std::int32_t>(key) : 1;
}
}  // namespace

void GunController::Awake() {
    Instance = this;
    LoadUpgrades();
}

void GunController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GunController::LoadUpgrades() {
    DefaultGunUpgrade = LoadLevel("DefG");
    FireRateUpgrade = LoadLevel("FirU");
    MagnetUpgrade = LoadLevel("MagU");
    CriticalUpgrade = LoadLevel("CriU");
    ItemsUpgrade = LoadLevel("IteU");
}

void GunController::UpgradeItems() {
    ++ItemsUpgrade;
    GameDataController::Save<std::int32_t>(ItemsUpgrade, "IteU");
}

HOST_REGISTER_COMPONENT(GunController);

}  // namespace game
