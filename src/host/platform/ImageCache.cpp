/*
 * Recognises a PNG by its first eight bytes.
 */
#include "host/platform/ImageCache.hpp"

#include <algorithm>

namespace host {

bool ImageCache::IsPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The strict size test refuses a bare signature and keeps the comparison within bounds.
    return bytes.size() > sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

}  // namespace host
