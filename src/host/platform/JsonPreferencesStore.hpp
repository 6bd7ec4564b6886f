#pragma once
#include "host/platform/DurableWrite.hpp"
#include "host/platform/PreferencesStore.hpp"

#include <filesystem>
#include <map>

namespace host {

class Clock;
class Log;

// Preferences in one small JSON object file ({"PresentTimer": "..."}), read at construction
// and written atomically by Flush. A file that is not such an object is moved aside (see
// CorruptFile) and the store starts empty. A file that cannot be read at all (a folder in its
// place, no permission, too large) is left as it is: the store starts empty and never
// writes over it.
class JsonPreferencesStore final : public PreferencesStore {
public:
    static constexpr std::size_t kSizeLimit = 1u << 20;

    // `afterWrite`, when given, hears of the file after each completed flush and of a file
    // moved aside.
    JsonPreferencesStore(std::filesystem::path file, const Clock& clock, Log& log, DurableWrite afterWrite = {});

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;

private:
    void Load(const Clock& clock);

    std::filesystem::path file_;
    Log* log_;
    DurableWrite afterWrite_;
    std::map<std::string, std::string, std::less<>> values_;
    bool dirty_ = false;
    bool keepOffFile_ = false;  // the file could not be read: never replace it
};

}  // namespace host
