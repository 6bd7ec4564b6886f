/*
 * Builds an in-memory PNG for tests that need real image bytes, and turns strings into byte
 * vectors.
 */
#pragma once
// PNG bytes of a small solid picture, made with the stb writer.
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string TestPng(int width = 8, int height = 4, std::uint32_t rgba = 0xff3366ff) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red is in the top byte: 0xff3366ff gives ff, 33, 66 and alpha ff.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    std::string out;
    // The callback appends, so output in several pieces is kept; the string travels through the
    // context pointer.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace test
