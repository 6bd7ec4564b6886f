#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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
    using Listener = std::function<void()>;

    virtual ~Localization() = default;
    virtual const std::vector<Language>& Languages() const = 0;
    virtual const std::string& CurrentLanguage() const = 0;
    virtual bool HasLanguage(std::string_view code) const = 0;
    // Switches and tells the listeners; false (nothing changes) for a language not in the list.
    virtual bool SetLanguage(std::string_view code) = 0;
    virtual std::string Translate(std::string_view term) = 0;

    // Returns an id for RemoveListener. Listeners may add or remove listeners while notified.
    int AddListener(Listener listener);
    void RemoveListener(int id);

protected:
    void NotifyListeners();

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace host
