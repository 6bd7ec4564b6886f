/*
 * Loads a gun's designer fields, resets its run-time state and finds its display name.
 * BulletPower, CoolDownSpeed and SelectedButton are not bound, so they hold their initial values
 * until ResetDefaults copies the loaded defaults over them.
 */
#include "aircraft/Gun.hpp"

#include "host/platform/Localization.hpp"

namespace game {

void Gun::Bind(host::Fields& f) {
    f("Type", Type);
    f("DefaultButton", DefaultButton);
    f("DefaultBulletPower", DefaultBulletPower);
    f("DefaultCoolDownSpeed", DefaultCoolDownSpeed);
    f("UnlockPrize", UnlockPrize);
    f.Asset("GunImage", "sprite", GunImage);
    f("Upgraded", Upgraded);
}

// Upgraded is left as it was loaded.
void Gun::ResetDefaults() {
    SelectedButton = DefaultButton;
    BulletPower = DefaultBulletPower;
    CoolDownSpeed = DefaultCoolDownSpeed;
    IsLocked = false;
}

std::string_view Gun::NameTerm(GunType type) {
    switch (type) {
        case GunType::Missile: return "GunMissile";
        case GunType::Explosion: return "GunExplosion";
        case GunType::Laser: return "GunLaser";
        case GunType::Sweep: return "GunSweep";
        case GunType::Timer: return "GunFreeze";
        case GunType::Automatic: break;
    }
    // Reached for Automatic and for a value outside the enumeration; GetName turns it into an
    // empty string without asking for a translation.
    return {};
}

std::string Gun::GetName(host::Localization& localization) const {
    std::string_view term = NameTerm(Type);
    return term.empty() ? std::string() : localization.Translate(term);
}

}  // namespace game
