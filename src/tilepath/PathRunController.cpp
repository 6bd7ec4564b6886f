#include "tilepath/PathRunController.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/input/Input.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "persistence/GameDataController.hpp"
#include "run/ContentLoader.hpp"
#include "run/Localize.hpp"
#include "tilepath/AnimationTrigger.hpp"
#include "tilepath/PathCamera.hpp"
#include "tilepath/PathPickup.hpp"
#include "tilepath/Player.hpp"
#include "tilepath/Starba.hpp"

#include <fmt/format.h>

namespace game {

void PathRunController::Bind(host::Fields& f) {
    f("Player", Player);
    f("CameraRig", CameraRig);
    f("ScoreText", ScoreText);
    f("StarText", StarText);
    f("TapHint", TapHint);
    f("PauseBut", PauseBut);
    f("PausePanel", PausePanel);
    f("RevivePanel", RevivePanel);
    f("ReviveRing", ReviveRing);
    f("EndPanel", EndPanel);
    f("EndTitle", EndTitle);
    f("EndScore", EndScore);
    f("EndBest", EndBest);
    f("EndStars", EndStars);
    f("EndCounts", EndCounts);
}

void PathRunController::Start() {
    if (Player && Player->transform().parent()) baseStart_ = Player->transform().parent()->position();
    best_ = GameDataController::Load<std::int32_t>(kBestKey);
    host::Show(PausePanel, false);
    host::Show(RevivePanel, false);
    host::Show(EndPanel, false);
    RefreshHud();
}

int PathRunController::StarCount() const {
    return static_cast<int>(scene().FindObjectsOfType<Starba>(true).size());
}

int PathRunController::StoredStars() const {
    int n = 0;
    for (const Starba* star : scene().FindObjectsOfType<Starba>(true)) {
        const std::string key = star->StarKey();
        n += !key.empty() && GameDataController::Exists(key) ? 1 : 0;
    }
    return n;
}

void PathRunController::RefreshHud() {
    if (ScoreText && shownScore_ != score_) {
        shownScore_ = score_;
        ScoreText->SetText(fmt::format("{}", score_));
    }
    if (StarText && shownStars_ != stars_) {
        shownStars_ = stars_;
        StarText->SetText(fmt::format("{}/{}", StoredStars(), StarCount()));
    }
}

void PathRunController::Update() {
    if (engine().Get<host::Input>().GetBackKeyUp()) Back();
    RefreshHud();
    host::Show(TapHint, Player && Player->FirstRun && !paused_ && !ended_);
    host::Show(PauseBut, Player && !Player->FirstRun && !ended_ && !reviveOpen_ && !paused_);
    if (reviveOpen_) {
        reviveLeft_ -= time().deltaTime();
        if (ReviveRing) ReviveRing->FillAmount = reviveLeft_ > 0 ? reviveLeft_ / kReviveSeconds : 0;
        if (reviveLeft_ <= 0) DeclineRevive();
    }
    if (Player && Player->EndOpened && !ended_) OpenEnd(false);
}

void PathRunController::OnApplicationPause(bool paused) {
    if (paused) PauseButton();
}

void PathRunController::StepTaken(int multiplier) { score_ += multiplier; }

void PathRunController::ShowRevive() {
    reviveOpen_ = true;
    reviveLeft_ = kReviveSeconds;
    if (ReviveRing) ReviveRing->FillAmount = 1;
    host::Show(RevivePanel, true);
}

void PathRunController::CloseRevive() {
    reviveOpen_ = false;
    host::Show(RevivePanel, false);
}

void PathRunController::AcceptRevive() {
    if (!reviveOpen_) return;
    CloseRevive();
    if (Player) Player->Revive(true);
}

void PathRunController::DeclineRevive() {
    if (!reviveOpen_) return;
    CloseRevive();
    if (Player) Player->Revive(false);
}

void PathRunController::PathCompleted() {
    if (ended_) return;
    paused_ = true;  // the block stops where it stands
    OpenEnd(true);
}

void PathRunController::OpenEnd(bool completed) {
    ended_ = true;
    completed_ = completed;
    if (score_ > best_) {
        best_ = score_;
        GameDataController::Save<std::int32_t>(best_, kBestKey);
    }
    host::Engine& e = engine();
    if (EndTitle) EndTitle->SetText(Localize::Translate(e, completed ? "PATH COMPLETE" : "GAME OVER"));
    if (EndScore) EndScore->SetText(fmt::format("{}", score_));
    if (EndBest) EndBest->SetText(fmt::format("{} {}", Localize::Translate(e, "BEST"), best_));
    if (EndStars) EndStars->SetText(fmt::format("+{}", stars_));
    if (EndCounts && Player)
        EndCounts->SetText(fmt::format("{} {}   {} {}   {} {}", Localize::Translate(e, "STEPS"), Player->StepCounter,
                                       Localize::Translate(e, "BONUS"), Player->MultipliersInOneRun,
                                       Localize::Translate(e, "SLOW"), Player->SlowDownCounter));
    host::Show(PausePanel, false);
    host::Show(EndPanel, true);
    log().Info("Tile path: {} with {} points, {} steps and {} stars", completed ? "path complete" : "fell off", score_,
               Player ? Player->StepCounter : 0, stars_);
}

void PathRunController::PauseButton() {
    if (ended_ || reviveOpen_ || paused_) return;
    paused_ = true;
    host::Show(PausePanel, true);
}

void PathRunController::Resume() {
    if (ended_) return;
    paused_ = false;
    host::Show(PausePanel, false);
}

void PathRunController::Back() {
    if (ended_) {
        Home();
    } else if (reviveOpen_) {
        DeclineRevive();
    } else if (paused_) {
        Resume();
    } else if (Player && Player->FirstRun) {
        Home();
    } else {
        PauseButton();
    }
}

void PathRunController::Retry() {
    CloseRevive();
    host::Show(EndPanel, false);
    host::Show(PausePanel, false);
    for (PathPickup* pickup : scene().FindObjectsOfType<PathPickup>(true)) pickup->Reset();
    for (AnimationTrigger* trigger : scene().FindObjectsOfType<AnimationTrigger>(true)) trigger->Reset();
    if (Player) {
        Player->Speed = Player->StartSpeed;
        Player->WaitTimeMax = Player->StartWaitTimeMax;
        if (host::Transform* base = Player->BaseTransform) base->SetPosition(baseStart_);
        Player->ClearAndReset();
    }
    if (CameraRig) CameraRig->Snap();
    score_ = 0;
    stars_ = 0;
    shownStars_ = -1;
    ended_ = false;
    completed_ = false;
    paused_ = false;
}

void PathRunController::Home() {
    if (ContentLoader* home = engine().FindObjectOfType<ContentLoader>(true)) {
        home->BackHome();
        return;
    }
    Retry();  // opened on its own: there is no home screen to go back to
}

HOST_REGISTER_COMPONENT(PathRunController);
HOST_REGISTER_METHOD(PathRunController, PauseButton);
HOST_REGISTER_METHOD(PathRunController, Resume);
HOST_REGISTER_METHOD(PathRunController, AcceptRevive);
HOST_REGISTER_METHOD(PathRunController, DeclineRevive);
HOST_REGISTER_METHOD(PathRunController, Retry);
HOST_REGISTER_METHOD(PathRunController, Home);

}  // namespace game
