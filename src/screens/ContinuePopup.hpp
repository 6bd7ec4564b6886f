#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class AudioSource;
}  // namespace host

namespace game {

// The revive offer and the game-over view after the plane's last shield is lost. The
// offer needs a rewarded video, watched to its reward and closed; on the tutorial level
// (level 0) the revive is free.
class ContinuePopup : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.4f;

    host::Animator* popUpAnimator = nullptr;
    host::GameObject* ReviveGroup = nullptr;       // shown when the continue video is allowed
    host::GameObject* AlternativeGroup = nullptr;  // shown when it is disabled
    host::AudioSource* clockAudioEnd = nullptr;
    host::GameObject* ContinueObj = nullptr;
    host::GameObject* Gameover = nullptr;
    host::GameObject* VideoImage = nullptr;
    host::GameObject* TutorialContinue = nullptr;
    bool Tripler = false;

    void Bind(host::Fields& f) override;
    void OnEnable() override;

    void Show(bool disableContinueAd);
    // The revive button.
    void ShowAdButton();
    // Gives up the revive.
    void ButtonMultiply();
    // A continue video starts: its reward and close reports are still to come.
    void VideoStarted();
    void AdReward();
    void CloseContinueAd();
    void AdTriplerReward();
    void ClosePopUp();

private:
    void AdClose();
    host::Sequence WaitAndHide();
    void PlayEnd();

    bool rewarded_ = false;  // of the video shown last
    bool closed_ = false;
    bool closing_ = false;
};

}  // namespace game
