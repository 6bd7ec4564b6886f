/*
 * Runs the popup that offers a revive or declares the run over. With a save present, activating it
 * picks the view: a free tutorial revive, a video offer or game over. On the video path AdReward
 * and CloseContinueAd must both report before AdClose passes the answer to UIController's
 * ButtonRevive. Each answer also plays the end sound and starts a delayed close, which hides the
 * object and brings the pause button back.
 */
#include "screens/ContinuePopup.hpp"

#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "services/AdsIntegration.hpp"

namespace game {

namespace {
// A true result also proves that AdsIntegration::Instance is set, which ShowAdButton relies on
// when it dereferences it.
bool VideoReady() {
    const AdsIntegration* ads = AdsIntegration::Instance;
    return ads && ads->IsRewardVideoAvailable(AdsIntegration::PlacementContinueAd);
}
}  // namespace

void ContinuePopup::Bind(host::Fields& f) {
    f("popUpAnimator", popUpAnimator);
    f("ReviveGroup", ReviveGroup);
    f("AlternativeGroup", AlternativeGroup);
    f("clockAudioEnd", clockAudioEnd);
    f("ContinueObj", ContinueObj);
    f("Gameover", Gameover);
    f("VideoImage", VideoImage);
    f("TutorialContinue", TutorialContinue);
}

// Both groups are set before the activation, so OnEnable runs with the right one already chosen.
void ContinuePopup::Show(bool disableContinueAd) {
    host::Show(ReviveGroup, !disableContinueAd);
    host::Show(AlternativeGroup, disableContinueAd);
    gameObject().SetActive(true);
}

void ContinuePopup::OnEnable() {
    VideoStarted();
    Tripler = false;
    closing_ = false;
    SaveGame* save = SaveGame::Instance;
    if (!save) return;
    if (save->CurrentLevel == 0) {
        log().Info("Tutorial");
        host::Show(TutorialContinue, true);
        host::Show(VideoImage, false);
        return;
    }
    host::Show(TutorialContinue, false);
    host::Show(VideoImage, true);
    // Each opening outside the tutorial level uses up one count, even when no video is ready. A
    // counter of 1 drops to 0 and can still offer a video; 0 drops to -1 and gives game over.
    --save->ResetCounter;
    if (VideoReady() && save->ResetCounter >= 0) {
        host::Show(Gameover, false);
        host::Show(ContinueObj, true);
    } else {
        host::Show(Gameover, true);
        host::Show(ContinueObj, false);
        if (UIController::Instance) UIController::Instance->ShowTripler();
    }
}

void ContinuePopup::PlayEnd() {
    if (clockAudioEnd) clockAudioEnd->Play();
}

void ContinuePopup::ShowAdButton() {
    if (TutorialContinue && TutorialContinue->activeInHierarchy()) {
        if (UIController::Instance) UIController::Instance->ButtonRevive(true);
        PlayEnd();
        ClosePopUp();
        return;
    }
    Tripler = false;
    if (VideoReady()) AdsIntegration::Instance->ShowAdForContinue();
}

void ContinuePopup::VideoStarted() {
    rewarded_ = false;
    closed_ = false;
}

void ContinuePopup::ButtonMultiply() {
    if (UIController::Instance) UIController::Instance->ButtonRevive(false);
    PlayEnd();
    ClosePopUp();
}

// A revive needs both reports of one and the same video, in either order: a video closed
// without its reward leaves the offer as it was.
void ContinuePopup::AdReward() {
    // Only the first reward report can finish the revive, so a repeated one does not answer twice.
    const bool first = !rewarded_;
    rewarded_ = true;
    if (first && closed_) AdClose();
}

void ContinuePopup::CloseContinueAd() {
    const bool first = !closed_;
    closed_ = true;
    if (first && rewarded_) AdClose();
}

void ContinuePopup::AdClose() {
    // Once AdTriplerReward has set the flag, the video was watched for coins and its reports must
    // not answer the revive offer.
    if (Tripler) return;
    if (UIController::Instance) UIController::Instance->ButtonRevive(rewarded_ && closed_);
    PlayEnd();
    ClosePopUp();
}

void ContinuePopup::AdTriplerReward() {
    Tripler = true;
    if (SaveGame::Instance && WaveController::Instance)
        SaveGame::Instance->Money += WaveController::Instance->StageCoinCounter * 2;
    PlayEnd();
}

void ContinuePopup::ClosePopUp() {
    // closing_ keeps a second tap from replaying the animation and starting another WaitAndHide
    // during the delay.
    if (!gameObject().activeInHierarchy() || closing_) return;
    closing_ = true;
    if (popUpAnimator) popUpAnimator->Play("Close");
    StartSequence(WaitAndHide());
}

host::Sequence ContinuePopup::WaitAndHide() {
    co_await host::WaitSeconds(time(), kCloseDelay);
    if (UIController* ui = UIController::Instance) {
        if (ui->TriplerAnimator) ui->TriplerAnimator->gameObject().SetActive(false);
        if (ui->PauseBut) ui->PauseBut->SetActive(true);
    }
    closing_ = false;
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(ContinuePopup);
HOST_REGISTER_METHOD(ContinuePopup, ShowAdButton);
HOST_REGISTER_METHOD(ContinuePopup, ButtonMultiply);
HOST_REGISTER_METHOD(ContinuePopup, ClosePopUp);

}  // namespace game
