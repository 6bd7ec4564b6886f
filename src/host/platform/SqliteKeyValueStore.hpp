#pragma once
#include "host/platform/DurableWrite.hpp"
#include "host/platform/KeyValueStore.hpp"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class Clock;

// The key-value store on one SQLite database file (WAL journal, synchronous=FULL, so a
// completed Save is on disk). A file that cannot be opened or is corrupt is moved aside as
// "<file>.corrupt-YYYYMMDD-HHMMSS" (local time; its -wal and -shm files beside it) and a fresh
// database is started; should that fail too, or should another program hold the file, the
// store keeps its values in memory only.
// Keys and values only ever reach SQLite as bound parameters. `afterWrite`, when given, hears
// of the database file after each completed change and of a file moved aside.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    SqliteKeyValueStore(std::filesystem::path file, const Clock& clock, Log& log, DurableWrite afterWrite = {});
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

    // Opens and checks the database: SQLITE_OK, or the failure with its text in error.
    int Open(const std::string& target, std::string& error);
    void UseMemoryOnly();
    void Close();
    // Moves the unusable file aside and opens a fresh one.
    void Recover(std::string_view reason);
    Result Check(int rc, std::string_view what, std::string_view key);
    Result ReadOnce(std::string_view key, std::optional<Value>& out);
    Result WriteOnce(std::string_view key, const Value& value);
    Result DeleteOnce(std::string_view key);
    // Passes a completed change of the database file on to afterWrite_.
    bool Written(bool ok);

    std::filesystem::path file_;
    const Clock* clock_;
    DurableWrite afterWrite_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool memoryOnly_ = false;
};

}  // namespace host
