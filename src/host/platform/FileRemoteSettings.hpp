#pragma once
#include "host/platform/RemoteSettings.hpp"

#include <filesystem>

namespace host {

// Remote settings from a JSON object file in the data folder, read at construction and on
// each Refresh; its values take effect at the next frame. A missing or bad file is logged and
// leaves the current values (and sends no update).
class FileRemoteSettings final : public RemoteSettings {
public:
    // Remote settings are a handful of values: a larger file is refused.
    static constexpr std::size_t kSizeLimit = 1u << 20;

    FileRemoteSettings(std::filesystem::path file, Log& log);
    void Refresh() override;

private:
    std::filesystem::path file_;
};

}  // namespace host
