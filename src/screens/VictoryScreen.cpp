#include "screens/VictoryScreen.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/LoadingScreen.hpp"
#include "run/UIController.hpp"

#include <fmt/format.h>

namespace game {

void VictoryScreen::Bind(host::Fields& f) {
    f("LevelText", LevelText);
    f("ScoreText", ScoreText);
    f("ContinueButton", ContinueButton);
}

void VictoryScreen::Awake() { animator_ = GetComponent<host::Animator>(); }

void VictoryScreen::OnEnable() {
    closing_ = false;
    if (animator_) animator_->Play("Open", -1, 0);
    WaveController* waves = WaveController::Instance;
    if (!waves) return;
    waves->LevelPassed();
    if (const WaveLevel* level = waves->CurrentLevel(); level && LevelText) LevelText->SetText(level->Name);
    if (ScoreText) ScoreText->SetText(fmt::format("{:04}", waves->StageScore + waves->StageComboScore));
    if (ContinueButton) ContinueButton->SetActive(true);
}

void VictoryScreen::CloseButton() {
    if (closing_) return;
    if (SaveGame::Instance) SaveGame::Instance->SaveStats();
    closing_ = true;
    DoClose();
}

void VictoryScreen::DoClose() {
    if (animator_) animator_->Play("Close", -1, 0);
    if (LoadingScreen::Instance) LoadingScreen::Instance->ShowEffect();
    if (UIController* ui = UIController::Instance; ui && ui->TriplerAnimator)
        ui->TriplerAnimator->gameObject().SetActive(false);
    StartSequence(WaitAndOpenMap());
}

host::Sequence VictoryScreen::WaitAndOpenMap() {
    const float step = time().deltaTime();
    for (float t = 0; t < kCloseDelay; t += step) co_await host::NextFrame{};
    if (UIController* ui = UIController::Instance) {
        ui->PauseNow();
        ui->OpenLevelSelection(false);
    }
    gameObject().SetActive(false);
}

void VictoryScreen::AdTriplerReward() {
    if (SaveGame::Instance && WaveController::Instance)
        SaveGame::Instance->Money += WaveController::Instance->StageCoinCounter * 2;
}

HOST_REGISTER_COMPONENT(VictoryScreen);
HOST_REGISTER_METHOD(VictoryScreen, CloseButton);

}  // namespace game
