#pragma once
#include "host/platform/Localization.hpp"
#include "host/platform/TermTable.hpp"

#include <set>

namespace host {

class KeyValueStore;
class Log;

// Localisation from term tables. The current language is kept in the key-value store under
// "Language"; without one it comes from the system locale, else English. A term missing in
// the current language falls back to English, then to the term itself; each miss is logged
// once per language and term.
class TableLocalization final : public Localization {
public:
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kFallbackLanguage = "en";

    // systemLocale: a POSIX locale name such as "fr_FR.UTF-8" (see SystemLocale()).
    TableLocalization(TermTable table, KeyValueStore& store, std::string_view systemLocale, Log& log);

    const std::vector<Language>& Languages() const override { return languages_; }
    const std::string& CurrentLanguage() const override { return current_; }
    bool HasLanguage(std::string_view code) const override;
    bool SetLanguage(std::string_view code) override;
    std::string Translate(std::string_view term) override;

    // The process's locale from LC_ALL, else LC_MESSAGES, else LANG; empty when none is set.
    static std::string SystemLocale();
    // "fr_FR.UTF-8" -> "fr"; "C" and "POSIX" -> "".
    static std::string LanguageOfLocale(std::string_view locale);

private:
    void LogMissOnce(std::string_view term, std::string_view message);

    TermTable table_;
    KeyValueStore* store_;
    Log* log_;
    std::vector<Language> languages_;
    std::string current_;
    std::set<std::string, std::less<>> logged_;
};

}  // namespace host
