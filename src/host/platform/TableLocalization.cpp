/*
 * Chooses a language at construction and then serves texts from a term table, falling back step by
 * step when one is missing. SetLanguage is the only later change of language; it updates current_
 * and saves it before telling the listeners, so they already see the new one. The store and the
 * log are held by pointer and must outlive this object.
 */
#include "host/platform/TableLocalization.hpp"

#include "host/core/Log.hpp"
#include "host/platform/KeyValueStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host {

TableLocalization::TableLocalization(TermTable table, KeyValueStore& store, std::string_view systemLocale, Log& log)
    : table_(std::move(table)),
      store_(&store),
      log_(&log),
      languages_{{"en", "English"},
                 {"fr", "Fran\xC3\xA7" "ais"},
                 {"de", "Deutsch"},
                 {"es", "Espa\xC3\xB1" "ol"},
                 {"fi", "Suomi"}},
      current_(kFallbackLanguage) {
    std::string stored = store_->Load<std::string>(kLanguageKey, "");
    std::string system = LanguageOfLocale(systemLocale);
    if (HasLanguage(stored)) {
        current_ = stored;
    } else {
        // The unknown code stays in the store; it is replaced only when SetLanguage switches to
        // another language.
        if (!stored.empty()) log_->Info("Localization: stored language \"{}\" is not available", stored);
        if (HasLanguage(system)) current_ = system;
    }
}

bool TableLocalization::HasLanguage(std::string_view code) const {
    return std::any_of(languages_.begin(), languages_.end(), [code](const Language& l) { return l.code == code; });
}

bool TableLocalization::SetLanguage(std::string_view code) {
    if (!HasLanguage(code)) {
        log_->Info("Localization: no language \"{}\"; staying with \"{}\"", code, current_);
        return false;
    }
    // Choosing the current language succeeds without a save or a notification.
    if (code == current_) return true;
    current_ = std::string(code);
    store_->Save(kLanguageKey, std::string_view(current_));
    NotifyListeners();
    return true;
}

std::string TableLocalization::Translate(std::string_view term) {
    if (const std::string* text = table_.Find(term, current_)) return *text;
    if (!table_.HasTerm(term)) {
        LogMissOnce(term, fmt::format("Localization: unknown term \"{}\"", term));
        return std::string(term);
    }
    // Also reached when the current language is English and its cell is empty; this second lookup
    // then misses too and the term itself is returned.
    const std::string* english = table_.Find(term, kFallbackLanguage);
    LogMissOnce(term, fmt::format("Localization: no \"{}\" text for \"{}\"; using {}", current_, term,
                                  english ? "the English one" : "the term itself"));
    return english ? *english : std::string(term);
}

void TableLocalization::LogMissOnce(std::string_view term, std::string_view message) {
    std::string id = current_ + '\n' + std::string(term);
    // The insert reports true only for an id not seen before, which limits the logging.
    if (logged_.insert(std::move(id)).second) log_->Write(message);
}

std::string TableLocalization::SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string TableLocalization::LanguageOfLocale(std::string_view locale) {
    // Without a separator the result is npos and substr takes the whole name, so "de" stays "de".
    std::size_t end = locale.find_first_of("_.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "c" || code == "posix") return {};
    return code;
}

}  // namespace host
