#include "services/RemoteSettingLoader.hpp"

#include "host/core/Registry.hpp"

namespace game {

int RemoteSettingLoader::ContinueCounter = 0;

void RemoteSettingLoader::Awake() { ContinueCounter = DefaultContinueCounter; }

void RemoteSettingLoader::HandleRemoteUpdate(int continueCounter) { ContinueCounter = continueCounter; }

HOST_REGISTER_COMPONENT(RemoteSettingLoader);

}  // namespace game
