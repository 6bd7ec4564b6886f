/*
 * Builds a list of language buttons by copying a template, and switches the language when one is
 * clicked. Start makes the copies in the order of the language list and gives each click its
 * index. ButtonChange uses that index both for the language and for the position in buttons_, so
 * the two orders must stay the same.
 */
#include "run/LanguagePopUp.hpp"

#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "run/LanguageButton.hpp"
#include "run/UIController.hpp"
#include "screens/PauseScreen.hpp"

namespace game {

void LanguagePopUp::Bind(host::Fields& f) {
    f("LocaleButton", LocaleButton);
    f("FlagDetails", FlagDetails);
}

void LanguagePopUp::Awake() {
    UIController* ui = UIController::Instance;
    if (ui && ui->StartScreen && ui->StartScreen->activeInHierarchy()) {
        ui->StartScreen->SetActive(false);
        // Remembered only when it was hidden here, so OnDestroy does not bring up a start screen
        // that was already off.
        hiddenStartScreen_ = ui->StartScreen;
    }
}

void LanguagePopUp::OnDestroy() {
    if (host::GameObject* start = hiddenStartScreen_.get()) start->SetActive(true);
}

// The first entry with the code wins. No match gives an empty name, which makes the button hide
// its flag image.
std::string LanguagePopUp::FlagFor(const std::string& code) const {
    for (const LanguageDetails& details : FlagDetails)
        if (details.Locale == code) return details.Flag;
    return {};
}

void LanguagePopUp::Start() {
    if (!LocaleButton) {
        log().Info("LanguagePopUp on {}: no LocaleButton to copy", gameObject().name());
        return;
    }
    host::Localization& localization = engine().Get<host::Platform>().localization();
    const std::vector<host::Localization::Language>& languages = localization.Languages();
    host::GameObject& templateButton = LocaleButton->gameObject();
    host::Transform* parent = templateButton.transform().parent();
    // While the parent is off, the copies are not active in the hierarchy; they appear together
    // once all are filled in.
    if (parent) parent->gameObject().SetActive(false);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        host::GameObject& copy = host::Spawn(templateButton, parent);
        copy.SetActive(true);
        auto* button = copy.GetComponent<LanguageButton>();
        if (!button) continue;
        const int index = static_cast<int>(i);
        // The listener captures this, so the pop-up has to exist for as long as the copies can be
        // clicked.
        if (host::Button* click = button->button()) click->AddListener([this, index] { ButtonChange(index); });
        button->SetTextAndSelection(languages[i].name, FlagFor(languages[i].code),
                                    localization.CurrentLanguage() == languages[i].code);
        buttons_.push_back(button);
    }
    templateButton.SetActive(false);
    if (parent) parent->gameObject().SetActive(true);
}

void LanguagePopUp::ButtonChange(int locale) {
    host::Localization& localization = engine().Get<host::Platform>().localization();
    const std::vector<host::Localization::Language>& languages = localization.Languages();
    // An index outside the list changes nothing, neither the language nor the marks.
    if (locale < 0 || locale >= static_cast<int>(languages.size())) return;
    const std::string& code = languages[static_cast<std::size_t>(locale)].code;
    if (localization.HasLanguage(code)) localization.SetLanguage(code);
    // With locale 2, buttons_[2] is marked and the others are cleared.
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetSelected(static_cast<int>(i) == locale);
    // Comes after SetLanguage, so the screen updates with the new language already set.
    if (PauseScreen* settings = engine().FindObjectOfType<PauseScreen>(true)) settings->UpdateYesNo();
}

HOST_REGISTER_COMPONENT(LanguagePopUp);
HOST_REGISTER_METHOD(LanguagePopUp, ButtonChange);

}  // namespace game
