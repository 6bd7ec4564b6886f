#pragma once
#include "host/core/Behaviour.hpp"

#include <string_view>

namespace game {

// Display settings made once at launch: 60 frames a second. The phone builds also switch
// anti-aliasing off and the display to immersive full screen; the desktop host has neither
// setting, so those steps only apply where the platform reports a phone.
class DeviceSettings : public host::Behaviour {
public:
    static DeviceSettings* Instance;
    static constexpr int kTargetFrameRate = 60;

    void Awake() override;
    void OnDestroy() override;

    static bool IsMobile(std::string_view platformName);
};

}  // namespace game
