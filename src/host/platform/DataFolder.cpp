/*
 * Picks the data folder from the given path, then the environment, and creates it on request.
 */
#include "host/platform/DataFolder.hpp"

#include "host/core/Log.hpp"

#include <cstdlib>
#include <system_error>

namespace host {

// Takes the variables as arguments, so the choice depends on its inputs alone. A relative
// xdgDataHome such as "data" falls through to home.
std::filesystem::path DataFolder::Resolve(std::string_view overridePath, const char* xdgDataHome, const char* home) {
    if (!overridePath.empty()) return std::filesystem::path(overridePath);
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "skyrush";
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "skyrush";
    return "skyrush-data";
}

std::filesystem::path DataFolder::FromEnvironment(std::string_view overridePath) {
    return Resolve(overridePath, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataFolder::Ensure(const std::filesystem::path& folder, Log& log) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // The second look confirms that a folder is really there; when no error code explains its
    // absence, the log says "not a folder".
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        log.Warning("Data folder: cannot create {}: {}", folder.string(), ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace host
