#pragma once
#include "host/platform/ImageCache.hpp"

#include <filesystem>

namespace host {

class Log;

// Pictures as files in one folder. The cache names each file itself, from a hash of the key
// ("3f1c...e2.png"), so no text of the caller ever reaches a path.
class FileImageCache final : public ImageCache {
public:
    FileImageCache(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(&log) {}

    bool Exists(std::string_view key) const override;
    bool Load(std::string_view key, std::vector<std::uint8_t>& bytes) const override;
    bool Save(std::string_view key, const std::vector<std::uint8_t>& bytes) override;

    // 16 hex digits of the key's 64-bit FNV-1a hash, then ".png".
    static std::string FileName(std::string_view key);
    std::filesystem::path PathOf(std::string_view key) const { return folder_ / FileName(key); }

private:
    std::filesystem::path folder_;
    Log* log_;
};

}  // namespace host
