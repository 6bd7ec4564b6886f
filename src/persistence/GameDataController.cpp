/*
 * Turns each request into a store call on the connected platform, looked up afresh every time, so
 * nothing is cached and a Disconnect takes effect with the next call.
 */
#include "persistence/GameDataController.hpp"

#include "host/platform/Platform.hpp"

namespace game {

std::string GameDataController::AndroidInternalPath;
host::Platform* GameDataController::platform_ = nullptr;

// Keeps only the address, so the platform must outlive the connection; a second call replaces the
// first.
void GameDataController::Connect(host::Platform& platform) { platform_ = &platform; }

void GameDataController::Disconnect() { platform_ = nullptr; }

host::KeyValueStore* GameDataController::store() { return platform_ ? &platform_->store() : nullptr; }

const host::DateService* GameDataController::dates() { return platform_ ? &platform_->dates() : nullptr; }

std::string GameDataController::FullKey(std::string_view key) {
    std::string full = AndroidInternalPath;
    full += key;
    return full;
}

bool GameDataController::Exists(std::string_view key) {
    host::KeyValueStore* s = store();
    return s && s->Exists(FullKey(key));
}

// With nothing connected the result is false and no key is built.
bool GameDataController::Delete(std::string_view key) {
    host::KeyValueStore* s = store();
    return s && s->Delete(FullKey(key));
}

}  // namespace game
