#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Tuning that can change after release, from the remote-settings service. The values are
// static so every part reads them without a reference; they hold their built-in defaults
// from the loader's creation on and follow every update the service reports.
class RemoteSettingLoader : public host::Behaviour {
public:
    static constexpr int DefaultContinueCounter = 2;
    // Continue offers per level attempt; 0 until the loader is created.
    static int ContinueCounter;

    void Awake() override;
    void OnDestroy() override;
    void HandleRemoteUpdate();

private:
    int listener_ = 0;
};

}  // namespace game
