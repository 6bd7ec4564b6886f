/*
 * Keeps PNG pictures as files whose names are hashes of the caller's keys. The PNG check runs on
 * both sides, before a write and after a read, so a file damaged or replaced on disk counts as
 * absent.
 */
#include "host/platform/FileImageCache.hpp"

#include "host/core/Log.hpp"
#include "host/platform/AtomicFile.hpp"

#include <fmt/format.h>

#include <system_error>

namespace host {

// An empty key leaves the starting value unchanged and gives "cbf29ce484222325.png". Changing the
// hash or the format would orphan the pictures already stored.
std::string FileImageCache::FileName(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : key) {
        // Without the cast, a char above 127 would sign-extend where char is signed and alter the
        // upper hash bits.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}.png", hash);
}

bool FileImageCache::Exists(std::string_view key) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(key), ec);
}

bool FileImageCache::Load(std::string_view key, std::vector<std::uint8_t>& bytes) const {
    bytes.clear();
    std::string text;
    if (!Exists(key) || !AtomicFile::Read(PathOf(key), text)) return false;
    bytes.assign(text.begin(), text.end());
    if (IsPng(bytes)) return true;
    log_->Warning("ImageCache: {} (for \"{}\") is not a PNG; ignored", PathOf(key).string(), key);
    // Leaves the caller with no bytes whenever the result is false.
    bytes.clear();
    return false;
}

bool FileImageCache::Save(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    if (!IsPng(bytes)) {
        log_->Info("ImageCache: the picture for \"{}\" is not a PNG ({} bytes); not cached", key, bytes.size());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!AtomicFile::Write(PathOf(key), view, error)) {
        log_->Warning("ImageCache: {}", error);
        return false;
    }
    return true;
}

}  // namespace host
