#pragma once
#include "host/core/Log.hpp"
#include "host/platform/AppServices.hpp"

#include <vector>

namespace host {

// Application services for tests: records every OpenURL address (refused ones too, with the
// same filter and log line as the desktop) and opens nothing.
class ScriptedAppServices final : public AppServices {
public:
    explicit ScriptedAppServices(Log& log) : log_(&log) {}

    bool OpenURL(std::string_view address) override {
        openedAddresses.emplace_back(address);
        if (IsWebAddress(address)) return true;
        log_->Warning("OpenURL: refused \"{}\": only http and https addresses are opened", address);
        return false;
    }
    std::string platformName() const override { return platform; }
    std::string versionText() const override { return version; }
    const std::filesystem::path& dataFolder() const override { return folder; }

    std::vector<std::string> openedAddresses;
    std::string platform = "Linux";
    std::string version = "1.0";
    std::filesystem::path folder;

private:
    Log* log_;
};

}  // namespace host
