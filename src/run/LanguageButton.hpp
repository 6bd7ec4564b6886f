#pragma once
#include "host/core/Behaviour.hpp"

#include <string_view>

namespace host {
class Button;
class Image;
class Text;
}  // namespace host

namespace game {

// One language in the language chooser: its name, its flag and a mark when it is the
// current one. The current language's button cannot be clicked.
class LanguageButton : public host::Behaviour {
public:
    host::Text* LocaleText = nullptr;
    host::GameObject* SelectedObject = nullptr;
    host::Image* LangImage = nullptr;

    void Bind(host::Fields& f) override;

    // sprite: the flag's sprite name, empty for none (the image is hidden).
    void SetTextAndSelection(std::string_view text, std::string_view sprite, bool isSelected);
    void SetSelected(bool isSelected);

    host::Button* button() const { return GetComponent<host::Button>(); }
};

}  // namespace game
