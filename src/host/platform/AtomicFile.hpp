#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file
// beside the target, which is flushed to disk, renamed over the target, and the folder is
// flushed so the rename itself is kept.
class AtomicFile {
public:
    // False on failure, with the reason in error; the target is then unchanged.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    // The whole file; false when it cannot be read.
    static bool Read(const std::filesystem::path& file, std::string& bytes);
};

}  // namespace host
