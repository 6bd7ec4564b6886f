#pragma once
#include <filesystem>

namespace app {

// The page's lasting copy of the saves. The program's files live in memory; after each
// completed durable change of a save file (the key-value store's database, the preferences)
// the whole file is copied into the browser's localStorage under "skyrush-file:<path>",
// synchronously, so a reload right after a save keeps it. Before the program starts, the
// page writes the copies back into the data folder (storage.js).
class BrowserStorage {
public:
    static constexpr const char* kDataFolder = "/data";

    // Copies the file into the browser's storage, or drops its copy when the file is gone.
    // A failure (the storage full or refused) is printed as an error on the console.
    static void Keep(const std::filesystem::path& file);
};

}  // namespace app
