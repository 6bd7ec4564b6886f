#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {
class Image;
class Text;
}  // namespace host

namespace game {

// The settings panel: music and sound-effect switches, stored at once under "MusicOn" and
// "EffectsOn".
class PauseScreen : public host::Behaviour {
public:
    host::Image* MusicImage = nullptr;
    host::Image* EffectsImage = nullptr;
    host::Text* MusicText = nullptr;
    host::Text* EffectsText = nullptr;
    host::Color OnColor = host::Color::white();
    host::Color OffColor{0.5f, 0.5f, 0.5f, 1};
    bool MakeChanges = false;

    void Bind(host::Fields& f) override;
    void Start() override;

    void UpdateYesNo();
    void SetMusic();
    void SetEffects();
    void ButtonLang();
    void CloseButton();

private:
    void Show(host::Image* image, host::Text* text, bool on) const;
};

}  // namespace game
