/*
 * Renames a damaged file and its companions to a free, time-stamped name, the main file first.
 */
#include "host/platform/CorruptFile.hpp"

#include "host/platform/Clock.hpp"
#include "host/platform/DateService.hpp"

#include <fmt/format.h>

#include <system_error>

namespace host {

std::filesystem::path CorruptFile::MoveAside(const std::filesystem::path& file, const Clock& clock,
                                             std::string& error, std::initializer_list<const char*> companionSuffixes) {
    std::int64_t utc = clock.UtcNowTicks();
    DateTime local = DateService::FromTicks(utc + clock.UtcOffsetTicks(utc));
    std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), local.year,
                                   local.month, local.day, local.hour, local.minute, local.second);
    std::error_code ec;
    // A name counts as taken when it or one of its companion names exists, because rename would
    // silently replace a file already there.
    auto taken = [&](const std::string& candidate) {
        if (std::filesystem::exists(candidate, ec)) return true;
        for (const char* suffix : companionSuffixes)
            if (std::filesystem::exists(candidate + suffix, ec)) return true;
        return false;
    };
    std::string aside = base;
    for (int n = 1; taken(aside); ++n) aside = fmt::format("{}-{}", base, n);

    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The suffix is appended to the full file name, so "save.db" with "-wal" gives "save.db-wal".
    // A missing companion is skipped, and one that cannot be moved leaves the result unchanged,
    // since the main file has already moved.
    for (const char* suffix : companionSuffixes) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside + suffix, ec);
    }
    return aside;
}

}  // namespace host
