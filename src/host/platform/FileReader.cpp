/*
 * Reads a whole file through one descriptor: open, check the kind and size, then read up to that
 * size. Checking the open descriptor instead of the path means the checks apply to the very file
 * that is read.
 */
#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

bool FileReader::Read(const std::filesystem::path& file, std::string& bytes, std::string& error, std::size_t limit,
                      const std::string& shown) {
    // Used only in messages; the file is always opened by its real path.
    const std::string name = shown.empty() ? file.string() : shown;
    bytes.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT)
            error = fmt::format("{}: no such file", name);
        else if (e == EACCES || e == EPERM)
            error = fmt::format("{}: cannot be read: permission denied", name);
        else
            error = fmt::format("{}: cannot be read: {}", name, std::strerror(e));
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // Opening a folder read-only succeeds on POSIX systems, so it is recognised here and not by
    // the open above.
    if (ok && S_ISDIR(info.st_mode)) {
        error = fmt::format("{}: is a folder, not a file", name);
        ok = false;
    } else if (ok && !S_ISREG(info.st_mode)) {
        error = fmt::format("{}: is not a plain file", name);
        // A file of exactly limit bytes is accepted.
        ok = false;
    } else if (ok && static_cast<std::uint64_t>(info.st_size) > limit) {
        error = fmt::format("{}: is {} bytes, more than the {} bytes allowed", name, info.st_size, limit);
        ok = false;
    } else if (!ok) {
        error = fmt::format("{}: cannot be read: {}", name, std::strerror(errno));
    }
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // One read may return fewer bytes than asked, so the loop continues from done. Bytes added
        // after the size was taken are not read.
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A signal interrupted the call before any data came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = fmt::format("{}: cannot be read: {}", name, std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;  // shrank while being read: keep what is there
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace host
