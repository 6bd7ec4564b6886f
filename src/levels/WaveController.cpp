/*
 * Runs a try of the current level: it measures the distance flown, starts the waves, and handles
 * the goal line and the boss fight. Awake reads the level list and adds up the checkpoint
 * distances, Start spawns the reusable coin, gun and goal objects, and Reset builds the level's
 * waves if they are pending and starts a wave or the boss. The level number lives in SaveGame, so
 * the level is looked up afresh through CurrentLevel. BossMode decides what NextWave does: start a
 * wave, or finish the boss level.
 */
#include "levels/WaveController.hpp"

#include "aircraft/CameraShake.hpp"
#include "aircraft/Follow.hpp"
#include "aircraft/GunController.hpp"
#include "combat/BossWeaponGenerator.hpp"
#include "combat/BulletBehaviour.hpp"
#include "decor/BackgroundMove.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/data/Content.hpp"
#include "host/data/Spawn.hpp"
#include "host/math/Math.hpp"
#include "host/render/Screen.hpp"
#include "levels/LevelLoader.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/CollectableCoin.hpp"
#include "pickups/EndlessColorChanger.hpp"
#include "run/AudioSwicher.hpp"
#include "run/CommonNote.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"
#include "services/CustomAnalytics.hpp"
#include "services/GameCenter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

// Set in Awake and cleared in OnDestroy, so users have to check it for null.
WaveController* WaveController::Instance = nullptr;

namespace {

void Play(host::AudioSource* source) {
    if (source) source->Play();
}

void SwitchMusic(AudioSwicher::AUDIO_TYPE type, float seconds) {
    if (AudioSwicher::Instance) AudioSwicher::Instance->SwichAudio(type, seconds);
}

// The camera shake of the level's big moments, straight down the screen.
void Shake(float seconds) {
    if (CameraShake::Instance) CameraShake::Instance->StartShake(seconds, {0, -0.6f, 0});
}

}  // namespace

void WaveController::Bind(host::Fields& f) {
    f("GoalTrigger", GoalTrigger);
    f("GoalTemplate", GoalTemplate);
    f("FlyingCoinTemplate", FlyingCoinTemplate);
    f("GunPickupTemplate", GunPickupTemplate);
    f("Levels", Levels);
    f("LevelList", LevelList);
    f("PlaneDistances", PlaneDistances);
    f("PlaneDistanceObj", PlaneDistanceObj);
    f("WaveAudio", WaveAudio);
    f("BossAudio", BossAudio);
    f("Speed", Speed);
}

// The order matters: the list's levels are appended first, because the checkpoint distances and
// the storage are both sized by the full Levels.
void WaveController::Awake() {
    Instance = this;
    storage_ = GetComponent<LevelStorage>();
    if (!storage_) storage_ = &gameObject().AddComponent<LevelStorage>();

    if (!LevelList.empty()) {
        std::vector<std::string> errors;
        // Settings and wave counts only: a level's waves are built when it opens (Reset).
        std::vector<WaveLevel> loaded = LevelLoader::ReadList(engine().Get<host::Content>(), LevelList, errors);
        for (const std::string& e : errors) log().Write(host::LogLevel::Error, e);
        for (WaveLevel& level : loaded) Levels.push_back(std::move(level));
    }

    CheckpointDistances.clear();
    CheckpointDistances.reserve(Levels.size());
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        int waves = static_cast<int>(Levels[i].waveCount());
        // Whole numbers, rounded down level by level and then summed. If WaveCheckpointUnits were
        // 10, levels of 3 and 5 waves would give 7 and 7 + 12 = 19.
        int distance = waves * WaveCheckpointUnits / 4;
        if (i > 0) distance += CheckpointDistances[i - 1];
        CheckpointDistances.push_back(distance);
    }
    // Scaled in place, so this must run once only; GetPlaneDistance expects the scaled values.
    for (float& d : PlaneDistances) d *= PlaneDistanceScale;
    storage_->LoadStorage(static_cast<int>(Levels.size()));
}

