#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <vector>

namespace game {

class LanguageButton;

// A language and the flag its button shows.
struct LanguageDetails {
    std::string Locale;  // a language code: "en", "fr", ...
    std::string Flag;    // sprite name, empty for none

    void Bind(host::Fields& f) {
        f("Locale", Locale);
        f.Asset("Flag", "sprite", Flag);
    }
};

// The language chooser: one button per language of the term tables, built from a template
// button at start; a click switches the language. Opened over the start screen, it hides that
// screen while it is open, so the tap that opened it does not also start the game.
class LanguagePopUp : public host::Behaviour {
public:
    LanguageButton* LocaleButton = nullptr;  // the template button, hidden once copied
    std::vector<LanguageDetails> FlagDetails;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Chooses the language with that index in the language list.
    void ButtonChange(int locale);

    const std::vector<LanguageButton*>& buttons() const { return buttons_; }

private:
    std::string FlagFor(const std::string& code) const;

    std::vector<LanguageButton*> buttons_;
    host::Ref<host::GameObject> hiddenStartScreen_;
};

}  // namespace game
