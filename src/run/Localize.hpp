#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace host {
class Engine;
class Platform;
class Text;
}  // namespace host

namespace game {

// Shows a term of the term tables in the current language on the label of its object, and
// follows every language change. Without a Term, the label's own text at creation is the term.
class Localize : public host::Behaviour {
public:
    std::string Term;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Writes the term's text for the current language now.
    void Refresh();

    // A term in the current language, for labels that code fills.
    static std::string Translate(host::Engine& engine, std::string_view term);

private:
    host::Platform* platform_ = nullptr;  // lives as long as the engine
    host::Text* text_ = nullptr;
    std::string language_;  // the language the label shows
};

}  // namespace game
