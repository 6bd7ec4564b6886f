#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The game services' saved games: named snapshots of bytes kept away from this machine.
// Four operations, each answering once through its callback on the main thread (never from
// inside the call itself). A result either succeeded or carries an error code and a message
// that says what went wrong; a failure is never reported as a success.
class SavedGames {
public:
    // Error codes of a failed result.
    enum ErrorCode : int {
        kNone = 0,
        kFolderMissing = 1,   // the place the snapshots are kept is not there
        kNotFound = 2,        // no snapshot of that name
        kUnreadable = 3,      // it exists but cannot be read (or listed)
        kDamaged = 4,         // not a whole snapshot: cut short, too large, or not this game's
        kWriteFailed = 5,     // saving or deleting failed; what was there is unchanged
        kBadName = 6,         // a snapshot name that is not a plain word
    };

    struct Snapshot {
        std::string name;         // what it was saved under, such as "SavesData"
        std::string description;  // a line about it for logs
    };
    struct Result {
        bool succeeded = false;
        int code = kNone;
        std::string message;                 // on failure: what went wrong, naming the file
        std::vector<Snapshot> snapshots;     // Fetch: the list, by name
        std::string bytes;                   // Load: the data
        std::string description;             // Load: the snapshot's description
        std::string requestId;               // Save: an id for the log
    };
    using Callback = std::function<void(const Result&)>;

    virtual ~SavedGames() = default;
    virtual void Fetch(Callback done) = 0;
    virtual void Load(const Snapshot& snapshot, Callback done) = 0;
    virtual void Save(std::string_view name, std::string_view bytes, Callback done) = 0;
    virtual void Delete(const Snapshot& snapshot, Callback done) = 0;

    // A snapshot name is 1 to 64 letters, digits, '_' or '-': it becomes a file name, so
    // nothing in it may reach another folder.
    static bool IsValidName(std::string_view name);
    static Result Failure(int code, std::string message);
};

}  // namespace host
