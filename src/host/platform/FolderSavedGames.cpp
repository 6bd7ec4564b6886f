/*
 * Stores each snapshot as one file with a checked header in a shared folder. Each public call runs
 * its Do function at once and passes the result to Answer, which posts the callback to the
 * main-thread queue. The Do functions test the name before building a path from it, and the folder
 * before the file, so a missing folder is not mistaken for a missing snapshot.
 */
#include "host/platform/FolderSavedGames.hpp"

#include "host/platform/AtomicFile.hpp"
#include "host/platform/MainThreadQueue.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {

// The next header line of text starting at pos, without its '\n'; false when there is none.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    // A last line without '\n' does not count as a line, so a header cut off in the middle is
    // refused. On false, pos and line keep their old values.
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

}  // namespace

// Keeps a pointer to the queue, which must outlive this object.
FolderSavedGames::FolderSavedGames(fs::path folder, MainThreadQueue& mainThread)
    : folder_(std::move(folder)), mainThread_(&mainThread) {}

// For the name "a" and the bytes "xyz" the header ends in "name a", "length 3" and an empty line,
// and xyz follows. The name is written unescaped, so a line break in it would break the header;
// DoSave checks the name first.
std::string FolderSavedGames::Encode(std::string_view name, std::string_view bytes) {
    return fmt::format("{}\nname {}\nlength {}\n\n{}", kMagic, name, bytes.size(), bytes);
}

// Reads the header strictly in the order Encode writes it. Only the header is split into lines;
// the rest is taken by count, so the bytes may hold line breaks or zeros.
std::optional<std::string> FolderSavedGames::Decode(std::string_view text, std::string_view name, std::string& error) {
    std::size_t pos = 0;
    std::string_view line;
    if (!NextLine(text, pos, line) || line != kMagic) {
        error = "not a saved game of this game";
        return std::nullopt;
    }
    // The prefix test comes first because substr(5) throws on a line shorter than five characters.
    // Comparing the name catches a file that was renamed or copied to another snapshot's name.
    if (!NextLine(text, pos, line) || line.substr(0, 5) != "name " || line.substr(5) != name) {
        error = fmt::format("its header does not name the snapshot \"{}\"", name);
        return std::nullopt;
    }
    std::uint64_t length = 0;
    if (!NextLine(text, pos, line) || line.substr(0, 7) != "length ") {
        error = "its header has no length";
        return std::nullopt;
    }
    std::string_view digits = line.substr(7);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // The number must fill the rest of the line: "12x", "-1" and a value beyond 64 bits are all
    // refused.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        error = "its header has no length";
        return std::nullopt;
    }
    if (!NextLine(text, pos, line) || !line.empty()) {
        error = "its header does not end with an empty line";
        return std::nullopt;
    }
    const std::uint64_t have = text.size() - pos;
    // Any difference counts as damage: with length 10, both 7 and 12 remaining bytes fail.
    if (have != length) {
        error = fmt::format("it holds {} of the {} bytes its header gives (a copy in progress or a cut-off write)",
                            have, length);
        return std::nullopt;
    }
    return std::string(text.substr(pos));
}

fs::path FolderSavedGames::FileOf(std::string_view name) const {
    return folder_ / (std::string(name) + kExtension);
}

// Without a callback the result is dropped, though the work has already been done. The posted
// function owns both the callback and the result, so nothing of the caller's needs to stay alive.
void FolderSavedGames::Answer(Callback done, Result result) {
    if (!done) return;
    mainThread_->Post([done = std::move(done), result = std::move(result)] { done(result); });
}

void FolderSavedGames::Fetch(Callback done) { Answer(std::move(done), DoFetch()); }
void FolderSavedGames::Load(const Snapshot& snapshot, Callback done) { Answer(std::move(done), DoLoad(snapshot)); }
void FolderSavedGames::Save(std::string_view name, std::string_view bytes, Callback done) {
    Answer(std::move(done), DoSave(name, bytes));
}
void FolderSavedGames::Delete(const Snapshot& snapshot, Callback done) { Answer(std::move(done), DoDelete(snapshot)); }

