#pragma once
#include "host/platform/KeyValueStore.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class DateService;
class Platform;
}  // namespace host

namespace game {

// The typed facade over the key-value store: every value the game keeps between launches
// passes through here. Static, no instances. It reaches the store (and the date service the
// save record stamps its saves with) through the platform layer of the engine it is connected
// to: the save record connects it when it is created, first thing in the game scene. Tests
// install a scripted store in that platform. While nothing is connected every key reads as
// absent and saves are dropped.
class GameDataController {
public:
    // Put in front of every key before it reaches the store. Nothing changes it.
    static std::string AndroidInternalPath;

    static void Connect(host::Platform& platform);
    static void Disconnect();
    static bool connected() { return platform_ != nullptr; }
    static bool connectedTo(const host::Platform& platform) { return platform_ == &platform; }
    // The connected platform's date service, or null.
    static const host::DateService* dates();

    static bool Exists(std::string_view key);
    // T is bool, std::int32_t, std::int64_t, float or std::string. An absent key (or one
    // stored with another type) gives T's zero value; callers test Exists first.
    template <class T>
    static T Load(std::string_view key);
    // Durable once it returns true.
    template <class T>
    static bool Save(const T& value, std::string_view key);
    static bool Delete(std::string_view key);

private:
    static std::string FullKey(std::string_view key);
    static host::KeyValueStore* store();
    static host::Platform* platform_;
};

template <class T>
T GameDataController::Load(std::string_view key) {
    host::KeyValueStore* s = store();
    return s ? s->Load<T>(FullKey(key), T{}) : T{};
}

template <class T>
bool GameDataController::Save(const T& value, std::string_view key) {
    host::KeyValueStore* s = store();
    if (!s) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        return s->Save(FullKey(key), std::string_view(value));
    } else {
        return s->Save(FullKey(key), value);
    }
}

}  // namespace game
