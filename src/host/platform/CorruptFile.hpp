#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

namespace host {

class Clock;

// Keeps a damaged data file for inspection instead of deleting it: "<file>" becomes
// "<file>.corrupt-YYYYMMDD-HHMMSS" in local time ("-1", "-2", ... added when that name is
// taken). Companion files ("<file>-wal") move along as "<aside>-wal".
class CorruptFile {
public:
    // The new path, or an empty path with the reason in error.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, const Clock& clock, std::string& error,
                                           std::initializer_list<const char*> companionSuffixes = {});
};

}  // namespace host
