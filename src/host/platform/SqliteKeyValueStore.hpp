#pragma once
#include "host/platform/DurableWrite.hpp"
#include "host/platform/KeyValueStore.hpp"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class Clock;

// The key-value store on one SQLite database file (WAL journal, synchronous=FULL, so a
// completed Save is on disk).
//
// Only a corrupt file (SQLite reports corruption or not-a-database, or the integrity check on
// open fails) is moved aside, as "<file>.corrupt-YYYYMMDD-HHMMSS" (local time; its -wal and
// -shm files beside it), and a fresh database is started. Any other failure to open, read or
// write (a full disk, no permission, a read-only file, a disk error, a folder in its place,
// another program holding it) leaves the file exactly as it is: the store runs on in memory,
// starting from what could still be read of the file, and reports a problem() naming the file
// and the reason, for the game to show.
// Keys and values only ever reach SQLite as bound parameters. `afterWrite`, when given, hears
// of the database file after each completed change and of a file moved aside.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // vfs: the SQLite file layer to use by name; empty for the system's (tests give another).
    SqliteKeyValueStore(std::filesystem::path file, const Clock& clock, Log& log, DurableWrite afterWrite = {},
                        std::string vfs = {});
    ~SqliteKeyValueStore() override;

    bool Exists(std::string_view key) override;
    std::optional<Value> Read(std::string_view key) override;
    bool Write(std::string_view key, const Value& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;

    const std::filesystem::path& file() const { return file_; }
    bool memoryOnly() const { return memoryOnly_; }

private:
    enum class Result { Ok, Failed, Corrupt };

    // Opens and checks the database: SQLITE_OK, or the failure with its text in error and
    // the same in plain words in reason.
    int Open(const std::string& target, std::string& error, std::string& reason);
    // Sets up an open connection (journal, integrity check, table, statements).
    int Prepare(std::string& error, std::string* reason = nullptr);
    void UseMemoryOnly();
    void Close();
    // Moves the corrupt file aside and opens a fresh one.
    void Recover(std::string_view reason);
    // Leaves the file alone and goes on in memory with a copy of what can be read of it.
    void KeepOffFile(std::string_view reason);
    Result Check(int rc, std::string_view what, std::string_view key);
    Result ReadOnce(std::string_view key, std::optional<Value>& out);
    Result WriteOnce(std::string_view key, const Value& value);
    Result DeleteOnce(std::string_view key);
    Result DeleteAllOnce();
    // After a failed step: moves a corrupt file aside, or leaves a file that fails otherwise
    // and goes on in memory. True when the step is worth one more try.
    bool Handle(Result r, std::string_view doing);
    // Passes a completed change of the database file on to afterWrite_.
    bool Written(bool ok);

    std::filesystem::path file_;
    std::string vfs_;
    const Clock* clock_;
    int lastError_ = 0;       // the last failing SQLite result code, for the plain reason
    int lastSystemError_ = 0;  // and the system's errno behind it
    DurableWrite afterWrite_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool memoryOnly_ = false;
};

}  // namespace host