void WaveController::Start() {
    // A reversed pair: a whole number in (-5, -2].
    coinTimer_ = static_cast<float>(random().Range(-2, -5));
    colorChanger_ = GetComponent<EndlessColorChanger>();
    // Sets up the waves that already stand under this object. Levels still pending have none yet;
    // BuildCurrentLevel sets theirs up after building them.
    for (WaveDetails* wave : GetComponentsInChildren<WaveDetails>(true)) wave->SetupWave();

    // One coin and one gun are spawned here, hidden, and used again from try to try instead of
    // being spawned anew.
    if (FlyingCoinTemplate) flyingCoin_ = host::Spawn(FlyingCoinTemplate, transform());
    if (flyingCoin_) flyingCoin_->SetActive(false);
    if (GunPickupTemplate) flyingGun_ = host::Spawn(GunPickupTemplate, transform());
    if (flyingGun_) flyingGun_->SetActive(false);
    if (!GoalTrigger && GoalTemplate) GoalTrigger = host::Spawn(GoalTemplate, transform());
    if (GoalTrigger) GoalTrigger->SetActive(false);

    Distance = static_cast<float>(GetCurrentDistance());
    if (AudioSwicher::Instance) AudioSwicher::Instance->StartAudios();
}

void WaveController::OnDestroy() {
    // Another controller may have taken over Instance in its Awake; its pointer must not be
    // cleared.
    if (Instance == this) Instance = nullptr;
}

// ---- levels and distances --------------------------------------------------------------

int WaveController::currentLevelNumber() const { return SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0; }

// Null when the saved number lies outside the list, for instance after the last level, so callers
// check the result.
const WaveLevel* WaveController::CurrentLevel() const {
    int level = currentLevelNumber();
    if (level < 0 || static_cast<std::size_t>(level) >= Levels.size()) return nullptr;
    return &Levels[static_cast<std::size_t>(level)];
}

// CheckpointDistances holds running totals, so entry i is the distance at the end of level i.
// Beyond the list the last total is returned.
int WaveController::CheckpointAt(int level) const {
    if (CheckpointDistances.empty() || level < 0) return 0;
    const auto i = static_cast<std::size_t>(level);
    return i < CheckpointDistances.size() ? CheckpointDistances[i] : CheckpointDistances.back();
}

// A level begins where the one before it ends: level 2 runs from entry 1 to entry 2, and level 0
// begins at 0.
int WaveController::GetCurrentDistance() const {
    const int level = currentLevelNumber();
    return level <= 0 ? 0 : CheckpointAt(level - 1);
}

int WaveController::GetTargetDistance() const { return CheckpointAt(currentLevelNumber()); }

int WaveController::GetPlaneDistance() const {
    if (PlaneDistances.empty()) return 0;
    int counter = SaveGame::Instance ? std::max(SaveGame::Instance->PlaneCounter, 0) : 0;
    int count = static_cast<int>(PlaneDistances.size());
    if (counter < count) return static_cast<int>(std::floor(PlaneDistances[static_cast<std::size_t>(counter)]));
    // Past the table the distances go on in equal steps: with three entries, counter 3 gives the
    // last entry plus one step and counter 5 the last plus three.
    return static_cast<int>(std::floor(PlaneDistances.back() + static_cast<float>(counter - count + 1) * PlaneDistanceStep));
}

float WaveController::ScreenRatio() const {
    if (Follow::Instance) return Follow::Instance->Ratio;
    const host::Screen& screen = engine().Get<host::Screen>();
    return Follow::RatioFor(screen.width, screen.height);
}

LevelStorage::LevelDetails* WaveController::GetLevelDetails(int i) const {
    return storage_ ? storage_->GetDetails(i) : nullptr;
}

host::Json::Value WaveController::ToJson() {
    return storage_ ? storage_->ToJson() : host::Json::Value::object();
}

void WaveController::FromJson(const host::Json::Value& data) {
    // Looks the storage up itself in case data arrives before Awake has set it.
    if (!storage_) storage_ = GetComponent<LevelStorage>();
    if (storage_) storage_->FromJson(data);
}

std::string WaveController::TriesKey(int level) { return fmt::format("tries{0}", level); }

int WaveController::StoredTries() const {
    std::string key = TriesKey(currentLevelNumber());
    // Defaults to 1, the number Reset stores for a first try.
    return GameDataController::Exists(key) ? GameDataController::Load<std::int32_t>(key) : 1;
}

// ---- the frame -------------------------------------------------------------------------

void WaveController::Update() {
    // Distance and the coin timer both stand still while the run is paused, a wave is sliding in
    // or a boss is being fought.
    if (RunPaused() || WaveAppearing() || BossMode) return;
    const float freeze = BoomTime() ? 0.3f : 1.0f;
    // At Speed 3.25 the distance grows by DistanceSpeed per second, at 6.5 by twice that, and
    // during BoomTime by three tenths of it.
    Distance += Speed / 3.25f * time().deltaTime() * freeze * DistanceSpeed;
    if (currentLevelNumber() != 0) UpdateRandomObjects();
}

