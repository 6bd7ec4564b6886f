#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The achievements button: its content shows only while the player is signed in. The state is
// right as soon as the button starts (a pop-up that holds it opens with the right caption), and
// checked again every two seconds for a sign-in or sign-out while it stays open.
class PlayServicesGameCenterButton : public host::Behaviour {
public:
    static constexpr float kCheckEvery = 2.0f;

    host::GameObject* AndroidMesh = nullptr;
    host::GameObject* IOSMesh = nullptr;
    host::GameObject* ButtonContent = nullptr;
    float _timer = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    // The button's click: the achievements screen, or a sign-in while signed out.
    void ShowAchievements();

private:
    void ShowSignInState();
};

}  // namespace game
