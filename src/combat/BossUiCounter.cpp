/*
 * Drives the level meter from two states that share one flag. Each frame goes to the paused or the
 * playing path, and pausing_ records which layout was started last, so an animation is started on
 * a change of state rather than on each frame. The playing path reads distances from the wave
 * controller and turns them into a label, a fill scale and two positions between LeftNull and
 * RightNull. The paused path acts on the continue popup: it fills the level names once and then
 * blinks the marker. Scene references are tested before they are dereferenced, since a layout may
 * leave some unset.
 */
#include "combat/BossUiCounter.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Null when the component is null or sits at the root of the scene, so a caller that dereferences
// the result must test it first.
host::GameObject* ParentOf(const host::Component* c) {
    if (!c) return nullptr;
    host::Transform* parent = c->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Writes back the whole position with x replaced, which keeps the y and z set by the layout.
void SetLocalX(host::Transform& t, float x) {
    glm::vec3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace

void BossUiCounter::Bind(host::Fields& f) {
    f("BossNumberText", BossNumberText);
    f("BossText", BossText);
    f("FillImage", FillImage);
    f("CheckpointFromText", CheckpointFromText);
    f("CheckpointToText", CheckpointToText);
    f("BossIcon", BossIcon);
    f("LeftNull", LeftNull);
    f("RightNull", RightNull);
    f("CurrentDistanceText", CurrentDistanceText);
    f("BestDistanceText", BestDistanceText);
    f("PlaneIcon", PlaneIcon);
    f("MeterAnimator", MeterAnimator);
    f("IngameAnim", IngameAnim);
    f("ContinueAnim", ContinueAnim);
    f("CurrentLevel", CurrentLevel);
    f("TargetLevel", TargetLevel);
}

void BossUiCounter::Start() {
    host::Show(CheckpointFromText, false);
    host::Show(CheckpointToText, false);
    host::Show(BossIcon, false);
    // The enabled state of this text doubles as the record of whether the boss layout is on.
    // Starting disabled lets the first refresh in boss mode see a change and swap the bar for the
    // name.
    if (BossNumberText) BossNumberText->SetEnabled(false);
}

host::GameObject* BossUiCounter::Marker() const { return ParentOf(CurrentDistanceText); }

void BossUiCounter::Update() {
    if (RunPaused())
        WhilePaused();
    else
        WhilePlaying();
}

// Runs on each paused frame. An ordinary pause leaves pausing_ set, so resuming from it does not
// restart the in-game animation; the continue popup clears it, and the next playing frame then
// restores the in-game layout.
void BossUiCounter::WhilePaused() {
    const UIController* ui = UIController::Instance;
    const bool continueShown = ui && ui->EndlessContinuePopup && host::Shown(&ui->EndlessContinuePopup->gameObject());
    if (pausing_ && continueShown) {
        pausing_ = false;
        if (MeterAnimator) MeterAnimator->Play(ContinueAnim, -1, 0);
        FillContinueTexts();
    }
    // Showing the marker here undoes a blink that was in its hidden part when the popup closed.
    if (!continueShown) {
        host::Show(Marker(), true);
        return;
    }
    // The timer runs from 0 to 0.6 s and starts over: at 0.1 s the marker is shown, at 0.3 s it is
    // hidden, because the shown part ends at 0.25 s.
    blinkTimer_ += time().deltaTime();
    if (blinkTimer_ > kBlinkPeriod) blinkTimer_ = 0;
    host::Show(Marker(), blinkTimer_ < kBlinkShown);
}

void BossUiCounter::FillContinueTexts() {
    const WaveController* waves = WaveController::Instance;
    const int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    const WaveLevel* current = waves ? waves->CurrentLevel() : nullptr;
    host::Localization& localization = engine().Get<host::Platform>().localization();
    // Level 0 gives a blank name, as does a missing wave controller or current level.
    if (CurrentLevel) CurrentLevel->SetText(level == 0 || !current ? std::string() : localization.Translate(current->Name));
    if (!TargetLevel || !waves) return;
    // The clamp comes before the cast because a negative int would become a huge unsigned index.
    // With five levels, level 3 names Levels[4], while level 4 gives 5, which is past the end, and
    // shows "END".
    const auto next = static_cast<std::size_t>(std::max(level + 1, 0));
    if (next < waves->Levels.size()) {
        const WaveLevel& target = waves->Levels[next];
        TargetLevel->SetText(localization.Translate(target.IsBoss ? std::string_view("BOSS") : target.Name));
    } else {
        TargetLevel->SetText(localization.Translate("END"));
    }
}

// The cache is keyed by the level's address and the language, so a name edited in place is not
// noticed. The returned reference is to the member and its text changes when a later call sees
// another level or language.
const std::string& BossUiCounter::LevelName(const WaveLevel* level) {
    host::Localization& localization = engine().Get<host::Platform>().localization();
    if (level != namedLevel_ || localization.CurrentLanguage() != nameLanguage_) {
        namedLevel_ = level;
        nameLanguage_ = localization.CurrentLanguage();
        levelName_ = level ? localization.Translate(level->Name) : std::string();
    }
    return levelName_;
}

void BossUiCounter::WhilePlaying() {
    // First playing frame after the start or after the continue popup: undo what the paused path
    // did to the marker and the two level texts.
    if (!pausing_) {
        host::Show(Marker(), true);
        pausing_ = true;
        if (MeterAnimator) MeterAnimator->Play(IngameAnim, -1, 0);
        if (CurrentLevel) CurrentLevel->SetText("");
        if (TargetLevel) TargetLevel->SetText("");
    }
    if (time().frameCount() % kRefreshFrames != 0) return;
    const WaveController* waves = WaveController::Instance;
    if (!waves) return;
    const std::string& name = LevelName(waves->CurrentLevel());

    if (BossNumberText) {
        host::GameObject* bar = FillImage ? ParentOf(FillImage) : nullptr;
        // Both branches compare the wanted mode with the text's enabled state, so the swap runs
        // once per change of mode. It comes before the wave announcement test below, so it also
        // happens while a wave is being announced.
        if (waves->BossMode && !BossNumberText->enabled()) {
            BossNumberText->SetText(name);
            BossNumberText->SetEnabled(true);
            host::Show(bar, false);
        } else if (!waves->BossMode && BossNumberText->enabled()) {
            BossNumberText->SetEnabled(false);
            host::Show(bar, true);
        }
    }
    if (WaveAppearing()) return;

    const int t = waves->GetTargetDistance();
    targetValue_ = t;
    const int c = waves->GetCurrentDistance();
    const int p = waves->GetPlaneDistance();
    // Capping at the end distance keeps the fill from growing past full when the plane has flown
    // beyond the level's end.
    const float d = std::min(waves->Distance, static_cast<float>(t));
    host::Show(ParentOf(BestDistanceText), false);
    // The plane mark shows only where it lies on this level's bar: a plane distance behind the
    // level's start would stand beyond the meter's left end.
    host::Show(PlaneIcon, c <= p && p < t);
    if (BossText) BossText->SetText(name);
    if (CurrentDistanceText) CurrentDistanceText->SetText(fmt::format("{}", static_cast<int>(std::floor(d))));
    // The texts are already refreshed at this point. Equal start and end would make the divisions
    // below divide by zero, and without both end points there is nothing to place the marks
    // between.
    if (t == c || !LeftNull || !RightNull) return;
    const float span = static_cast<float>(t - c);
    const float left = LeftNull->localPosition().x;
    const float right = RightNull->localPosition().x;
    if (PlaneIcon) SetLocalX(PlaneIcon->transform(), left + static_cast<float>(p - c) / span * (right - left));
    // With a start of 1000, an end of 1500 and 1250 flown, the fraction is 250 / 500 = 0.5. If the
    // end points lie at -100 and 100, the marker goes to x = 0, and a plane distance of 1100 puts
    // its mark at -60.
    const float fraction = (d - static_cast<float>(c)) / span;
    if (host::GameObject* marker = Marker()) SetLocalX(marker->transform(), left + (right - left) * fraction);
    if (FillImage) {
        glm::vec3 scale = FillImage->localScale();
        scale.x = fraction;
        FillImage->SetLocalScale(scale);
    }
}

HOST_REGISTER_COMPONENT(BossUiCounter);

}  // namespace game
