#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The five upgrade tracks of the guns. For now it loads and stores their levels; prices,
// values and the gun records are still to come.
class GunController : public host::Behaviour {
public:
    static GunController* Instance;

    int DefaultGunUpgrade = 1;
    int FireRateUpgrade = 1;
    int MagnetUpgrade = 1;
    int CriticalUpgrade = 1;
    int ItemsUpgrade = 1;  // shields the plane starts a try with

    void Awake() override;
    void OnDestroy() override;

    void LoadUpgrades();
    // Raises the shields track by one level and stores it.
    void UpgradeItems();
};

}  // namespace game
