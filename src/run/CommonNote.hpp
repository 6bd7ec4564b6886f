#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace host {
class Animator;
class RectTransform;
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
    // A warning the player has to be able to read (such as progress not being saved): shrunk
    // to fit the banner and shown kWarningSlowdown times as long as a note.
    void ShowWarning(std::string_view warning);

    static constexpr float kWarningSlowdown = 5;
    static constexpr int kWarningMinSize = 24;
    // Warnings sit high on the screen, below the top buttons and above the start screen's title.
    static constexpr float kWarningAnchorY = 0.85f;

private:
    void PlaceBanner(float anchorY);

    float noteAnchorY_ = -1;  // the banner's own height on the screen; -1 without a rectangle
    // The note's own look, put back for the next note after a warning.
    bool noteBestFit_ = false;
    int noteMinSize_ = 10;
    int noteMaxSize_ = 40;
    float noteSpeed_ = 1;
};

}  // namespace game
