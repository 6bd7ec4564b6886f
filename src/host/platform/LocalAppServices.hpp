#pragma once
#include "host/platform/AppServices.hpp"

namespace host {

class Log;

// The desktop's application services. OpenURL starts the launcher program (xdg-open) with
// the address as its one argument: fork and exec, no shell, detached from the game.
class LocalAppServices final : public AppServices {
public:
    LocalAppServices(std::filesystem::path dataFolder, std::string version, Log& log,
                     std::string launcher = "xdg-open");

    bool OpenURL(std::string_view address) override;
    std::string platformName() const override { return "Linux"; }
    std::string versionText() const override { return version_; }
    const std::filesystem::path& dataFolder() const override { return dataFolder_; }

private:
    std::filesystem::path dataFolder_;
    std::string version_;
    Log* log_;
    std::string launcher_;
};

}  // namespace host
