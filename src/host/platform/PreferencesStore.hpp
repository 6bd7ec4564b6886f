#pragma once
#include <string>
#include <string_view>

namespace host {

// The host's own small preferences store: string values by key, kept on disk by Flush.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes the values out; false (logged) when that failed.
    virtual bool Flush() = 0;
};

}  // namespace host
