#pragma once
#include "host/platform/ListenerList.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The languages the game can show, the current one, and translation of terms. Listeners
// hear about a language change so visible texts can refresh.
class Localization {
public:
    struct Language {
        std::string code;  // "en", "fr", ...
        std::string name;  // in the language itself: "Français"
    };

    virtual ~Localization() = default;
    virtual const std::vector<Language>& Languages() const = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    virtual bool HasLanguage(std::string_view code) const = 0;
    // Switches and tells the listeners; false (nothing changes) for a language not in the list.
    virtual bool SetLanguage(std::string_view code) = 0;
    virtual std::string Translate(std::string_view term) = 0;

    // Told after each language change. Returns an id for RemoveListener.
    int AddListener(ListenerList::Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }

protected:
    void NotifyListeners() { listeners_.Notify(); }

private:
    ListenerList listeners_;
};

}  // namespace host