// An existing folder without snapshots is a success with an empty list. Files with a foreign
// extension or an invalid name are skipped, not reported as errors. File contents are not read
// here, so a damaged snapshot is listed and fails only on loading.
SavedGames::Result FolderSavedGames::DoFetch() const {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec))
        return Failure(kFolderMissing, fmt::format("cloud folder {} is missing", folder_.string()));
    Result result;
    fs::directory_iterator it(folder_, ec);
    if (ec) return Failure(kUnreadable, fmt::format("cannot list cloud folder {}: {}", folder_.string(), ec.message()));
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return Failure(kUnreadable, fmt::format("cannot list cloud folder {}: {}", folder_.string(), ec.message()));
        const fs::path& file = it->path();
        if (file.extension() != kExtension) continue;  // temporary files of a write in progress too
        // The name without its extension, so FileOf leads from the listed snapshot back to the
        // same file.
        const std::string name = file.stem().string();
        if (!IsValidName(name) || !it->is_regular_file(ec)) continue;
        auto time = it->last_write_time(ec);
        std::string when = "at an unknown time";
        // A file written 30 s ago gives a difference of -30 s, which is then added to the system
        // clock's now. An unreadable time changes only the description and does not drop the
        // snapshot.
        if (!ec) {
            // The file clock's epoch differs between libraries: measure from now on both clocks.
            const auto written = std::chrono::system_clock::now() +
                                 std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     time - fs::file_time_type::clock::now());
            when = fmt::format("{} s after 1970",
                               std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count());
        }
        result.snapshots.push_back({name, fmt::format("{} ({}, written {})", name, file.string(), when)});
    }
    // Directory order is unspecified; sorting gives the caller a stable list.
    std::sort(result.snapshots.begin(), result.snapshots.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.name < b.name; });
    result.succeeded = true;
    return result;
}

SavedGames::Result FolderSavedGames::DoLoad(const Snapshot& snapshot) const {
    if (!IsValidName(snapshot.name))
        return Failure(kBadName, fmt::format("\"{}\" is not a snapshot name", snapshot.name));
    const fs::path file = FileOf(snapshot.name);
    std::error_code ec;
    if (!fs::is_directory(folder_, ec))
        return Failure(kFolderMissing, fmt::format("cloud folder {} is missing", folder_.string()));
    if (!fs::exists(file, ec)) return Failure(kNotFound, fmt::format("{} is missing", file.string()));
    // The size is checked before the read, so an oversized file is never brought into memory.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Failure(kUnreadable, fmt::format("cannot read {}: {}", file.string(), ec.message()));
    if (size > kMaxFileBytes)
        return Failure(kDamaged, fmt::format("{} is {} bytes, more than the {} a snapshot may have", file.string(),
                                             size, kMaxFileBytes));
    std::string text;
    if (!AtomicFile::Read(file, text)) return Failure(kUnreadable, fmt::format("cannot read {}", file.string()));
    std::string why;
    std::optional<std::string> bytes = Decode(text, snapshot.name, why);
    if (!bytes) return Failure(kDamaged, fmt::format("{}: {}", file.string(), why));
    Result result;
    result.succeeded = true;
    result.bytes = std::move(*bytes);
    result.description = snapshot.description.empty() ? snapshot.name : snapshot.description;
    return result;
}

SavedGames::Result FolderSavedGames::DoSave(std::string_view name, std::string_view bytes) {
    if (!IsValidName(name)) return Failure(kBadName, fmt::format("\"{}\" is not a snapshot name", name));
    // Leaves room for the header, which counts towards the limit in DoLoad. At the largest size it
    // takes 43 bytes plus the name, so names of up to 213 bytes fit.
    if (bytes.size() > kMaxFileBytes - 256)
        return Failure(kWriteFailed, fmt::format("{} bytes are more than a snapshot may have", bytes.size()));
    std::error_code ec;
    if (!fs::is_directory(folder_, ec))
        return Failure(kFolderMissing, fmt::format("cloud folder {} is missing", folder_.string()));
    std::string error;
    if (!AtomicFile::Write(FileOf(name), Encode(name, bytes), error)) return Failure(kWriteFailed, error);
    Result result;
    result.succeeded = true;
    // The counter is shared by all names and rises only after a successful write: saving "a" and
    // then "b" gives "a#1" and "b#2". It starts again with each new object.
    result.requestId = fmt::format("{}#{}", name, ++saves_);
    return result;
}

SavedGames::Result FolderSavedGames::DoDelete(const Snapshot& snapshot) const {
    if (!IsValidName(snapshot.name))
        return Failure(kBadName, fmt::format("\"{}\" is not a snapshot name", snapshot.name));
    std::error_code ec;
    if (!fs::is_directory(folder_, ec))
        return Failure(kFolderMissing, fmt::format("cloud folder {} is missing", folder_.string()));
    const fs::path file = FileOf(snapshot.name);
    // remove returns false both for an error and for a file that was not there; only ec tells them
    // apart.
    if (!fs::remove(file, ec)) {
        if (ec) return Failure(kWriteFailed, fmt::format("cannot delete {}: {}", file.string(), ec.message()));
        return Failure(kNotFound, fmt::format("{} is missing", file.string()));
    }
    return Result{true};
}

}  // namespace host
