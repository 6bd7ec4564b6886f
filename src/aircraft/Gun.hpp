#pragma once
#include "host/core/Fields.hpp"

#include <string>
#include <string_view>

namespace host {
class Localization;
}

namespace game {

// What a gun fires. The basic gun is Automatic; the other five are the special guns.
enum class GunType { Automatic = 0, Missile = 1, Explosion = 2, Laser = 3, Sweep = 4, Timer = 5 };

}  // namespace game

HOST_ENUM_NAMES(game::GunType, {"Automatic", 0}, {"Missile", 1}, {"Explosion", 2}, {"Laser", 3}, {"Sweep", 4},
                {"Timer", 5});

namespace game {

// One special gun as the designer describes it; its run-time values start from the defaults.
struct Gun {
    GunType Type = GunType::Automatic;
    int DefaultButton = 0;  // the gun's id
    float DefaultBulletPower = 1;
    float DefaultCoolDownSpeed = 1;
    int UnlockPrize = 0;   // price of a locked gun on the upgrade screen
    std::string GunImage;  // sprite name of its icon

    float BulletPower = 1;
    float CoolDownSpeed = 1;
    int SelectedButton = 0;  // the id the gun is looked up by
    int Upgraded = 0;
    bool IsLocked = false;

    void Bind(host::Fields& f);

    // Copies the defaults into the run-time values and unlocks the gun.
    void ResetDefaults();
    // The localisation term of a gun type's display name; empty for the basic gun.
    static std::string_view NameTerm(GunType type);
    // The display name in the current language; empty for the basic gun.
    std::string GetName(host::Localization& localization) const;
};

}  // namespace game
