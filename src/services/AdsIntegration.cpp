#include "services/AdsIntegration.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/RewardedVideoPanel.hpp"

namespace game {

AdsIntegration* AdsIntegration::Instance = nullptr;

namespace {
ContinuePopup* ShownContinue() {
    UIController* ui = UIController::Instance;
    ContinuePopup* popup = ui ? ui->EndlessContinuePopup : nullptr;
    return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}
VictoryScreen* ShownVictory() {
    UIController* ui = UIController::Instance;
    if (!ui || !host::Shown(ui->VictoryPopUp)) return nullptr;
    return ui->VictoryPopUp->GetComponent<VictoryScreen>();
}
}  // namespace

void AdsIntegration::Bind(host::Fields& f) { f("VideoPanel", VideoPanel); }

void AdsIntegration::Awake() { Instance = this; }

void AdsIntegration::Start() {
    if (SaveGame::Instance && SaveGame::Instance->Consensus > 0) AcceptConsensus();
}

void AdsIntegration::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool AdsIntegration::IsRewardVideoAvailable(std::string_view) const { return VideoPanel && !VideoPanel->playing(); }

void AdsIntegration::ShowAdForContinue() {
    if (!VideoPanel) return;
    if (ContinuePopup* popup = ShownContinue()) popup->VideoStarted();
    VideoPanel->Play(kContinuePlacement);
}

void AdsIntegration::ShowAdForTripler() {
    if (VideoPanel) VideoPanel->Play(kTriplerPlacement);
}

void AdsIntegration::VideoRewarded(std::string_view placement) {
    if (placement == kContinuePlacement) {
        if (ContinuePopup* popup = ShownContinue()) popup->AdReward();
    } else if (placement == kTriplerPlacement) {
        if (VictoryScreen* victory = ShownVictory())
            victory->AdTriplerReward();
        else if (ContinuePopup* popup = ShownContinue())
            popup->AdTriplerReward();
    }
}

void AdsIntegration::VideoClosed(std::string_view placement) {
    if (placement != kContinuePlacement) return;
    if (ContinuePopup* popup = ShownContinue()) popup->CloseContinueAd();
}

HOST_REGISTER_COMPONENT(AdsIntegration);

}  // namespace game
