#pragma once
#include "host/platform/KeyValueStore.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class DateService;
}

namespace game {

// The typed facade over the key-value store: every value the game keeps between launches
// passes through here. Static, no instances. The program connects the device's store (and
// the date service the save record stamps its saves with) once at start-up; tests connect a
// scripted store. While nothing is connected every key reads as absent and saves are dropped.
class GameDataController {
public:
    // Put in front of every key before it reaches the store. Nothing changes it.
    static std::string AndroidInternalPath;

    static void Connect(host::KeyValueStore* store, const host::DateService* dates);
    static void Disconnect() { Connect(nullptr, nullptr); }
    static bool connected() { return store_ != nullptr; }
    // The date service connected with the store, or null.
    static const host::DateService* dates() { return dates_; }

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
    static host::KeyValueStore* store_;
    static const host::DateService* dates_;
};

template <class T>
T GameDataController::Load(std::string_view key) {
    if (!store_) return T{};
    return store_->Load<T>(FullKey(key), T{});
}

template <class T>
bool GameDataController::Save(const T& value, std::string_view key) {
    if (!store_) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        return store_->Save(FullKey(key), std::string_view(value));
    } else {
        return store_->Save(FullKey(key), value);
    }
}

}  // namespace game
