/*
 * Runs the victory panel as one sequence started in OnEnable. Count strings together Pause and
 * CountUp, which hand over a frame at a time; Tick runs after each resumed frame to move the pause
 * clock and check the stars against money_. Bonuses are added to the save's Money as they are
 * reached, and CloseButton saves them. Closing starts a second, short sequence that opens the map
 * and hides the panel.
 */
#include "screens/VictoryScreen.hpp"

#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/input/Input.hpp"
#include "host/math/Math.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/LoadingScreen.hpp"
#include "run/Localize.hpp"
#include "run/UIController.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

using host::Show;
void Play(host::AudioSource* source) {
    if (source) source->Play();
}
// Null without a controller or a current level; OnEnable then shows the normal panel with an empty
// name, and CheckStars does nothing.
const WaveLevel* Level() { return WaveController::Instance ? WaveController::Instance->CurrentLevel() : nullptr; }

}  // namespace

void VictoryScreen::Bind(host::Fields& f) {
    f("BossVictory", BossVictory);
    f("NormalVictory", NormalVictory);
    f("LevelText", LevelText);
    f("LevelTextBoss", LevelTextBoss);
    f("PassedStar", PassedStar);
    f("ScoreText", ScoreText);
    f("ComboHeaderText", ComboHeaderText);
    f("ComboText", ComboText);
    f("Stars", Stars);
    f("NoHitsObj", NoHitsObj);
    f("ContinueButton", ContinueButton);
    f("ContinueButtonBoss", ContinueButtonBoss);
    f("ScrollAudio", ScrollAudio);
    f("StarbaAudio", StarbaAudio);
    f("BonusAudio", BonusAudio);
    f("RullutusAudio", RullutusAudio);
    f("ComboAudio", ComboAudio);
    f("Star1Effect", Star1Effect);
    f("Star2Effect", Star2Effect);
    f("Star3Effect", Star3Effect);
    f("NoHitEffect", NoHitEffect);
}

void VictoryScreen::Awake() {
    animator_ = GetComponent<host::Animator>();
    sound_ = GetComponent<host::AudioSource>();
}

void VictoryScreen::OnEnable() {
    Play(sound_);
    if (animator_) animator_->Play("Open", -1, 0);
    if (WaveController::Instance) WaveController::Instance->LevelPassed();
    const WaveLevel* level = Level();
    bool boss = level && level->IsBoss;
    Show(NoHitsObj, false);
    Show(NormalVictory, !boss);
    Show(BossVictory, boss);
    const std::string name = level ? Localize::Translate(engine(), level->Name) : std::string();
    if (LevelText) LevelText->SetText(name);
    if (LevelTextBoss) LevelTextBoss->SetText(name);
    if (!Stars.empty() && Stars[0]) {
        host::Color dim = Stars[0]->color;
        dim.a = 0.12f;
        for (host::Image* star : Stars)
            if (star) star->color = dim;
    }
    for (bool& s : stars_) s = false;
    for (host::GameObject* effect : {Star1Effect, Star2Effect, Star3Effect, NoHitEffect}) Show(effect, false);
    Show(ComboHeaderText, false);
    Show(ComboText, false);
    if (ScoreText) ScoreText->SetText("000");
    // Cleared before the sequence starts, since Count and its steps build on these values without
    // resetting them on entry. A panel shown again would otherwise begin with the last total and a
    // hurried clock.
    moneyTimer_ = 0;
    money_ = 0;
    tappedBoost_ = 1;
    closing_ = false;
    Show(ContinueButton, false);
    Show(ContinueButtonBoss, false);
    StartSequence(Count(boss));
}

void VictoryScreen::ShowNumber(int value) {
    if (!ScoreText) return;
    char buffer[16];  // rewritten every frame of the count: no heap
    auto result = fmt::format_to_n(buffer, sizeof buffer, "{:04}", value);
    // format_to_n reports the full length even when it had to cut the text, so the size is capped
    // at the buffer. 75 shows as 0075.
    ScoreText->SetText(std::string_view(buffer, std::min(result.size, sizeof buffer)));
}

void VictoryScreen::EarnStar(int index) {
    // The flag is what keeps a star's 100 coins from being paid twice in one showing. The index
    // must be 0 to 2: stars_ and effects have three entries, while Stars may have fewer.
    stars_[index] = true;
    if (static_cast<std::size_t>(index) < Stars.size() && Stars[static_cast<std::size_t>(index)])
        Stars[static_cast<std::size_t>(index)]->color = PassedStar;
    if (index > 0 && StarbaAudio) StarbaAudio->Pitch += 0.1f;
    Play(StarbaAudio);
    host::GameObject* effects[3] = {Star1Effect, Star2Effect, Star3Effect};
    Show(effects[index], true);
    if (SaveGame::Instance) SaveGame::Instance->Money += 100;
}

void VictoryScreen::CheckStars() {
    const WaveLevel* level = Level();
    if (!level) return;
    const int thresholds[3] = {level->Star1Score, level->Star2Score, level->Star3Score};
    // The comparison is strict: a threshold of 500 is passed at 501. One call can light several
    // stars when the figure jumps past more than one threshold.
    for (int i = 0; i < 3; ++i)
        if (!stars_[i] && thresholds[i] < money_) EarnStar(i);
}

