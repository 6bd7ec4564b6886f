#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace host

namespace game {

enum class GunType;

// The banner that presents a collected special gun (the run controller's
// SpecialCollectedInfo). Each time it shows it turns the double-tap hint on, plays its sound
// and shows the armed gun's icon and type name; its close button (or, when AutoCloseTime is
// above 0, that many seconds of frame time) plays "Close" and hides it 0.25 s later.
class SpecialCollected : public host::Behaviour {
public:
    static constexpr float kCloseTime = 0.25f;
    static constexpr const char* kCloseState = "Close";

    host::Button* CloseButton = nullptr;
    host::AudioSource* OpenAudio = nullptr;
    host::Image* SpecialItem = nullptr;
    host::Text* SpecialName = nullptr;
    float AutoCloseTime = 0;

    void Bind(host::Fields& f) override;
    void OnEnable() override;

    void ButtonClose();

    // A gun type's name in upper case, as the banner writes it ("LASER").
    static std::string UpperName(GunType type);

private:
    host::Sequence CloseAfter(float seconds);
    host::Sequence HideSoon();

    bool closing_ = false;
};

}  // namespace game
