#pragma once
// The game's data facade connected to an engine's platform, with a scripted key-value store
// installed there and the platform's scripted clock set to a known instant. Disconnected
// afterwards.
#include "host/core/Engine.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "persistence/GameDataController.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace test {

class ConnectedStore {
public:
    // 2026-12-22 12:00:00 UTC, one hour east of Greenwich.
    static constexpr std::int64_t kNowTicks = 639'335'376'000'000'000;
    static constexpr std::int64_t kOffsetTicks = 3600 * host::DateService::kTicksPerSecond;

    explicit ConnectedStore(host::Engine& engine)
        : platform(engine.Get<host::Platform>()),
          store(platform.Install(std::make_unique<host::ScriptedKeyValueStore>(engine.log()))),
          clock(platform.scriptedClock()) {
        clock.Set(kNowTicks);
        clock.SetOffset(kOffsetTicks);
        game::GameDataController::Connect(platform);
    }
    ~ConnectedStore() { game::GameDataController::Disconnect(); }
    ConnectedStore(const ConnectedStore&) = delete;

    int Writes(const std::string& key) const {
        return static_cast<int>(std::count(store.calls.begin(), store.calls.end(), host::ScriptedCall{"Write", key}));
    }
    int AllWrites() const {
        return static_cast<int>(std::count_if(store.calls.begin(), store.calls.end(),
                                              [](const host::ScriptedCall& c) { return c.name == "Write"; }));
    }

    host::Platform& platform;
    host::ScriptedKeyValueStore& store;
    host::ScriptedClock& clock;
};

}  // namespace test
