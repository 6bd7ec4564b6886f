/*
 * Fills the settings panel from the stored flags and writes each tap back to them. Start runs
 * UpdateYesNo, which reads the flags and paints the rows through Show and ShowCloud; the switch
 * methods read the same flags again, so storage and not the screen decides what a tap flips.
 * MakeChanges gates all three switches until the first fill is done. Music and effects flip at
 * once, while the cloud switch may first ask through a dialog whose answer comes later.
 */
#include "screens/PauseScreen.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Dialog.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/GameDataController.hpp"
#include "run/PrivacyPolicyPopUp.hpp"
#include "run/UIController.hpp"

namespace game {

namespace {
// A key that was never saved counts as on, so a new player starts with music and effects, and the
// first tap stores false.
bool StoredOn(const char* key) { return !GameDataController::Exists(key) || GameDataController::Load<bool>(key); }
// The reverse default of StoredOn: without a stored key the cloud save is off until the player
// turns it on.
bool CloudOn() {
    return GameDataController::Exists(GPSSaveGame::kCloudOnKey) && GameDataController::Load<bool>(GPSSaveGame::kCloudOnKey);
}
}  // namespace

void PauseScreen::Bind(host::Fields& f) {
    f("MusicImage", MusicImage);
    f("EffectsImage", EffectsImage);
    f("MusicText", MusicText);
    f("EffectsText", EffectsText);
    f("ICloudTick", ICloudTick);
    f("ICloudText", ICloudText);
    f("CloudHeaderText", CloudHeaderText);
    f("VersionText", VersionText);
    f("OnColor", OnColor);
    f("OffColor", OffColor);
}

// The class's own suffix goes straight after the app version: for "1.2" the line reads "ver
// 1.2dg".
void PauseScreen::Start() {
    if (VersionText)
        VersionText->SetText("ver " + engine().Get<host::Platform>().app().versionText() + version);
    UpdateYesNo();
}

std::string PauseScreen::GetLocale(std::string_view term) {
    return engine().Get<host::Platform>().localization().Translate(term);
}

void PauseScreen::Show(host::Image* image, host::Text* text, bool on) {
    if (image) image->color = on ? OnColor : OffColor;
    if (text) text->SetText(GetLocale(on ? "YES" : "NO"));
}

void PauseScreen::ShowCloud(bool on) {
    if (ICloudTick) ICloudTick->SetActive(on);
    if (ICloudText) ICloudText->SetText(GetLocale(on ? "YES" : "NO"));
}

// MakeChanges is false while the rows are being filled, so a switch call arriving in between
// returns without saving anything.
void PauseScreen::UpdateYesNo() {
    MakeChanges = false;
    Show(EffectsImage, EffectsText, StoredOn("EffectsOn"));
    Show(MusicImage, MusicText, StoredOn("MusicOn"));
    // The row is the tick's parent, so both must exist. Its texts are filled before it is hidden,
    // which leaves them right for whoever shows it later.
    if (ICloudTick && ICloudTick->transform().parent()) {
        ShowCloud(CloudOn());
        if (CloudHeaderText) CloudHeaderText->SetText(GetLocale("SAVED GAMES"));
        ICloudTick->transform().parent()->gameObject().SetActive(false);
    }
    MakeChanges = true;
}

// Flips the stored value: if it was on, the volume goes to 0, the row shows NO and false is saved.
// Without a UIController the choice is still shown and stored.
void PauseScreen::SetMusic() {
    if (!MakeChanges) return;
    bool was = StoredOn("MusicOn");
    if (UIController::Instance) UIController::Instance->SetMusicVolume(was ? 0.0f : 1.0f);
    Show(MusicImage, MusicText, !was);
    GameDataController::Save<bool>(!was, "MusicOn");
}

void PauseScreen::SetEffects() {
    if (!MakeChanges) return;
    bool was = StoredOn("EffectsOn");
    if (UIController::Instance) UIController::Instance->SetEffectsVolume(was ? 0.0f : 1.0f);
    Show(EffectsImage, EffectsText, !was);
    GameDataController::Save<bool>(!was, "EffectsOn");
}

// Three cases: on with a cloud save present asks how to disable, no cloud save flips the switch at
// once, and off with a cloud save present asks before enabling.
void PauseScreen::SetICloud() {
    if (!MakeChanges) return;
    const bool on = CloudOn();
    const bool snapshot = GPSSaveGame::Instance && GPSSaveGame::Instance->SaveAvailable;
    // Both lambdas hold this reference instead of a raw this and test it when they run; the flag
    // is saved even if the panel is gone.
    host::Ref<PauseScreen> self(this);
    // Switches the cloud save off; the panel may be closed by the time a dialog answers.
    auto switchOff = [self] {
        GameDataController::Save<bool>(false, GPSSaveGame::kCloudOnKey);
        if (PauseScreen* panel = self.get()) panel->ShowCloud(false);
    };
    auto switchOn = [self] {
        GameDataController::Save<bool>(true, GPSSaveGame::kCloudOnKey);
        if (PauseScreen* panel = self.get()) panel->ShowCloud(true);
        if (GPSSaveGame::Instance) GPSSaveGame::Instance->SetICloud(true);
    };
    host::Dialogs& dialogs = engine().Get<host::Dialogs>();
    if (on && snapshot) {
        host::DialogContent content{GetLocale("CLOUD SAVE"), GetLocale("CLOUD DISABLE"), {}};
        content.buttons.push_back({GetLocale("Disable"), switchOff});
        // An empty callback: cancelling changes neither the flag nor the row.
        content.buttons.push_back({GetLocale("Cancel"), {}});
        // Goes further than plain Disable: after the flag is stored as false it also passes false
        // to SetICloud and deletes the cloud save.
        content.buttons.push_back({GetLocale("Cloud Remove and Disable"), [switchOff] {
                                    switchOff();
                                    if (GPSSaveGame::Instance) {
                                        GPSSaveGame::Instance->SetICloud(false);
                                        GPSSaveGame::Instance->DeleteSave();
                                    }
                                }});
        dialogs.Show(std::move(content));
    } else if (!snapshot) {
        if (on)
            switchOff();
        else
            switchOn();
    } else {
        // A cloud save already exists, so switchOn runs only once the player has picked Replace.
        host::DialogContent content{GetLocale("CLOUD SAVE"), GetLocale("CLOUD ENABLE"), {}};
        content.buttons.push_back({GetLocale("Replace"), switchOn});
        content.buttons.push_back({GetLocale("Cancel"), {}});
        dialogs.Show(std::move(content));
    }
}

void PauseScreen::ButtonLang() {
    if (UIController::Instance) UIController::Instance->ShowLanguages();
}

void PauseScreen::ButtonPolicy() { engine().Get<host::Platform>().app().OpenURL(PrivacyPolicyPopUp::PrivacyUrl); }

void PauseScreen::CloseButton() {
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(PauseScreen);
HOST_REGISTER_METHOD(PauseScreen, SetMusic);
HOST_REGISTER_METHOD(PauseScreen, SetEffects);
HOST_REGISTER_METHOD(PauseScreen, SetICloud);
HOST_REGISTER_METHOD(PauseScreen, ButtonLang);
HOST_REGISTER_METHOD(PauseScreen, ButtonPolicy);
HOST_REGISTER_METHOD(PauseScreen, OpenSavedGames);
HOST_REGISTER_METHOD(PauseScreen, CloseButton);

}  // namespace game
