/*
 * Fills the offer's label when it is enabled, then on a tap asks for the rewarded video and hides
 * the offer. No coins are added here: VictoryScreen::AdTriplerReward adds the doubled stage
 * counter.
 */
#include "screens/TriplerUi.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "run/UIController.hpp"
#include "run/Utils.hpp"
#include "screens/ContinuePopup.hpp"
#include "services/AdsIntegration.hpp"

#include <cstdint>

namespace game {

void TriplerUi::Bind(host::Fields& f) { f("CollectedCoinsText", CollectedCoinsText); }

void TriplerUi::OnEnable() {
    const std::int64_t coins = WaveController::Instance ? WaveController::Instance->StageCoinCounter : 0;
    // For 150 stage coins this shows 300, the extra coins, not the tripled total of 450.
    if (CollectedCoinsText) CollectedCoinsText->SetText(Utils::ToKMB(coins * 2));
}

void TriplerUi::ButtonAdTripler() {
    UIController* ui = UIController::Instance;
    // The continue offer must not take this video's close for a revive.
    if (ui && ui->EndlessContinuePopup && ui->EndlessContinuePopup->gameObject().activeInHierarchy())
        ui->EndlessContinuePopup->Tripler = true;
    // The popup is marked before the request, so the mark is in place by the time the video
    // closes.
    if (AdsIntegration::Instance) AdsIntegration::Instance->ShowAdForTripler();
    if (ui && ui->TriplerAnimator) ui->TriplerAnimator->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(TriplerUi);
HOST_REGISTER_METHOD(TriplerUi, ButtonAdTripler);

}  // namespace game
