#pragma once
// A scratch content folder for one fuzzing process: the input is written into it as a file,
// so that the loaders read it the way the game reads its content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        root_ = base / ("skyrush-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::filesystem::path& root() const { return root_; }

    void Write(const std::filesystem::path& relative, std::string_view bytes) const {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Links a folder of the game's own content into the scratch folder.
    void LinkContent(const std::string& name) const {
        std::filesystem::path real = std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / name;
        std::filesystem::create_directory_symlink(real, root_ / name);
    }

private:
    std::filesystem::path root_;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
