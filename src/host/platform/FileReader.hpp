#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

// Reads whole files for the loaders, with one clear error for every way it can go wrong: a
// folder where the file should be, no file, a file beyond the size the caller accepts, or a
// file that cannot be read (permissions, a disk error).
class FileReader {
public:
    // The largest file any loader accepts unless it says otherwise.
    static constexpr std::size_t kDefaultLimit = 16u << 20;

    // The whole file into bytes; false with error set to "<file> is a folder, not a file" and
    // the like (the error starts with the file's name as given by `shown`, or the path).
    static bool Read(const std::filesystem::path& file, std::string& bytes, std::string& error,
                     std::size_t limit = kDefaultLimit, const std::string& shown = {});
};

}  // namespace host
