#pragma once
#include "host/platform/PreferencesStore.hpp"
#include "host/platform/ScriptedCall.hpp"

#include <map>
#include <vector>

namespace host {

// Preferences in memory for tests. Records "SetString", "DeleteKey" and "Flush" calls;
// `flushed` holds the values as of the last successful Flush (what a restart would see).
class ScriptedPreferencesStore final : public PreferencesStore {
public:
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    void SetString(std::string_view key, std::string_view value) override {
        calls.push_back({"SetString", std::string(key)});
        values.insert_or_assign(std::string(key), std::string(value));
    }
    void DeleteKey(std::string_view key) override {
        calls.push_back({"DeleteKey", std::string(key)});
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    bool Flush() override {
        calls.push_back({"Flush", ""});
        if (failFlush) return false;
        flushed = values;
        return true;
    }

    bool failFlush = false;
    std::vector<ScriptedCall> calls;
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::string, std::less<>> flushed;
};

}  // namespace host
