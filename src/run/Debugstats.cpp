#include "run/Debugstats.hpp"

#include "aircraft/GunController.hpp"
#include "host/core/Registry.hpp"
#include "host/input/Input.hpp"
#include "host/ui/Text.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void Debugstats::Bind(host::Fields& f) {
    f("GunDMGText", GunDMGText);
    f("GunRateText", GunRateText);
    f("Overlay", Overlay);
    f("ToggleKey", ToggleKey);
}

float Debugstats::FireInterval(int defaultGunUpgrade) {
    return 0.2f - std::min(0.1f, static_cast<float>(defaultGunUpgrade) * 0.001f);
}

void Debugstats::Update() {
    if (Overlay && engine().Get<host::Input>().GetKeyDown(ToggleKey)) Overlay->SetActive(!Overlay->activeSelf());
    if ((Overlay && !Overlay->activeInHierarchy()) || !GunController::Instance) return;
    const GunController& guns = *GunController::Instance;
    const float rate = FireInterval(guns.DefaultGunUpgrade);
    const float power = guns.GetPowerForGun(GunType::Automatic);
    // Written only when a figure changes, so a shown overlay costs no text per frame.
    if (GunRateText && rate != shownRate_) {
        shownRate_ = rate;
        GunRateText->SetText(fmt::format("{:.3f}sec", rate));
    }
    if (GunDMGText && power != shownPower_) {
        shownPower_ = power;
        GunDMGText->SetText(fmt::format("{:.3f}", power));
    }
}

HOST_REGISTER_COMPONENT(Debugstats);

}  // namespace game
