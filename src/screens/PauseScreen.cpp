#include "screens/PauseScreen.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "persistence/GameDataController.hpp"
#include "run/UIController.hpp"

namespace game {

namespace {
bool StoredOn(const char* key) { return !GameDataController::Exists(key) || GameDataController::Load<bool>(key); }
}  // namespace

void PauseScreen::Bind(host::Fields& f) {
    f("MusicImage", MusicImage);
    f("EffectsImage", EffectsImage);
    f("MusicText", MusicText);
    f("EffectsText", EffectsText);
    f("OnColor", OnColor);
    f("OffColor", OffColor);
}

void PauseScreen::Start() { UpdateYesNo(); }

void PauseScreen::Show(host::Image* image, host::Text* text, bool on) const {
    if (image) image->color = on ? OnColor : OffColor;
    if (text) text->SetText(on ? "YES" : "NO");
}

void PauseScreen::UpdateYesNo() {
    MakeChanges = false;
    Show(EffectsImage, EffectsText, StoredOn("EffectsOn"));
    Show(MusicImage, MusicText, StoredOn("MusicOn"));
    MakeChanges = true;
}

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

void PauseScreen::ButtonLang() {
    if (UIController::Instance) UIController::Instance->ShowLanguages();
}

void PauseScreen::CloseButton() {
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(PauseScreen);
HOST_REGISTER_METHOD(PauseScreen, SetMusic);
HOST_REGISTER_METHOD(PauseScreen, SetEffects);
HOST_REGISTER_METHOD(PauseScreen, ButtonLang);
HOST_REGISTER_METHOD(PauseScreen, CloseButton);

}  // namespace game
