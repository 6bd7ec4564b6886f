/*
 * Sets the target frame rate when the object wakes, and logs a note when the platform name is one
 * of the two mobile ones.
 */
#include "run/DeviceSettings.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"

namespace game {

DeviceSettings* DeviceSettings::Instance = nullptr;

bool DeviceSettings::IsMobile(std::string_view platformName) {
    return platformName == "Android" || platformName == "iOS";
}

void DeviceSettings::Awake() {
    Instance = this;
    host::AppServices& app = engine().Get<host::Platform>().app();
    app.SetTargetFrameRate(kTargetFrameRate);
    if (IsMobile(app.platformName()))
        log().Info("DeviceSettings: {} has no anti-aliasing or immersive-mode switch in this host",
                   app.platformName());
}

void DeviceSettings::OnDestroy() {
    // Another instance may have taken the pointer since, and it must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

HOST_REGISTER_COMPONENT(DeviceSettings);

}  // namespace game
