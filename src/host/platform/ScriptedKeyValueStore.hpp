#pragma once
#include "host/platform/KeyValueStore.hpp"
#include "host/platform/ScriptedCall.hpp"

#include <functional>
#include <map>
#include <vector>

namespace host {

// An in-memory key-value store for tests: records every call ("Exists", "Read", "Write",
// "Delete", "DeleteAll" with the key) and can be told to fail its writes.
class ScriptedKeyValueStore final : public KeyValueStore {
public:
    explicit ScriptedKeyValueStore(Log& log) : KeyValueStore(log) {}

    bool Exists(std::string_view key) override;
    std::optional<Value> Read(std::string_view key) override;
    bool Write(std::string_view key, const Value& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;

    // While set, Write, Delete and DeleteAll change nothing, log and return false.
    bool failWrites = false;
    // Reports a problem as the real store does when it cannot use its file.
    void InjectProblem(std::string message) { ReportProblem(std::move(message)); }
    std::vector<ScriptedCall> calls;
    std::map<std::string, Value, std::less<>> values;

private:
    bool Failing(std::string_view what, std::string_view key);
};

}  // namespace host
