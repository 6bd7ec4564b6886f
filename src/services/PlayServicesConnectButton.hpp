#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
}

namespace game {

class PauseScreen;

// The connect button of the settings panel: signs in or out, and keeps its label and the
// panel's cloud-save row (the parent of the panel's ICloudTick) in step with the sign-in,
// at most a frame late.
class PlayServicesConnectButton : public host::Behaviour {
public:
    PauseScreen* _pause = nullptr;
    host::Text* ConnectText = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    void ConnectGameCenter();

private:
    void Label(bool signedIn);
};

}  // namespace game
