/*
 * Shows one level's saved result as a card and starts that level. SetDetails reads the level's
 * record, decides between open and locked, and leaves the play button hidden; ActiveLevel then
 * selects or releases the card and shows the button if the level is open, so SetDetails has to
 * come first. Zooms are set up by ZoomTo and carried out frame by frame in Update. ButtonStart and
 * UnlockEffect leave their delayed parts to sequences.
 */
#include "screens/MapObject.hpp"

#include "decor/BackgroundMove.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "levels/WaveLevel.hpp"
#include "persistence/GameDataController.hpp"
#include "pickups/EndlessColorChanger.hpp"
#include "run/Localize.hpp"
#include "run/UIController.hpp"
#include "screens/MapScreen.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {
constexpr float kRestScale = 0.95f;
constexpr float kActiveScale = 1.2f;
constexpr float kMapBackgroundSpeed = 1.2f;

// Null stands for no result: no controller, an index outside the level list, or no record from the
// controller. The code below treats it as an unplayed level.
const LevelStorage::LevelDetails* Record(int i) {
    WaveController* waves = WaveController::Instance;
    if (!waves || i < 0 || i >= static_cast<int>(waves->Levels.size())) return nullptr;
    return waves->GetLevelDetails(i);
}
bool Scored(int i) {
    const LevelStorage::LevelDetails* record = Record(i);
    return record && record->LevelScore > 0;
}
void Enable(host::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}
}  // namespace

void MapObject::Bind(host::Fields& f) {
    f("LevelNumber", LevelNumber);
    f("Score", Score);
    f("Boss", Boss);
    f("Stars", Stars);
    f("Top", Top);
    f("Bottom", Bottom);
    f("LockedObject", LockedObject);
    f("PlayButton", PlayButton);
    f("PassedColor", PassedColor);
    f("NormalColor", NormalColor);
    f("ColorObjects", ColorObjects);
    f("UnlockAnim", UnlockAnim);
    f("UnlockAnimation", UnlockAnimation);
    f("UnlockAudio", UnlockAudio);
    f("SelectedAudio", SelectedAudio);
    f("NoHitBonusObj", NoHitBonusObj);
    f("ScoreText", ScoreText);
    f("SelectionImage", SelectionImage);
}

void MapObject::Awake() { colorChanger_ = engine().FindObjectOfType<EndlessColorChanger>(true); }

// LevelScore alone counts here, not ComboScore. With scores in levels 0 and 1 only, level 2 is
// open through its predecessor and level 3 is locked. For level 0 the first test ends the
// expression before i - 1 is looked up.
bool MapObject::IsOpen(int i) { return i == 0 || Scored(i) || Scored(i - 1); }

// Starts from the current scale, so a zoom that interrupts another goes on without a jump. The
// speed is the inverse of the duration: 5 takes 0.2 s, 8 takes 0.125 s.
void MapObject::ZoomTo(float scale, float speed) {
    from_ = transform().localScale();
    to_ = glm::vec3(scale, scale, 1);
    zoomSpeed_ = speed;
    zoomTimer_ = 0;
}