// The timer starts below zero and counts up; a coin is sent when it passes zero. With 50 items the
// new value lies between -15 and -10, so the next coin comes 10 to 15 seconds later, and more
// items shorten the wait.
void WaveController::UpdateRandomObjects() {
    coinTimer_ += time().deltaTime();
    if (coinTimer_ <= 0) return;
    const float items = GunController::Instance ? GunController::Instance->ItemsF : DefaultItemsValue;
    coinTimer_ = random().Range(items * 0.1f - 20, items * 0.1f - 15);
    if (!flyingCoin_) return;
    const int value = std::min(150, random().value() > 0.5f ? 60 : 35);
    if (CollectableCoin* coin = flyingCoin_->GetComponent<CollectableCoin>()) coin->ResetCoin(value);
    const float x = ScreenRatio() > 0 ? 33.0f : 25.0f;
    const float z = static_cast<float>(random().Range(-8, 8));  // a whole number from -8 to 7
    flyingCoin_->transform().SetLocalPosition({x, 0, z});
    flyingCoin_->SetActive(true);
}

// ---- a try -----------------------------------------------------------------------------

void WaveController::Reset() {
    StageScore = 0;
    StageBreakableScore = 0;
    StageEnemyKills = 0;
    StageComboScore = 0;
    StageHitCounter = 0;
    StageCoinCounter = 0;

    if (PlaneDistanceObj) {
        // NextWave may have hung the marker on a wave; it comes back here, hidden, until a wave
        // needs it again.
        PlaneDistanceObj->transform().SetParent(&transform());
        PlaneDistanceObj->SetActive(false);
    }
    Distance = static_cast<float>(GetCurrentDistance());
    if (flyingCoin_) flyingCoin_->SetActive(false);
    BuildCurrentLevel();

    std::string tries = TriesKey(currentLevelNumber());
    int count = GameDataController::Exists(tries) ? GameDataController::Load<std::int32_t>(tries) : 0;
    // Stored per level and counted at the start, so a completed first try reports 1.
    GameDataController::Save<std::int32_t>(count + 1, tries);

    ResetShownWaves();
    const WaveLevel* level = CurrentLevel();
    // Set before the branch below: with BossMode on, NextWave would complete the boss level
    // instead of starting it, so a boss goes through StartBoss.
    BossMode = level && level->IsBoss;
    running_ = level != nullptr;
    if (BossMode) {
        StartBoss();
        BackgroundMove::SetSpeed(engine(), 2.2f);
        if (!level->LevelWaves.empty() && level->LevelWaves[0])
            if (auto* generator = level->LevelWaves[0]->GetComponentInChildren<BossWeaponGenerator>(true))
                generator->Reset();
    } else {
        NextWave();
        // Read after NextWave, which sets Speed from the level. At 3.25 the background moves at
        // 2.2, the fixed pace of a boss level; at 6.5 it moves at 4.4.
        BackgroundMove::SetSpeed(engine(), Speed / 3.25f * 2.2f);
    }
    if (flyingGun_) {
        if (CollectableCoin* gun = flyingGun_->GetComponent<CollectableCoin>()) gun->ResetCoin(-1);
        flyingGun_->SetActive(false);
    }
}

// Starts the wave CurrentWaveCounter points at, without advancing the counter. In a boss level the
// call means that the fight is won.
void WaveController::NextWave() {
    if (BossMode) {
        CompleteBossLevel();
        return;
    }
    const WaveLevel* level = CurrentLevel();
    if (!level) {
        log().Info("no more levels, bugaa!");
        return;
    }
    if (CurrentWaveCounter < 0 || static_cast<std::size_t>(CurrentWaveCounter) >= level->LevelWaves.size()) return;
    WaveDetails* wave = level->LevelWaves[static_cast<std::size_t>(CurrentWaveCounter)];
    if (!wave) return;

    Speed = level->LevelSpeed;
    if (colorChanger_) colorChanger_->ChangeColors(level->Color, 0);
    currentWave_ = wave;
    wave->StartWave();

    // With four waves this holds at counter 3. The goal becomes a child of the last wave and so
    // travels towards the plane with it.
    if (static_cast<std::size_t>(CurrentWaveCounter) + 1 == level->LevelWaves.size() && GoalTrigger) {
        GoalTrigger->transform().SetParent(&wave->transform(), false);
        GoalTrigger->transform().SetLocalPosition({GoalX, 0, 0});
        GoalTrigger->SetActive(true);
    }
    if (!firstWaveDone_) {
        firstWaveDone_ = true;
        // The first wave started is moved to SlideOrigin instead of its own start. This has to
        // follow StartWave and come before PlacePlaneMarker, which reads the wave's x.
        wave->transform().SetLocalPosition(SlideOrigin());
    }
    PlacePlaneMarker(*wave);
}

