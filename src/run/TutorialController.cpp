/*
 * Runs a small timed state machine that offers the free shield. OnEnable decides whether it runs,
 * state_ names the step that is due and timer_ counts down to it in Update. Waiting for the button
 * has no time limit, so that wait is parked in state 0 until TutorialUpgrade starts the countdown
 * again at state 2.
 */
#include "run/TutorialController.hpp"

#include "aircraft/GunController.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "screens/End.hpp"

namespace game {

void TutorialController::Bind(host::Fields& f) {
    f("FillImage", FillImage);
    f("MaskObject", MaskObject);
    f("UpgradeInfo", UpgradeInfo);
    f("UpgradedInfo", UpgradedInfo);
}

void TutorialController::Show(host::GameObject* go, bool shown) { host::Show(go, shown); }

void TutorialController::PlaySound() {
    if (audio_) audio_->Play();
}

void TutorialController::Awake() {
    audio_ = GetComponent<host::AudioSource>();
    for (host::GameObject* go : {FillImage, MaskObject, UpgradeInfo, UpgradedInfo}) Show(go, false);
}

// Level details that cannot be found count as no score. Scores of 500 and 0 with ItemsUpgrade at 1
// give true; the same scores with ItemsUpgrade at 2 give false.
bool TutorialController::ShouldRun() {
    if (!WaveController::Instance || !GunController::Instance) return false;
    const LevelStorage::LevelDetails* first = WaveController::Instance->GetLevelDetails(0);
    const LevelStorage::LevelDetails* second = WaveController::Instance->GetLevelDetails(1);
    const bool firstScored = first && first->LevelScore > 0;
    const bool secondScored = second && second->LevelScore > 0;
    return firstScored && !secondScored && GunController::Instance->ItemsUpgrade == 1;
}

void TutorialController::OnEnable() {
    const bool run = ShouldRun();
    state_ = run ? 1 : 0;
    timer_ = run ? kPromptDelay : 0;
    // Written when the tutorial does not run too, which clears a flag left set by an earlier
    // showing.
    if (SaveGame::Instance) SaveGame::Instance->TutoActive = run;
}

void TutorialController::Update() {
    if (state_ == 0 || timer_ <= 0) return;
    timer_ -= time().deltaTime();
    if (timer_ > 0) return;
    switch (state_) {
        case 1:
            Show(FillImage, true);
            Show(MaskObject, true);
            Show(UpgradeInfo, true);
            PlaySound();
            state_ = 0;  // waits for the button
            break;
        case 2:
            Show(UpgradedInfo, true);
            timer_ = kConfirmTime;
            state_ = 3;
            break;
        case 3:
            if (SaveGame::Instance) SaveGame::Instance->TutoActive = false;
            Show(FillImage, false);
            Show(UpgradedInfo, false);
            state_ = 0;
            break;
        default:
            state_ = 0;
            break;
    }
}

// Only the mask and the prompt go away here; FillImage stays up behind the confirmation until
// state 3 ends, 0.4 + 3 seconds later.
void TutorialController::TutorialUpgrade() {
    PlaySound();
    if (GunController::Instance) GunController::Instance->Upgrade(UpgradeType::Imems, kFreeShieldAmount);
    if (End* panel = GetComponentInParent<End>(true)) panel->SetupButtons(false);
    if (SaveGame::Instance) SaveGame::Instance->SaveStats();
    Show(MaskObject, false);
    Show(UpgradeInfo, false);
    timer_ = kConfirmDelay;
    state_ = 2;
}

HOST_REGISTER_COMPONENT(TutorialController);
HOST_REGISTER_METHOD(TutorialController, TutorialUpgrade);

}  // namespace game
