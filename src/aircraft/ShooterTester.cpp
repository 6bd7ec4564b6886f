#include "aircraft/ShooterTester.hpp"

#include "aircraft/GunController.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "levels/WaveController.hpp"
#include "run/UIController.hpp"

namespace game {

ShooterTester* ShooterTester::Instance = nullptr;

void ShooterTester::Awake() {
    Instance = this;
    SetShields(true);
}

void ShooterTester::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShooterTester::SetShields(bool start) {
    hitCount_ = GunController::Instance ? GunController::Instance->ItemsUpgrade : 1;
    if (UIController::Instance) UIController::Instance->SetHearts(hitCount_);
}

void ShooterTester::Update() {
    UIController* ui = UIController::Instance;
    if (ui && (ui->Paused() || ui->WaveAppearing())) return;
    if (blinkTimer_ > 0) blinkTimer_ -= time().deltaTime() * 0.33f;
}

void ShooterTester::HitOnPlayer() {
    UIController* ui = UIController::Instance;
    if (!ui || ui->Paused() || blinkTimer_ > 0) return;
    if (ui->VictoryPopUp && ui->VictoryPopUp->activeInHierarchy()) return;
    if (WaveController::Instance) ++WaveController::Instance->StageHitCounter;
    if (hitCount_ < 2) {
        ui->SetHearts(0);
        StartSequence(Death());
        return;
    }
    blinkTimer_ = 1;
    --hitCount_;
    ui->SetHearts(hitCount_);
}

host::Sequence ShooterTester::Death() {
    UIController::Instance->PauseNow();
    const float step = time().deltaTime();
    for (float t = 0; t < kDeathDelay; t += step) co_await host::NextFrame{};
    if (UIController::Instance) UIController::Instance->ShowRevive(false);
}

void ShooterTester::ReviveAnswered(bool answer) {
    if (answer) {
        blinkTimer_ = 1;
        if (WaveController::Instance) WaveController::Instance->StageScore += 1;
        return;
    }
    if (UIController::Instance) UIController::Instance->OpenEnd(true);
    gameObject().SetActive(false);
}

void ShooterTester::StopBoomTime(bool playSound) {
    if (UIController::Instance) {
        UIController::Instance->SetBoomTime(false);
        if (UIController::Instance->ClockAudio) UIController::Instance->ClockAudio->Stop();
    }
}

void ShooterTester::Reset() {
    StopBoomTime(false);
    blinkTimer_ = 0;
    SetShields(false);
}

HOST_REGISTER_COMPONENT(ShooterTester);
HOST_REGISTER_METHOD(ShooterTester, HitOnPlayer);

}  // namespace game
