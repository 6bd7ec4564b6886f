#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

// The one-line announcement the whole game uses ("CONTINUED!", level beaten, combos, gun
// names). A new note replaces the shown one and restarts the announcement.
class CommonNote : public host::Behaviour {
public:
    static CommonNote* Instance;

    host::Text* NoteText = nullptr;
    host::Animator* NoteAnim = nullptr;
    std::string NoteClip = "NoteShow";  // the animator state that plays the announcement

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowNote(std::string_view note);
};

}  // namespace game
