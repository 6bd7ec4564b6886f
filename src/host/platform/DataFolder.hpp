#pragma once
#include <filesystem>
#include <string_view>

namespace host {

class Log;

// Where the game keeps its files: the given folder when there is one (--data-dir), else
// $XDG_DATA_HOME/skyrush (an absolute XDG_DATA_HOME only), else ~/.local/share/skyrush.
class DataFolder {
public:
    // xdgDataHome and home may be null (unset); without a home, "skyrush-data" in the
    // current folder.
    static std::filesystem::path Resolve(std::string_view overridePath, const char* xdgDataHome, const char* home);
    static std::filesystem::path FromEnvironment(std::string_view overridePath = {});
    // Creates the folder and its parents when missing; false (logged) when that fails.
    static bool Ensure(const std::filesystem::path& folder, Log& log);
};

}  // namespace host
