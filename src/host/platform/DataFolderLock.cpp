/*
 * Keeps an exclusive flock through the open descriptor fd_, which is -1 while no lock is held.
 */
#include "host/platform/DataFolderLock.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

DataFolderLock::~DataFolderLock() { Release(); }

// True does not prove that the lock is held: if the file cannot be opened, or locking fails for a
// reason other than a rival, error is filled in and held() stays false.
bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // An flock belongs to the open file, so a second open in this process would clash with a lock
    // still held here.
    Release();
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
    // lock after this process ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}; running without a lock on the data folder", file.string(),
                            std::strerror(errno));
        return true;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            error = fmt::format("another copy of the game is already running on the data folder {}; close it first, "
                                "or give this one another folder with --data-dir",
                                folder.string());
            return false;
        }
        error = fmt::format("cannot lock {}: {}; running without a lock on the data folder", file.string(),
                            std::strerror(e));
        return true;
    }
    fd_ = fd;
    error.clear();
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace host
