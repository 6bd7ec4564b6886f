#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Downloaded pictures kept between launches, by the caller's key (an address, an id).
// Only PNG bytes are kept.
class ImageCache {
public:
    virtual ~ImageCache() = default;
    virtual bool Exists(std::string_view key) const = 0;
    // The cached bytes; false when there are none.
    virtual bool Load(std::string_view key, std::vector<std::uint8_t>& bytes) const = 0;
    // False (logged) when the bytes are not a PNG or could not be written.
    virtual bool Save(std::string_view key, const std::vector<std::uint8_t>& bytes) = 0;

    static bool IsPng(const std::vector<std::uint8_t>& bytes);
};

}  // namespace host
