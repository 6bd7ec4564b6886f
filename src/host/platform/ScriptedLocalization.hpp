/*
 * Serves translations from one map whose keys join language and term, so the current language
 * decides which text a term gets. A successful change of language updates that state and then
 * tells the listeners. Both recorded operations log the call before doing anything else, so
 * refused languages and missing texts are recorded too.
 */
#pragma once
#include "host/platform/Localization.hpp"
#include "host/platform/ScriptedCall.hpp"

#include <map>

namespace host {

// Localisation for tests: the five game languages, texts set by the test (a term without
// one translates to itself), and a record of "Translate" and "SetLanguage" calls.
class ScriptedLocalization final : public Localization {
public:
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the "a" of "ais" would join \xA7.
    ScriptedLocalization()
        : languages_{{"en", "English"}, {"fr", "Fran\xC3\xA7" "ais"}, {"de", "Deutsch"}, {"es", "Espa\xC3\xB1" "ol"},
                     {"fi", "Suomi"}} {}

    const std::vector<Language>& Languages() const override { return languages_; }
    const std::string& CurrentLanguage() const override { return current_; }
    bool HasLanguage(std::string_view code) const override {
        for (const Language& l : languages_)
            if (l.code == code) return true;
        return false;
    }
    bool SetLanguage(std::string_view code) override {
        calls.push_back({"SetLanguage", std::string(code)});
        if (!HasLanguage(code)) return false;
        // Choosing the current language again succeeds without a notification. On a change,
        // current_ is set first so that listeners already read the new language.
        if (code != current_) {
            current_ = std::string(code);
            NotifyListeners();
        }
        return true;
    }
    std::string Translate(std::string_view term) override {
        calls.push_back({"Translate", std::string(term)});
        auto it = texts.find(current_ + ':' + std::string(term));
        return it == texts.end() ? std::string(term) : it->second;
    }

    // The language is not checked against the list.
    void SetText(std::string_view language, std::string_view term, std::string_view text) {
        texts[std::string(language) + ':' + std::string(term)] = std::string(text);
    }

    std::vector<ScriptedCall> calls;
    std::map<std::string, std::string> texts;  // "fr:PAUSE" -> "PAUSE"

private:
    std::vector<Language> languages_;
    std::string current_ = "en";
};

}  // namespace host
