/*
 * Shows the button's content according to the game centre's sign-in flag, read once in Start and
 * then on a timer, and hands clicks to the game centre. Start also settles which of the two mesh
 * objects is visible.
 */
#include "services/PlayServicesGameCenterButton.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "services/GameCenter.hpp"

namespace game {

void PlayServicesGameCenterButton::Bind(host::Fields& f) {
    f("AndroidMesh", AndroidMesh);
    f("IOSMesh", IOSMesh);
    f("ButtonContent", ButtonContent);
}

void PlayServicesGameCenterButton::Start() {
    if (AndroidMesh) AndroidMesh->SetActive(true);
    if (IOSMesh) IOSMesh->SetActive(false);
    ShowSignInState();
}

void PlayServicesGameCenterButton::Update() {
    // Unscaled: the button sits in panels that are open while the game is paused.
    _timer += time().unscaledDeltaTime();
    // With frames of 0.5 seconds the timer stands at 2.0 after four and passes only on the fifth,
    // at 2.5; the extra 0.5 is dropped, not carried over.
    if (_timer <= kCheckEvery) return;
    _timer = 0;
    ShowSignInState();
}

void PlayServicesGameCenterButton::ShowSignInState() {
    // No game centre hides the content, just as being signed out does.
    if (ButtonContent) ButtonContent->SetActive(GameCenter::Instance && GameCenter::Instance->LoggedIn);
}

void PlayServicesGameCenterButton::ShowAchievements() {
    if (GameCenter::Instance) GameCenter::Instance->ShowAchievementUi();
}

HOST_REGISTER_COMPONENT(PlayServicesGameCenterButton);
HOST_REGISTER_METHOD(PlayServicesGameCenterButton, ShowAchievements);

}  // namespace game
