/*
 * Keeps one static tuning value current: Awake sets the built-in default and subscribes to remote
 * updates, each update reads the value again, and OnDestroy ends the subscription.
 */
#include "services/RemoteSettingLoader.hpp"

#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"

namespace game {

int RemoteSettingLoader::ContinueCounter = 0;

void RemoteSettingLoader::Awake() {
    ContinueCounter = DefaultContinueCounter;
    listener_ = engine().Get<host::Platform>().remoteSettings().AddUpdateListener([this] { HandleRemoteUpdate(); });
}

void RemoteSettingLoader::OnDestroy() {
    // The listener captured a bare this, so it must not outlive the object.
    engine().Get<host::Platform>().remoteSettings().RemoveUpdateListener(listener_);
}

void RemoteSettingLoader::HandleRemoteUpdate() {
    ContinueCounter = engine().Get<host::Platform>().remoteSettings().GetInt("ContinueCounter", DefaultContinueCounter);
}

HOST_REGISTER_COMPONENT(RemoteSettingLoader);

}  // namespace game
