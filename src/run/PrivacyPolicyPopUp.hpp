#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class Animator;
class AudioSource;
}  // namespace host

namespace game {

// The consent screen, shown before the first start while the save record's Consensus is 0.
// Once consent is given it plays "Close" and 0.25 s later hands over to the start screen.
class PrivacyPolicyPopUp : public host::Behaviour {
public:
    static constexpr float kCloseTime = 0.25f;

    // The privacy-policy web page: a configuration value, set in content.
    std::string PrivacyUrl = "https://skyrush.example/privacy";
    host::AudioSource* ClickAudio = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;

    void ButtonReview();
    void ButtonAccept();
    bool closing() const { return closing_; }

private:
    host::Sequence CloseAndShowStart();
    void PlayClick();

    bool closing_ = false;
};

}  // namespace game
