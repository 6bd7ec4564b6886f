/*
 * Translates a fixed term onto a label and remembers which language it last wrote. Awake must run
 * first, since Refresh and Update use the platform pointer it sets.
 */
#include "run/Localize.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Text.hpp"

namespace game {

void Localize::Bind(host::Fields& f) { f("Term", Term); }

void Localize::Awake() {
    platform_ = &engine().Get<host::Platform>();
    text_ = GetComponent<host::Text>();
    if (!text_) {
        log().Info("Localize on {}: no Text to write to", gameObject().name());
        return;
    }
    // Taken before the first Refresh overwrites the label with a translation.
    if (Term.empty()) Term = text_->text();
}

void Localize::OnEnable() { Refresh(); }

void Localize::Update() {
    // Compared each frame, so a label follows a change made anywhere, shown or not.
    if (platform_->localization().CurrentLanguage() != language_) Refresh();
}

void Localize::Refresh() {
    host::Localization& localization = platform_->localization();
    // Recorded even when there is no label or term, so Update does not call Refresh again every
    // frame.
    language_ = localization.CurrentLanguage();
    if (text_ && !Term.empty()) text_->SetText(localization.Translate(Term));
}

std::string Localize::Translate(host::Engine& engine, std::string_view term) {
    return engine.Get<host::Platform>().localization().Translate(term);
}

HOST_REGISTER_COMPONENT(Localize);

}  // namespace game