void WaveController::PlacePlaneMarker(WaveDetails& wave) {
    if (!PlaneDistanceObj || PlaneDistances.empty()) return;
    // How far ahead of the plane the next plane's distance lies now, in units of wave travel.
    const float ahead = (static_cast<float>(GetPlaneDistance()) - Distance) * kTravelPerDistance;
    const float start = wave.transform().localPosition().x;
    const float x = ahead - start;  // on the wave, which is at its start
    // For a wave starting at 30, a marker 50 ahead gets x = 20 and is placed; one 60 ahead gets x
    // = 30 and is left for a later wave; one already passed, at -5, gets -35 and is skipped.
    if (x < -start || x >= start) return;  // before or after this wave's stretch of course
    PlaneDistanceObj->transform().SetParent(&wave.transform(), false);
    PlaneDistanceObj->transform().SetLocalPosition({x, 0, 0});
    PlaneDistanceObj->SetActive(true);
}

// The start moves out with the screen ratio: 0.5 adds 6.5 to WaveStartX, while a ratio of zero or
// less adds nothing.
glm::vec3 WaveController::SlideOrigin() const {
    glm::vec3 origin{WaveStartX, 0, 0};
    const float ratio = ScreenRatio();
    if (ratio > 0) origin.x += ratio * 3 + 5;
    return origin;
}

void WaveController::BuildCurrentLevel() {
    const int number = currentLevelNumber();
    if (number < 0 || static_cast<std::size_t>(number) >= Levels.size()) return;
    WaveLevel& level = Levels[static_cast<std::size_t>(number)];
    // Waves built for an earlier try are kept, so only the first opening of a level pays for
    // building them.
    if (!level.WavesPending) return;
    std::vector<std::string> errors;
    LevelLoader::BuildWaves(engine().Get<host::Content>(), level, transform(), errors);
    for (const std::string& e : errors) log().Write(host::LogLevel::Error, e);
    for (WaveDetails* wave : level.LevelWaves)
        if (wave) wave->SetupWave();
}

// Collects the waves before resetting them, so a change made by ResetWave cannot disturb the
// search.
void WaveController::ResetShownWaves() {
    shownWaves_.clear();
    gameObject().GetComponentsInChildren(shownWaves_, false);
    for (WaveDetails* wave : shownWaves_) wave->ResetWave();
}

void WaveController::StartBoss() {
    if (UIController::Instance) UIController::Instance->SetWaveAppearing(true);
    Play(WaveAudio);
    SwitchMusic(AudioSwicher::AUDIO_TYPE::Molli, 0.8f);
    Shake(1);
    if (SaveGame* save = SaveGame::Instance) {
        // Moves the kills into the total and zeroes the counter, so CompleteBossLevel, which does
        // the same, adds only the kills made since.
        save->TotalKillCounter += save->KillCounter;
        save->KillCounter = 0;
    }
    ResetShownWaves();
    const WaveLevel* level = CurrentLevel();
    if (!level) {
        log().Info("no more levels, bugaa!");
        return;
    }
    Speed = level->LevelSpeed;
    if (colorChanger_) colorChanger_->ChangeColors(level->Color, 0);
    if (CurrentWaveCounter < 0 || static_cast<std::size_t>(CurrentWaveCounter) >= level->LevelWaves.size()) return;
    WaveDetails* wave = level->LevelWaves[static_cast<std::size_t>(CurrentWaveCounter)];
    if (!wave) return;
    // Must be set before the slide begins, since SlideIn moves whatever currentWave_ points at.
    currentWave_ = wave;
    wave->StartWave();
    StartSequence(SlideIn(BossSlideWait));
}

