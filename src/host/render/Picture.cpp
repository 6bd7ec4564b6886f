/*
 * Turns PNG bytes held in memory into an RGBA Picture with stb_image. Checks run from cheap to
 * costly: signature and length, then the header's dimensions, then the full decode. Each failure
 * fills error and returns null.
 */
#include "host/render/Picture.hpp"

#include "host/platform/ImageCache.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <climits>
#include <cstring>

namespace host {

std::shared_ptr<const Picture> Picture::DecodePng(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger buffer must be refused before the cast
    // below.
    if (!ImageCache::IsPng(bytes) || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a PNG picture";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reading only the header lets an oversized picture be refused before memory for its pixels is
    // allocated.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = fmt::format("damaged PNG picture ({})", stbi_failure_reason());
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = fmt::format("picture of {}x{} pixels is larger than {} on a side", width, height, kMaxSide);
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file stores; channels still receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        error = fmt::format("damaged PNG picture ({})", stbi_failure_reason());
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace host
