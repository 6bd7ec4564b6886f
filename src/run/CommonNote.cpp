#include "run/CommonNote.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/Text.hpp"

namespace game {

CommonNote* CommonNote::Instance = nullptr;

void CommonNote::Bind(host::Fields& f) {
    f("NoteText", NoteText);
    f("NoteAnim", NoteAnim);
    f("NoteClip", NoteClip);
}

void CommonNote::Awake() { Instance = this; }

void CommonNote::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CommonNote::ShowNote(std::string_view note) {
    if (NoteText) NoteText->SetText(note);
    if (NoteAnim) NoteAnim->Play(NoteClip, -1, 0);
}

HOST_REGISTER_COMPONENT(CommonNote);

}  // namespace game
