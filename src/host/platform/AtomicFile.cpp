/*
 * Writes a file by way of a temporary sibling that is filled, flushed and closed before it is
 * renamed over the target, and reads files through FileReader.
 */
#include "host/platform/AtomicFile.hpp"

#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace host {

namespace {

// write may take only part of the bytes, so the rest is offered again; an interrupting signal is
// no failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The temporary file shares the target's folder because rename cannot cross file systems;
    // mkstemp replaces the X's.
    std::string temp = target.string() + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = fmt::format("cannot create a temporary file in {}: {}", folder.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        error = fmt::format("cannot write {}: {}", target.string(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is already in place here, so a folder that cannot be opened does not turn
    // the result into a failure.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& file, std::string& bytes) {
    std::string error;
    return FileReader::Read(file, bytes, error);
}

}  // namespace host
