/*
 * Signs in or out with one button, chosen by the game centre's LoggedIn flag, and shows the
 * outcome by polling that flag instead of waiting for an answer. Start sets the label once; from
 * then on Update compares the flag with the cloud-save row's own visibility and changes row and
 * label together when they disagree.
 */
#include "services/PlayServicesConnectButton.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "screens/PauseScreen.hpp"
#include "services/GameCenter.hpp"

namespace game {

void PlayServicesConnectButton::Bind(host::Fields& f) {
    f("_pause", _pause);
    f("ConnectText", ConnectText);
}

void PlayServicesConnectButton::Label(bool signedIn) {
    if (ConnectText)
        ConnectText->SetText(engine().Get<host::Platform>().localization().Translate(signedIn ? "DISCONNECT"
                                                                                                       : "CONNECT"));
}

void PlayServicesConnectButton::Start() {
    gameObject().SetActive(true);
    // A missing game centre counts as signed out, so the label offers to connect.
    Label(GameCenter::Instance && GameCenter::Instance->LoggedIn);
}

void PlayServicesConnectButton::Update() {
    if (!GameCenter::Instance) return;
    host::Transform* row = _pause && _pause->ICloudTick ? _pause->ICloudTick->transform().parent() : nullptr;
    // The row's visibility is the only record of the state last shown; without a row there is
    // nothing to compare, and the label stays as Start set it.
    if (!row) return;
    const bool signedIn = GameCenter::Instance->LoggedIn;
    const bool shown = row->gameObject().activeSelf();
    if (signedIn && !shown) {
        Label(true);
        row->gameObject().SetActive(true);
    } else if (!signedIn && shown) {
        Label(false);
        row->gameObject().SetActive(false);
    }
}

void PlayServicesConnectButton::ConnectGameCenter() {
    if (!GameCenter::Instance) return;
    if (GameCenter::Instance->LoggedIn)
        GameCenter::Instance->ButtonSignOut();
    else
        GameCenter::Instance->Authenticate();
}

HOST_REGISTER_COMPONENT(PlayServicesConnectButton);
HOST_REGISTER_METHOD(PlayServicesConnectButton, ConnectGameCenter);

}  // namespace game
