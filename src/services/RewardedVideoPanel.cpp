/*
 * Runs a countdown as the video and reports to the ad provider how it ended. The panel attaches
 * itself as the provider's presenter in Awake and detaches when destroyed. PresentVideo starts the
 * count and Update runs it down; time running out and the close button both lead to Finish, and
 * playing_ guards both ways so that each video is reported once.
 */
#include "services/RewardedVideoPanel.hpp"

#include "host/core/Fields.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void RewardedVideoPanel::Bind(host::Fields& f) {
    f("Seconds", Seconds);
    f("CountText", CountText);
}

void RewardedVideoPanel::Awake() { engine().Get<host::Platform>().ads().AttachPresenter(this); }

void RewardedVideoPanel::OnDestroy() { engine().Get<host::Platform>().ads().DetachPresenter(this); }

bool RewardedVideoPanel::PresentVideo(std::string_view placement) {
    // Refusing here leaves the placement and remaining time of the running video untouched.
    if (playing_) return false;
    placement_ = placement;
    remaining_ = Seconds;
    playing_ = true;
    // No count is ever -1, so the first number is written even when it equals the last one shown
    // for the previous video.
    shownSeconds_ = -1;
    // Over every pop-up, also those spawned after the panel was made.
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    ShowCount();
    return true;
}

void RewardedVideoPanel::ShowCount() {
    // Rounds up and stops at zero: 2.1 seconds left shows 3, 0.4 shows 1, and 0 appears only once
    // the time is out.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    if (seconds == shownSeconds_ || !CountText) return;
    shownSeconds_ = seconds;
    CountText->SetText(std::to_string(seconds));
}

void RewardedVideoPanel::Update() {
    if (!playing_) return;
    remaining_ -= time().unscaledDeltaTime();
    ShowCount();
    if (remaining_ <= 0) Finish(true);
}

void RewardedVideoPanel::ButtonClose() {
    if (playing_) Finish(remaining_ <= 0);
}

void RewardedVideoPanel::Finish(bool watchedToEnd) {
    // The state is cleared and the panel hidden before the provider is told, so a PresentVideo
    // made from within VideoFinished is accepted and its panel stays visible.
    playing_ = false;
    gameObject().SetActive(false);
    engine().Get<host::Platform>().ads().VideoFinished(watchedToEnd);
}

HOST_REGISTER_COMPONENT(RewardedVideoPanel);
HOST_REGISTER_METHOD(RewardedVideoPanel, ButtonClose);

}  // namespace game
