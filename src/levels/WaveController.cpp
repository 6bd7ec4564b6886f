#include "levels/WaveController.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"

#include <fmt/format.h>

namespace game {

WaveController* WaveController::Instance = nullptr;

void WaveController::Bind(host::Fields& f) { f("Levels", Levels); }

void WaveController::Awake() {
    Instance = this;
    storage_ = GetComponent<LevelStorage>();
    if (!storage_) storage_ = &gameObject().AddComponent<LevelStorage>();
    storage_->LoadStorage(static_cast<int>(Levels.size()));
}

void WaveController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const WaveLevel* WaveController::CurrentLevel() const {
    int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    if (level < 0 || static_cast<std::size_t>(level) >= Levels.size()) return nullptr;
    return &Levels[static_cast<std::size_t>(level)];
}

void WaveController::Reset() {
    StageScore = 0;
    StageCoinCounter = 0;
    StageEnemyKills = 0;
    StageBreakableScore = 0;
    StageComboScore = 0;
    StageHitCounter = 0;
    Distance = 0;
    int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    std::string tries = fmt::format("tries{0}", level);
    int count = GameDataController::Exists(tries) ? GameDataController::Load<std::int32_t>(tries) : 0;
    GameDataController::Save<std::int32_t>(count + 1, tries);
    running_ = CurrentLevel() != nullptr;
    if (!running_) log().Info("WaveController: no level {}", level);
}

void WaveController::DisableWave() { running_ = false; }

void WaveController::Update() {
    const WaveLevel* level = CurrentLevel();
    UIController* ui = UIController::Instance;
    if (!running_ || !level || !ui || ui->Paused() || ui->WaveAppearing()) return;
    float before = Distance;
    Distance += level->Speed * time().deltaTime() * (ui->BoomTime() ? 0.3f : 1.0f);
    if (Distance > level->Length) Distance = level->Length;
    // Until enemies and blocks pay out, every whole unit of distance flown scores a point.
    StageScore += static_cast<int>(Distance) - static_cast<int>(before);
    if (Distance >= level->Length) NextWave();
}

void WaveController::NextWave() {
    running_ = false;
    if (SaveGame::Instance) SaveGame::Instance->SaveStats();
    if (UIController::Instance) UIController::Instance->LevelCompleted();
}

void WaveController::LevelPassed() {
    if (!SaveGame::Instance) return;
    LevelStorage::StageFigures stage{StageScore, StageBreakableScore, StageEnemyKills, StageComboScore,
                                     StageHitCounter};
    if (storage_->SaveLevel(SaveGame::Instance->CurrentLevel, stage)) MakeUnlockEffect = true;
}

const LevelStorage::LevelDetails* WaveController::GetLevelDetails(int level) const {
    return storage_ ? storage_->GetDetails(level) : nullptr;
}

HOST_REGISTER_COMPONENT(WaveController);

}  // namespace game