// Waits, then moves the boss wave from SlideOrigin to the controller's origin over WaveAppearTime.
// Paused time counts neither in the wait nor in the slide.
host::Sequence WaveController::SlideIn(float waitBeforeStart) {
    co_await host::WaitSecondsWhile(time(), waitBeforeStart, [] { return !RunPaused(); });
    const glm::vec3 origin = SlideOrigin();
    // The slide itself moves the wave each frame the run is not paused.
    float timer = 0;
    while (timer < WaveAppearTime) {
        if (!RunPaused()) {
            timer += time().deltaTime();
            // The appearing flag drops half a second before the slide ends, which lets Update's
            // other checks take over early.
            if (UIController::Instance) UIController::Instance->SetWaveAppearing(timer < WaveAppearTime - 0.5f);
            if (currentWave_)
                currentWave_->transform().SetLocalPosition(host::math::Lerp(origin, glm::vec3(0), timer / WaveAppearTime));
        }
        // Outside the pause check on purpose: without giving up the frame, a paused run would loop
        // here forever.
        co_await host::NextFrame{};
    }
    if (UIController::Instance) UIController::Instance->SetWaveAppearing(false);
}

// Closes a won boss fight. BossCounter and the kill totals are updated before SaveStats writes
// them, and SaveNow comes last, after the wave counter is back at 0. Clearing BossMode lets
// NextWave start ordinary waves again.
void WaveController::CompleteBossLevel() {
    SaveGame* save = SaveGame::Instance;
    const WaveLevel* level = CurrentLevel();
    if (save) ++save->BossCounter;
    if (CommonNote::Instance) CommonNote::Instance->ShowNote((level ? level->Name : std::string()) + " BEATED");
    // The boss number is the name's first digit; there is no boss achievement 0.
    if (level && !level->Name.empty() && std::isdigit(static_cast<unsigned char>(level->Name.front())) &&
        level->Name.front() != '0')
        if (GameCenter::Instance) GameCenter::Instance->SubmitBossAchievement(level->Name.front() - '0');
    if (save) {
        save->TotalKillCounter += save->KillCounter;
        save->KillCounter = 0;
    }
    Play(BossAudio);
    Play(WaveAudio);
    SwitchMusic(AudioSwicher::AUDIO_TYPE::Duuri, 0.5f);
    SendCompletedEvent();
    Shake(1);
    BossMode = false;
    if (UIController::Instance) UIController::Instance->LevelCompleted();
    if (save) save->SaveStats();
    CurrentWaveCounter = 0;
    if (GPSSaveGame::Instance) GPSSaveGame::Instance->SaveNow();
}

void WaveController::LevelPassed() {
    if (UIController::Instance) UIController::Instance->SetWaveAppearing(true);
    Shake(1.5f);
    // Takes the goal off the last wave before the shown waves are reset, so it no longer depends
    // on that wave.
    if (GoalTrigger) GoalTrigger->transform().SetParent(&transform());
    SendCompletedEvent();
    ResetShownWaves();
    Play(WaveAudio);
    // Saved before SaveNow, so the level's result is recorded by the time that save runs.
    if (storage_) storage_->SaveLevel();
    if (GPSSaveGame::Instance) GPSSaveGame::Instance->SaveNow();
    running_ = false;
}

void WaveController::DisableWave() {
    if (currentWave_) currentWave_->gameObject().SetActive(false);
    // Bullets are searched for across the engine, since hiding the wave reaches only the objects
    // below it.
    for (BulletBehaviour* bullet : engine().FindObjectsOfType<BulletBehaviour>(false))
        bullet->gameObject().SetActive(false);
    running_ = false;
}

// ---- analytics -------------------------------------------------------------------------

std::string WaveController::CompletedEventName() const {
    const WaveLevel* level = CurrentLevel();
    // A level named "2 TWIN SHIELD" gives "COMPLETED 2 TWIN SHIELD"; without a level the name part
    // is empty.
    return "COMPLETED " + (level ? level->Name : std::string());
}

host::Json::Value WaveController::CompletedEventDetails() const {
    host::Json::Value details = host::Json::Value::object();
    std::int64_t played = SaveGame::Instance ? SaveGame::Instance->GetPlayedTime() : 0;
    // Whole-number division drops the remainder: 61999 becomes 61.
    details["PlayTime"] = played / 1000;
    details["Tries"] = StoredTries();
    details["Died"] = StageHitCounter;
    details["Score"] = StageScore + StageComboScore;
    return details;
}

void WaveController::SendCompletedEvent() {
    host::Json::Value details = CompletedEventDetails();
    CustomAnalytics::CustomEvent(engine(), CompletedEventName(), &details);
}

HOST_REGISTER_COMPONENT(WaveController);

}  // namespace game
