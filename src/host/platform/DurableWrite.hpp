#pragma once
#include <filesystem>
#include <functional>

namespace host {

// Told, with the file's path, after each completed durable change of a file in the data
// folder: the key-value store's database after a save, the preferences after a flush, a file
// moved aside as unusable. On the desktop the change is already on disk and nothing is
// needed; the browser build copies the file into the page's lasting storage here (a file
// that no longer exists is dropped from it).
using DurableWrite = std::function<void(const std::filesystem::path& file)>;

}  // namespace host
