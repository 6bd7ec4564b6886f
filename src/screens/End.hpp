#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

// The end panel over the map, with the hangar and upgrade buttons: it opens and closes with
// its animator and saves the record on its first showing after a passed try.
class End : public host::Behaviour {
public:
    bool FailedScreen = false;

    void Awake() override;
    void OnEnable() override;

    // Builds the plane list and the upgrade buttons (once, when the start screen is left).
    void SetupEndAndHangars();
    void SetupButtons(bool animate);
    // Plays "Close" and hides the panel.
    void Close();

    int buttonSetups() const { return buttonSetups_; }

private:
    host::Animator* animator_ = nullptr;
    bool savedOnce_ = false;
    int buttonSetups_ = 0;
};

}  // namespace game
