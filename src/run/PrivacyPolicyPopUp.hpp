#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class AudioSource;
}

namespace game {

// The consent screen shown before the first start: the privacy page can be reviewed in the
// browser, and once the terms are accepted the screen closes and the start screen shows.
class PrivacyPolicyPopUp : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.25f;
    static std::string PrivacyUrl;

    host::AudioSource* ClickAudio = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;

    void ButtonReview();
    void ButtonAccept();

private:
    host::Sequence CloseAndShowStart();
    bool closing_ = false;
};

}  // namespace game
