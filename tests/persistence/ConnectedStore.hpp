#pragma once
// A scripted key-value store and a standing clock, connected to the game's data facade for
// the lifetime of a test and disconnected afterwards.
#include "host/core/Log.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/ScriptedClock.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "persistence/GameDataController.hpp"

#include <algorithm>
#include <string>

namespace test {

class ConnectedStore {
public:
    // 2026-12-22 12:00:00 UTC, one hour east of Greenwich.
    static constexpr std::int64_t kNowTicks = 639'335'376'000'000'000;
    static constexpr std::int64_t kOffsetTicks = 3600 * host::DateService::kTicksPerSecond;

    explicit ConnectedStore(host::Log& log) : store(log), clock(kNowTicks, kOffsetTicks), dates(clock) {
        game::GameDataController::Connect(&store, &dates);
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

    host::ScriptedKeyValueStore store;
    host::ScriptedClock clock;
    host::DateService dates;
};

}  // namespace test
