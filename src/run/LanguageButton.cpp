/*
 * Shows one language's name, flag and selection mark, as told by its caller; it keeps no state of
 * its own.
 */
#include "run/LanguageButton.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Text.hpp"

namespace game {

void LanguageButton::Bind(host::Fields& f) {
    f("LocaleText", LocaleText);
    f("SelectedObject", SelectedObject);
    f("LangImage", LangImage);
}

void LanguageButton::SetSelected(bool isSelected) {
    if (SelectedObject) SelectedObject->SetActive(isSelected);
    // Follows the mark in both directions, so a button becomes clickable again once another
    // language is chosen.
    if (host::Button* b = button()) b->Interactable = !isSelected;
}

void LanguageButton::SetTextAndSelection(std::string_view text, std::string_view sprite, bool isSelected) {
    SetSelected(isSelected);
    if (LocaleText) LocaleText->SetText(text);
    if (!LangImage) return;
    if (sprite.empty()) {
        LangImage->gameObject().SetActive(false);
        return;
    }
    // An earlier call with an empty sprite may have hidden the image.
    LangImage->gameObject().SetActive(true);
    LangImage->Sprite = std::string(sprite);
}

HOST_REGISTER_COMPONENT(LanguageButton);

}  // namespace game