void MapObject::SetDetails(int i, const WaveLevel& level) {
    // An index of -1 marks a card not filled yet. What follows from the card's place or kind is
    // set here once; later calls refresh colours and results without touching the zoom or the
    // selection frame.
    if (index == -1) {
        host::Show(NoHitBonusObj, false);
        if (SelectionImage) SelectionImage->SetEnabled(false);  // until the card is in the middle
        if (level.IsBoss) {
            if (Score) Score->SetText("");
            if (ScoreText) ScoreText->SetText("");
            Enable(Boss, true);
            for (host::Image* star : Stars) Enable(star, false);
        } else {
            Enable(Boss, false);
        }
        for (host::GameObject* go : Top) host::Show(go, i % 2 == 0);
        for (host::GameObject* go : Bottom) host::Show(go, i % 2 == 1);
        ZoomTo(kRestScale, 5);
    }
    for (host::Image* image : ColorObjects)
        if (image) image->color = level.MenuColor;

    locked_ = !IsOpen(i);
    const LevelStorage::LevelDetails* record = Record(i);
    if (!locked_) {
        host::Show(LockedObject, false);
        host::Show(NoHitBonusObj, record && record->HitCounter == 0);
        if (level.IsBoss) {
            Enable(Boss, true);
            if (ScoreText)
                ScoreText->SetText(record && record->LevelScore > 0 ? Localize::Translate(engine(), "BossBeaten")
                                                                      : std::string());
        } else {
            const int total = record ? record->LevelScore + record->ComboScore : 0;
            if (Score) Score->SetText(fmt::format("{:05}", total));
            const int thresholds[3] = {level.Star1Score, level.Star2Score, level.Star3Score};
            for (std::size_t s = 0; s < Stars.size(); ++s) {
                if (!Stars[s]) continue;
                Stars[s]->SetEnabled(true);
                // The total must exceed a threshold, not just reach it: with thresholds 1000, 2000
                // and 3000 a total of 2000 lights one star. A star past the third keeps
                // NormalColor.
                Stars[s]->color = s < 3 && thresholds[s] < total ? PassedColor : NormalColor;
            }
        }
        // Hidden for an open level too: ActiveLevel shows it on the selected card, so a refresh of
        // that card must be followed by ActiveLevel(true).
        host::Show(PlayButton, false);
    } else {
        Enable(Boss, false);
        if (Score) Score->SetText("");
        host::Show(LockedObject, true);
        for (host::Image* star : Stars) Enable(star, false);
        host::Show(PlayButton, false);
    }
    index = i;
    const std::string_view caption = i == 0 ? std::string_view("TUTORIAL") : std::string_view(level.Name);
    if (LevelNumber) LevelNumber->SetText(Localize::Translate(engine(), caption));
}

void MapObject::ActiveLevel(bool active) {
    active_ = active;
    host::Show(PlayButton, active && !locked_);
    if (SelectionImage) SelectionImage->SetEnabled(active);
    if (active && index >= 0) {
        // A locked card has its button hidden, so selecting it makes no sound.
        if (SelectedAudio && host::Shown(PlayButton)) SelectedAudio->Play();
        WaveController* waves = WaveController::Instance;
        if (colorChanger_ && waves && index < static_cast<int>(waves->Levels.size()))
            colorChanger_->ChangeColors(waves->Levels[static_cast<std::size_t>(index)].Color, 0.95f);
        BackgroundMove::SetSpeed(engine(), kMapBackgroundSpeed);
        selectionTimer_ = 0;
        ZoomTo(kActiveScale, 5);
    } else {
        ZoomTo(kRestScale, 8);
    }
    zoomTimer_ = 0;
}

void MapObject::Update() {
    const float dt = time().deltaTime();
    if (SelectionImage && SelectionImage->enabled()) {
        // At 5 radians per second the pulse repeats about every 1.26 s; ActiveLevel(true) restarts
        // it at zero.
        selectionTimer_ += dt * 5;
        SelectionImage->CrossFadeAlpha(std::sin(selectionTimer_), 0.2f, false);
    }
    if (zoomTimer_ < 1) {
        zoomTimer_ += dt * zoomSpeed_;
        transform().SetLocalScale(host::math::Lerp(from_, to_, zoomTimer_));
    }
}

void MapObject::ButtonStart() {
    // MapScreen reads this key when it is enabled, so the map comes back to this card.
    GameDataController::Save<std::int32_t>(index, MapScreen::LastOpenedKey);
    StartSequence(OpenLevel());
}

host::Sequence MapObject::OpenLevel() {
    co_await host::WaitSeconds(time(), kStartDelay);
    if (UIController::Instance) UIController::Instance->OpenLevel(index);
}

void MapObject::UnlockEffect() {
    if (UnlockAnim) {
        UnlockAnim->gameObject().SetActive(true);
        UnlockAnim->Play(UnlockAnimation, -1, 0);
    }
    if (UnlockAudio) UnlockAudio->Play();
    StartSequence(CloseEffect());
}

host::Sequence MapObject::CloseEffect() {
    // The frame time is read once, so the wait is a number of frames: at 0.02 s a frame, about 70
    // of them make up 1.4 s.
    const float d = time().deltaTime();
    for (float count = 0; count < kUnlockEffectSeconds; count += d) co_await host::NextFrame{};
    if (UnlockAnim) UnlockAnim->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(MapObject);
HOST_REGISTER_METHOD(MapObject, ButtonStart);

}  // namespace game
