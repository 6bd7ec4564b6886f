#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Tuning that can change after release. The values are static so every part reads them
// without a reference; they hold their built-in defaults from the loader's creation on.
class RemoteSettingLoader : public host::Behaviour {
public:
    static constexpr int DefaultContinueCounter = 2;
    // Continue offers per level attempt; 0 until the loader is created.
    static int ContinueCounter;

    void Awake() override;
    // Called when the remote-settings service reports new values.
    void HandleRemoteUpdate(int continueCounter);
};

}  // namespace game
