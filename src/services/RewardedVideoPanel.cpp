#include "services/RewardedVideoPanel.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "services/AdsIntegration.hpp"

#include <cmath>
#include <string>

namespace game {

void RewardedVideoPanel::Bind(host::Fields& f) {
    f("Seconds", Seconds);
    f("CountText", CountText);
}

bool RewardedVideoPanel::Play(std::string_view placement) {
    if (playing_) return false;
    placement_ = placement;
    remaining_ = Seconds;
    rewarded_ = false;
    playing_ = true;
    shownSeconds_ = -1;
    gameObject().SetActive(true);
    ShowCount();
    return true;
}

void RewardedVideoPanel::ShowCount() {
    const int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    if (seconds == shownSeconds_ || !CountText) return;
    shownSeconds_ = seconds;
    CountText->SetText(std::to_string(seconds));
}

void RewardedVideoPanel::Update() {
    if (!playing_ || rewarded_) return;
    remaining_ -= time().unscaledDeltaTime();
    ShowCount();
    if (remaining_ > 0) return;
    rewarded_ = true;
    if (AdsIntegration::Instance) AdsIntegration::Instance->VideoRewarded(placement_);
    ButtonClose();
}

void RewardedVideoPanel::ButtonClose() {
    if (!playing_) return;
    playing_ = false;
    gameObject().SetActive(false);
    if (AdsIntegration::Instance) AdsIntegration::Instance->VideoClosed(placement_);
}

HOST_REGISTER_COMPONENT(RewardedVideoPanel);
HOST_REGISTER_METHOD(RewardedVideoPanel, ButtonClose);

}  // namespace game
