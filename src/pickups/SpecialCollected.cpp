/*
 * Shows the banner for a collected gun and closes it again. OnEnable resets the closing state,
 * fills in the icon and name from the selected gun and, if AutoCloseTime is set, starts a timed
 * close. The button and the timer both end in ButtonClose, which plays the closing animation and
 * leaves the hiding to HideSoon.
 */
#include "pickups/SpecialCollected.hpp"

#include "aircraft/ControlArea.hpp"
#include "aircraft/Gun.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Text.hpp"
#include "run/UIController.hpp"

#include <cctype>

namespace game {

void SpecialCollected::Bind(host::Fields& f) {
    f("CloseButton", CloseButton);
    f("OpenAudio", OpenAudio);
    f("SpecialItem", SpecialItem);
    f("SpecialName", SpecialName);
    f("AutoCloseTime", AutoCloseTime);
}

// Searches the registered enum names for the type's number; a value without an entry gives an
// empty string.
std::string SpecialCollected::UpperName(GunType type) {
    for (const host::EnumEntry& e : host::EnumNames<GunType>::entries) {
        if (e.value != static_cast<int>(type)) continue;
        std::string name(e.name);
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    return {};
}

void SpecialCollected::OnEnable() {
    closing_ = false;
    UIController* ui = UIController::Instance;
    if (ui) ui->BlinkDoubleTapActive = true;
    if (OpenAudio) OpenAudio->Play();
    if (CloseButton) CloseButton->Interactable = true;
    // The gun is read once, here, so it has to be selected before the banner is enabled; without
    // one the previous icon and text stay.
    const Gun* gun = ui && ui->ControlArea ? ui->ControlArea->SelectedGun() : nullptr;
    if (gun) {
        if (SpecialItem) SpecialItem->Sprite = gun->GunImage;
        if (SpecialName) {
            // The gun's name in the player's language, in capitals like the other labels.
            std::string name = gun->GetName(engine().Get<host::Platform>().localization());
            if (name.empty()) name = UpperName(gun->Type);
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            SpecialName->SetText(name);
        }
    }
    if (AutoCloseTime > 0) StartSequence(CloseAfter(AutoCloseTime));
}

void SpecialCollected::ButtonClose() {
    // The button and the timer can both get here; the first one wins, so the closing animation is
    // not restarted and only one HideSoon runs.
    if (closing_) return;
    closing_ = true;
    if (CloseButton) CloseButton->Interactable = false;
    if (auto* anim = GetComponent<host::Animator>()) anim->Play(kCloseState, -1, 0);
    StartSequence(HideSoon());
}

host::Sequence SpecialCollected::CloseAfter(float seconds) {
    co_await host::WaitSeconds(time(), seconds);
    ButtonClose();
}

// Frame count times the frame time of the first step; paused frames count too.
host::Sequence SpecialCollected::HideSoon() {
    // The step is fixed at the start: 0.0625 s gives four frame waits (0, 0.0625, 0.125, 0.1875),
    // however long those frames turn out to be.
    const float step = time().deltaTime();
    for (float t = 0; t < kCloseTime; t += step) co_await host::NextFrame{};
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(SpecialCollected);

HOST_REGISTER_METHOD(SpecialCollected, ButtonClose);

}  // namespace game
