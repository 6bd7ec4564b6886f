#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <string>
#include <string_view>

namespace host {
class Image;
class Text;
}  // namespace host

namespace game {

// The settings panel: music and sound-effect switches (stored at once under "MusicOn" and
// "EffectsOn"), the cloud-save switch with its dialogs (stored under "ICloudOn"), the
// language and privacy-policy buttons and the version line. A fresh copy each time it
// opens, so it always shows the stored state. The cloud row (the parent of ICloudTick)
// starts hidden; the connect button shows it while the player is signed in.
class PauseScreen : public host::Behaviour {
public:
    static constexpr const char* version = "dg";

    host::Image* MusicImage = nullptr;
    host::Image* EffectsImage = nullptr;
    host::Text* MusicText = nullptr;
    host::Text* EffectsText = nullptr;
    host::GameObject* ICloudTick = nullptr;
    host::Text* ICloudText = nullptr;
    host::Text* CloudHeaderText = nullptr;
    host::Text* VersionText = nullptr;
    host::Color OnColor = host::Color::white();
    host::Color OffColor{0.5f, 0.5f, 0.5f, 1};
    bool MakeChanges = false;  // the switches react only once the panel is filled

    void Bind(host::Fields& f) override;
    void Start() override;

    void UpdateYesNo();
    void SetMusic();
    void SetEffects();
    void SetICloud();
    void ButtonLang();
    void ButtonPolicy();
    void OpenSavedGames() {}
    void CloseButton();
    std::string GetLocale(std::string_view term);

private:
    void Show(host::Image* image, host::Text* text, bool on);
    void ShowCloud(bool on);
};

}  // namespace game
