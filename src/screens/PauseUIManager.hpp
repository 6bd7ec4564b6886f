#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The buttons of the pause pop-up shown during a run: continue, restart, back to the map.
class PauseUIManager : public host::Behaviour {
public:
    static constexpr float kMapDelay = 0.25f;

    void Reset();
    void Continue();
    void Close();
    void LevelSelectionOpen();

private:
    void ClosePopup();
};

}  // namespace game
