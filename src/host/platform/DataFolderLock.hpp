#pragma once
#include <filesystem>
#include <string>

namespace host {

// One running game per data folder: an exclusive lock on "<folder>/skyrush.lock", held for
// as long as this object lives. A second game on the same folder cannot take it and must not
// start, so it never writes over the first one's progress. The system drops the lock with
// the process, so a game that was killed leaves nothing behind that blocks the next one.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "skyrush.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the folder (which must exist). False, with error naming the folder,
    // when another game holds it. A folder where no lock file can be made (read-only) is not
    // shared with anyone who could write: that is allowed, with the reason in error.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace host
