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
    f("FrameText", FrameText);
    f("Overlay", Overlay);
    f("ToggleKey", ToggleKey);
}

float Debugstats::FireInterval(int defaultGunUpgrade) {
    return 0.2f - std::min(0.1f, static_cast<float>(defaultGunUpgrade) * 0.001f);
}

void Debugstats::Update() {
    if (Overlay && engine().Get<host::Input>().GetKeyDown(ToggleKey)) Overlay->SetActive(!Overlay->activeSelf());
    if (Overlay && !Overlay->activeInHierarchy()) {
        windowTime_ = 0;
        windowFrames_ = 0;
        return;
    }
    CountFrame();
    if (!GunController::Instance) return;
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

// The mean frame time over the last window of real time, written once per window (and on
// the first frame shown) so the text does not flicker.
void Debugstats::CountFrame() {
    const bool first = windowFrames_ == 0 && windowTime_ == 0;
    windowTime_ += time().unscaledDeltaTime();
    ++windowFrames_;
    if (!FrameText || (!first && windowTime_ < kFrameWindow)) return;
    const float frame = windowTime_ / static_cast<float>(windowFrames_);
    const float fps = frame > 0 ? 1 / frame : 0;
    char line[64];
    const auto end = fmt::format_to_n(line, sizeof line - 1, "FRAME {:.1f} MS  {:.0f} FPS", frame * 1000, fps).out;
    FrameText->SetText(std::string_view(line, static_cast<std::size_t>(end - line)));
    if (!first) {
        windowTime_ = 0;
        windowFrames_ = 0;
    }
}

HOST_REGISTER_COMPONENT(Debugstats);

}  // namespace game
