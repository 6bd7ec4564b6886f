/*
 * Plays one-line announcements on a single banner. Awake records the text fit, animation speed and
 * anchor height the banner starts with, and ShowNote puts them back before each note. ShowWarning
 * is a note with some of these overridden afterwards.
 */
#include "run/CommonNote.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"

namespace game {

CommonNote* CommonNote::Instance = nullptr;

void CommonNote::Bind(host::Fields& f) {
    f("NoteText", NoteText);
    f("NoteAnim", NoteAnim);
    f("NoteClip", NoteClip);
}

void CommonNote::Awake() {
    Instance = this;
    if (NoteText) {
        noteBestFit_ = NoteText->BestFit;
        noteMinSize_ = NoteText->MinSize;
        noteMaxSize_ = NoteText->MaxSize;
    }
    if (NoteAnim) noteSpeed_ = NoteAnim->Speed;
    if (auto* rect = GetComponent<host::RectTransform>()) noteAnchorY_ = rect->anchorMin().y;
}

void CommonNote::PlaceBanner(float anchorY) {
    auto* rect = GetComponent<host::RectTransform>();
    // A negative height means Awake found no rectangle to record, so the banner is not moved.
    if (!rect || noteAnchorY_ < 0) return;
    rect->SetAnchorMin({rect->anchorMin().x, anchorY});
    rect->SetAnchorMax({rect->anchorMax().x, anchorY});
}

void CommonNote::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CommonNote::ShowNote(std::string_view note) {
    if (NoteText) {
        NoteText->BestFit = noteBestFit_;
        NoteText->MinSize = noteMinSize_;
        NoteText->MaxSize = noteMaxSize_;
        NoteText->SetText(note);
    }
    if (NoteAnim) {
        NoteAnim->Speed = noteSpeed_;
        NoteAnim->Play(NoteClip, -1, 0);
    }
    PlaceBanner(noteAnchorY_);
}

void CommonNote::ShowWarning(std::string_view warning) {
    // Has to come first: ShowNote restores the normal look and would undo the settings below.
    ShowNote(warning);
    if (NoteText) {
        NoteText->BestFit = true;
        NoteText->MinSize = kWarningMinSize;
        // The largest fitted size is the text's own font size, so a short warning is not enlarged.
        NoteText->MaxSize = NoteText->FontSize;
    }
    // Dividing the speed stretches the time: 1 / 5 = 0.2, so a one-second clip takes five seconds.
    if (NoteAnim) NoteAnim->Speed = noteSpeed_ / kWarningSlowdown;
    PlaceBanner(kWarningAnchorY);
}

HOST_REGISTER_COMPONENT(CommonNote);

}  // namespace game
