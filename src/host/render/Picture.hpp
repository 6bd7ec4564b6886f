#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A decoded picture: rows of 8-bit RGBA pixels, top row first. Interface images show one
// through RawImage::Picture.
struct Picture {
    static constexpr int kMaxSide = 4096;  // larger pictures are refused when decoded

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // Decodes PNG bytes. On failure returns null and says why in error (not a PNG, damaged
    // or cut short, larger than kMaxSide on a side).
    static std::shared_ptr<const Picture> DecodePng(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace host