// Each frame of the count: a tap hurries the rest of it, the pause clock runs and the stars
// the count has passed so far light up.
void VictoryScreen::Tick() {
    // Only the first tap counts. The boost multiplies the pause clock alone; CountUp moves on
    // plain frame time.
    if (tappedBoost_ == 1 && engine().Get<host::Input>().GetPointerDown(0)) tappedBoost_ = 2;
    timer_ += time().deltaTime() * Speed * static_cast<float>(tappedBoost_);
    CheckStars();
}

// A pause between two steps: the pause clock starts at `from` and the next step comes in the
// first frame in which it has passed 0.5.
host::Sequence VictoryScreen::Pause(float from) {
    timer_ = from;
    // At least one frame passes whatever the start. The clock runs at 1.5 per second, so Pause(0)
    // lasts about 0.33 s and Pause(-0.33) about 0.55 s, or half that after a tap.
    do {
        co_await host::NextFrame{};
        Tick();
    } while (timer_ <= 0.5f);
    timer_ = 0;
}

// Counts the shown figure from `from` to `to`, one frame at a time, in 1 / rate seconds; the
// first frame of the count is the frame its pause ended in.
host::Sequence VictoryScreen::CountUp(int from, int to, float rate) {
    for (;;) {
        // moneyTimer_ must be 0 when a count begins: OnEnable clears it for the score and Count
        // clears it for the combo. A rate of 0.5 takes two seconds.
        moneyTimer_ += time().deltaTime() * rate;
        money_ = static_cast<int>(host::math::Lerp(static_cast<float>(from), static_cast<float>(to), moneyTimer_));
        ShowNumber(money_);
        // Restarted whenever the sound has run out, each time at a higher pitch, from about 0.6 at
        // the start towards 1.6 at the end.
        if (RullutusAudio && !RullutusAudio->isPlaying()) {
            RullutusAudio->Pitch = moneyTimer_ + 0.6f;
            RullutusAudio->Play();
        }
        if (moneyTimer_ >= 1) break;
        co_await host::NextFrame{};
        Tick();
    }
    Play(ScrollAudio);
    // Sets the exact total, whatever rounding or overshoot the last step had. Stars are checked
    // against it by the next Tick, in the pause after this count.
    money_ = to;
    ShowNumber(money_);
}

host::Sequence VictoryScreen::Count(bool boss) {
    WaveController* waves = WaveController::Instance;
    // Both figures are copied before the first pause, so the targets stay fixed while the panel
    // counts.
    const int score = waves ? waves->StageScore : 0;
    const int combo = waves ? waves->StageComboScore : 0;
    if (!boss) {
        step_ = -1;
        co_await Pause(0);
        step_ = 0;  // the score counts up
        co_await Pause(0);
        co_await CountUp(0, score, 0.5f);
        step_ = 1;  // the combo bonus shows
        co_await Pause(-0.33f);
        Show(ComboHeaderText, true);
        Show(ComboText, true);
        if (ComboText) ComboText->SetText(fmt::format("+{}", combo));
        Play(ComboAudio);
        // Left at 1 or more by the score count; without this reset the combo count would end on
        // its first pass.
        moneyTimer_ = 0;
        step_ = 2;  // and counts on
        co_await Pause(0.1f);
        // Starts from the score so the figure carries on: a score of 1200 with a combo of 300 runs
        // from 1200 to 1500 in one second.
        co_await CountUp(score, score + combo, 1);
        step_ = 3;
        co_await Pause(-0.2f);
    } else {
        // A boss stage skips both counts, so money_ stays 0.
        step_ = 3;
        co_await Pause(0);
    }
    // The bonuses and the way on.
    bool noHits = waves && waves->StageHitCounter == 0;
    Show(NoHitsObj, noHits);
    if (noHits) {
        Show(NoHitEffect, true);
        if (SaveGame::Instance) SaveGame::Instance->Money += 200;
    }
    Show(ContinueButtonBoss, true);
    Show(ContinueButton, true);
    if (BonusAudio) {
        BonusAudio->Pitch = 1;
        BonusAudio->Play();
    }
    step_ = 4;
    co_await Pause(0);
    step_ = 5;
}

void VictoryScreen::CloseButton() {
    // A second tap while the panel closes would save again and start another closing sequence;
    // OnEnable clears the flag.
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
    // DoClose neither saves nor sets closing_, so a direct caller has to see to both.
    StartSequence(WaitAndOpenMap());
}

host::Sequence VictoryScreen::WaitAndOpenMap() {
    // Leaves the close animation and the loading effect a quarter of a second before the map
    // opens.
    co_await host::WaitSeconds(time(), kCloseDelay);
    if (UIController* ui = UIController::Instance) {
        ui->PauseNow();
        ui->OpenLevelSelection(false);
    }
    gameObject().SetActive(false);
}

void VictoryScreen::AdTriplerReward() {
    if (SaveGame::Instance && WaveController::Instance)
        SaveGame::Instance->Money += WaveController::Instance->StageCoinCounter * 2;
    if (BonusAudio) {
        BonusAudio->Pitch = 1.2f;
        BonusAudio->Play();
    }
}

HOST_REGISTER_COMPONENT(VictoryScreen);
HOST_REGISTER_METHOD(VictoryScreen, CloseButton);

}  // namespace game
