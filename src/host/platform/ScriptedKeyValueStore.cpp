/*
 * Runs each operation against an in-memory map after first recording the call, so failed attempts
 * are in the record as well. The three changing operations then ask one shared check whether to
 * fail, before they touch the map. Exists and Read skip that check and keep working while writes
 * fail.
 */
#include "host/platform/ScriptedKeyValueStore.hpp"

#include "host/core/Log.hpp"

namespace host {

bool ScriptedKeyValueStore::Failing(std::string_view what, std::string_view key) {
    if (failWrites) log().Warning("KeyValueStore: {} \"{}\" failed: injected failure", what, key);
    return failWrites;
}

bool ScriptedKeyValueStore::Exists(std::string_view key) {
    calls.push_back({"Exists", std::string(key)});
    return values.find(key) != values.end();
}

std::optional<KeyValueStore::Value> ScriptedKeyValueStore::Read(std::string_view key) {
    calls.push_back({"Read", std::string(key)});
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool ScriptedKeyValueStore::Write(std::string_view key, const Value& value) {
    calls.push_back({"Write", std::string(key)});
    if (Failing("saving", key)) return false;
    values.insert_or_assign(std::string(key), value);
    return true;
}

bool ScriptedKeyValueStore::Delete(std::string_view key) {
    calls.push_back({"Delete", std::string(key)});
    if (Failing("deleting", key)) return false;
    // Deleting an absent key still succeeds. The string_view lookup finds the entry without
    // building a string, and the iterator then erases it.
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    return true;
}

bool ScriptedKeyValueStore::DeleteAll() {
    calls.push_back({"DeleteAll", ""});
    if (Failing("deleting all keys", "")) return false;
    values.clear();
    return true;
}

}  // namespace host
