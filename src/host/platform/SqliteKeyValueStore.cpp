/*
 * Keeps typed values in one SQLite table through four statements prepared once per connection. A
 * public operation makes one attempt, and a failure is sorted into Failed or Corrupt by Check and
 * passed to Handle, which may swap the connection for a single retry. Corruption leads to Recover
 * and a fresh file; other failures on the file lead to KeepOffFile and a store in memory.
 * memoryOnly_ steers these paths and is not set back to false, so a store that has left its file
 * stays off it. The connection and its statements live and die together: Close drops them, and
 * Prepare must succeed before the next use.
 */
#include "host/platform/SqliteKeyValueStore.hpp"

#include "host/core/Log.hpp"
#include "host/platform/Clock.hpp"
#include "host/platform/CorruptFile.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

namespace host {

namespace {

// The value column has no declared type on purpose: SQLite then keeps the storage class that was
// bound. ReadOnce depends on that, since a float 1.0 turned into the integer 1 would fail its
// storage test.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
// Type and value are replaced together, so a key can change its type without the old type number
// staying behind.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

// Connections use extended result codes, which keep the primary code in the low byte.
// SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why a store cannot be used, for a player to read.
std::string PlainReason(int rc, int systemError) {
    const bool denied = systemError == EACCES || systemError == EPERM;
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the file is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "permission denied";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "it is in use by another program";
        case SQLITE_NOMEM: return "the computer ran out of memory";
        case SQLITE_IOERR:
            // A full disk can also surface as a plain I/O error, where only errno tells it apart.
            if (systemError == ENOSPC) return "the disk is full";
            return systemError ? fmt::format("the disk reported an error ({})", std::strerror(systemError))
                               : "the disk reported an error";
        case SQLITE_CANTOPEN:
            if (denied) return "permission denied: this user may not read or write it";
            return systemError ? fmt::format("it cannot be opened ({})", std::strerror(systemError))
                               : "it cannot be opened";
        default: return sqlite3_errstr(rc);
    }
}

// Resets a statement and its bindings when leaving the scope that used it.
struct StatementReset {
    sqlite3_stmt* statement;
    // Runs when a *Once method returns, so after Check has read the error and before Handle may
    // finalize the statement. Calling Handle inside that scope would leave this destructor with a
    // dead pointer.
    ~StatementReset() {
        // A SELECT that has returned a row keeps its read transaction open until it is reset. The
        // reset leaves bindings in place, so they are cleared separately to drop the copied key
        // and value.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The length is passed along, so the view needs no terminating zero. SQLITE_TRANSIENT makes SQLite
// take its own copy, so the caller's text may go away before the step.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a fixed statement that returns at most one text row (a pragma); empty when none.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // The text belongs to the statement and dies with the finalize below, so it is copied
        // first.
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    // Finalizing must happen on failure too, or the statement leaks. An error from the step takes
    // precedence over the one reported here.
    int finalRc = sqlite3_finalize(statement);
    return rc != SQLITE_OK ? rc : finalRc;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, const Clock& clock, Log& log, DurableWrite afterWrite,
                                         std::string vfs)
    : KeyValueStore(log), file_(std::move(file)), vfs_(std::move(vfs)), clock_(&clock),
      afterWrite_(std::move(afterWrite)) {
    std::error_code ec;
    // If the folder cannot be made, the open further down fails and supplies the reason, so the
    // error is not handled here.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::file_status status = std::filesystem::status(file_, ec);
    // A missing file passes this test, as SQLite will create it. Symbolic links are followed, so a
    // link to a regular file is accepted.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        KeepOffFile(std::filesystem::is_directory(status) ? "a folder is in its place" : "it is not a plain file");
        return;
    }
    // SQLite takes an empty file for a new database: say so, as a save that held progress
    // has lost it. (A store killed while it was first created is empty too, with nothing lost.)
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file_, ec) == 0 && !ec)
        ReportProblem(fmt::format("{} was empty (0 bytes): no saved progress could be read from it, so the game "
                                  "starts a fresh record",
                                  file_.string()));
    std::string error, reason;
    int rc = Open(file_.string(), error, reason);
    if (rc == SQLITE_OK) return;
    if (IsCorruption(rc)) {
        Recover(error);
        return;
    }
    log.Warning("KeyValueStore: cannot use {}: {}", file_.string(), error);
    KeepOffFile(reason);
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

// On success db_ and all four statements are ready; on failure everything is closed again and db_
// is null. An existing connection must be closed first, because db_ is overwritten.
int SqliteKeyValueStore::Open(const std::string& target, std::string& error, std::string& reason) {
    const bool inMemory = target == ":memory:";
    // The named file layer applies to real files only; a null name selects SQLite's default one.
    const char* vfs = inMemory || vfs_.empty() ? nullptr : vfs_.c_str();
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    if (rc == SQLITE_OK) rc = sqlite3_extended_result_codes(db_, 1);
    // Waits up to 500 ms for another connection's lock before giving up with SQLITE_BUSY.
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, 500);
    // SQLite quietly opens a file it may not write read-only: every save would then fail.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    // Prepare closes the connection itself when it fails, so there is nothing to clean up here.
    if (rc == SQLITE_OK) return Prepare(error, &reason);
    // A failed open usually still yields a handle, which carries the message and has to be closed.
    // Both texts are built before Close, since they are read from that handle.
    error = fmt::format("{} ({})", db_ ? sqlite3_errmsg(db_) : "no memory", sqlite3_errstr(rc));
    reason = PlainReason(rc, db_ ? sqlite3_system_errno(db_) : 0);
    Close();
    return rc;
}

// Each step runs only while rc is SQLITE_OK, so the first failure is the one reported. KeepOffFile
// calls this directly on a connection it opened itself, which is why the extended codes are
// switched on here as well.
int SqliteKeyValueStore::Prepare(std::string& error, std::string* reason) {
    std::string journal;
    std::string check;
    int rc = sqlite3_extended_result_codes(db_, 1);
    // SQLite answers with the mode really in use and does not fail when WAL is unavailable, so the
    // answer is kept for the notice at the end.
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA journal_mode=WAL", journal);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA quick_check", check);
    // The check reports damage as row text while the call itself succeeds. Turning that into
    // SQLITE_CORRUPT lets IsCorruption send the file to Recover.
    if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
    // The table has to exist before the statements are prepared, because SQLite compiles them
    // against the schema.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kDeleteAll, -1, &deleteAll_, nullptr);
    if (rc != SQLITE_OK) {
        error = fmt::format("{} ({})", sqlite3_errmsg(db_), sqlite3_errstr(rc));
        if (reason) *reason = PlainReason(rc, sqlite3_system_errno(db_));
        Close();
        return rc;
    }
    // The name is empty for an in-memory database, which cannot use WAL, so no notice is logged
    // for it.
    const char* name = sqlite3_db_filename(db_, "main");
    if (journal != "wal" && name && *name)
        log().Info("KeyValueStore: {} runs with journal mode \"{}\", not WAL", name, journal);
    return SQLITE_OK;
}

// May be called repeatedly: finalizing or closing a null pointer does nothing. Statements go
// first, because sqlite3_close_v2 keeps the connection and its file open while any statement
// remains.
void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Closing comes before the move so that no connection still holds the file under its old name.
// Stored values are not carried over: the new database starts empty, whether on file or in memory.
void SqliteKeyValueStore::Recover(std::string_view reason) {
    Close();
    if (!memoryOnly_) {
        std::string error, plain;
        std::filesystem::path aside = CorruptFile::MoveAside(file_, *clock_, error, {"-wal", "-shm", "-journal"});
        if (aside.empty()) {
            log().Error("KeyValueStore: {} is corrupt ({}) and could not be moved aside: {}", file_.string(), reason,
                       error);
            KeepOffFile("it is damaged and could not be moved aside");
            return;
        }
        log().Warning("KeyValueStore: {} is corrupt ({}); moved it aside to {} and started a fresh store",
                   file_.string(), reason, aside.string());
        ReportProblem(fmt::format("{} was damaged; it was kept as {} and the game starts a fresh record",
                                  file_.string(), aside.string()));
        if (afterWrite_) afterWrite_(aside);
        if (Open(file_.string(), error, plain) == SQLITE_OK) {
            // The fresh database counts as a change of the file, so afterWrite_ hears of it even
            // before a value is saved.
            Written(true);
            return;
        }
        log().Error("KeyValueStore: cannot start a fresh {}: {}", file_.string(), error);
        KeepOffFile(plain);
        return;
    }
    // Already in memory, so there is no file to move and a new empty memory database replaces the
    // damaged one.
    UseMemoryOnly();
}

void SqliteKeyValueStore::KeepOffFile(std::string_view reason) {
    // Must be taken before the flag is set below; it tells whether there is file content worth
    // copying.
    const bool wasOnFile = !memoryOnly_;
    Close();
    memoryOnly_ = true;
    log().Warning("KeyValueStore: keeping values in memory only; nothing will be kept after this run");
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // What the file still holds stays visible for this run: copied through a read-only view.
    sqlite3* source = nullptr;
    int copied = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK && wasOnFile && std::filesystem::is_regular_file(file_)) {
        copied = sqlite3_open_v2(file_.c_str(), &source, SQLITE_OPEN_READONLY, vfs_.empty() ? nullptr : vfs_.c_str());
        if (copied == SQLITE_OK) {
            sqlite3_busy_timeout(source, 200);
            // Copies the whole database in one step, as -1 means all remaining pages.
            sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
            if (copy) {
                sqlite3_backup_step(copy, -1);
                copied = sqlite3_backup_finish(copy);
            } else {
                // A failed backup start leaves its error on the destination connection, so db_ is
                // asked and not source.
                copied = sqlite3_errcode(db_);
            }
        }
        // Needed after a failed open too, since that can still return a handle.
        sqlite3_close_v2(source);
        if (copied != SQLITE_OK)
            log().Warning("KeyValueStore: could not read what {} holds ({}); starting empty", file_.string(),
                       sqlite3_errstr(copied));
    }
    std::string error;
    // Comes after the copy, which replaces the entire content of db_. The table is created only if
    // the copy brought none, and the integrity check covers the copied pages.
    if (rc == SQLITE_OK) rc = Prepare(error);
    if (rc != SQLITE_OK) {
        log().Error("KeyValueStore: no store at all: {}", error);
        // From here the statements are null, so each *Once method returns Failed and Handle offers
        // no retry.
        Close();
    }
    log().Warning("KeyValueStore: {} is left as it is; this run's values are kept in memory only until the game "
               "closes",
               file_.string());
    ReportProblem(fmt::format("Progress is not being saved: {} cannot be used ({})", file_.string(), reason));
}

void SqliteKeyValueStore::UseMemoryOnly() {
    Close();
    memoryOnly_ = true;
    log().Warning("KeyValueStore: keeping values in memory only; nothing will be kept after this run");
    std::string error, plain;
    if (Open(":memory:", error, plain) != SQLITE_OK) log().Error("KeyValueStore: no store at all: {}", error);
}

// Row and done codes count as success, so callers can pass a step's result straight in.
SqliteKeyValueStore::Result SqliteKeyValueStore::Check(int rc, std::string_view what, std::string_view key) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return Result::Ok;
    // Kept now because the statement reset and the closing of the connection come before or during
    // the work that turns them into a plain reason.
    lastError_ = rc;
    lastSystemError_ = db_ ? sqlite3_system_errno(db_) : 0;
    log().Warning("KeyValueStore: {} \"{}\" failed: {} ({})", what, key, db_ ? sqlite3_errmsg(db_) : "closed",
               sqlite3_errstr(rc));
    return IsCorruption(rc) ? Result::Corrupt : Result::Failed;
}

// Callers retry once and do not pass the second result back here, so a lasting failure cannot
// loop. A plain failure in memory gives false, as there is nothing further to fall back to.
bool SqliteKeyValueStore::Handle(Result r, std::string_view doing) {
    if (r == Result::Corrupt) {
        Recover(fmt::format("corrupt while {}", doing));
        return true;
    }
    if (r == Result::Failed && !memoryOnly_) {
        KeepOffFile(PlainReason(lastError_, lastSystemError_));
        return true;
    }
    return false;
}

// An absent key is Ok with an empty out; Failed and Corrupt are kept for the database itself.
SqliteKeyValueStore::Result SqliteKeyValueStore::ReadOnce(std::string_view key, std::optional<Value>& out) {
    out.reset();
    if (!select_) return Result::Failed;
    StatementReset reset{select_};
    if (Result r = Check(BindText(select_, 1, key), "reading", key); r != Result::Ok) return r;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return Result::Ok;
    if (rc != SQLITE_ROW) return Check(rc, "reading", key);

    std::int64_t type = sqlite3_column_int64(select_, 0);
    int storage = sqlite3_column_type(select_, 1);
    bool valid = false;
    // A type number that matches no case leaves valid false and is treated as damage.
    switch (static_cast<Type>(type)) {
        case Type::Bool:
        case Type::Int32:
        case Type::Int64: {
            if (storage != SQLITE_INTEGER) break;
            std::int64_t v = sqlite3_column_int64(select_, 1);
            if (type == static_cast<std::int64_t>(Type::Bool)) {
                valid = v == 0 || v == 1;
                out = Value(v == 1);
            } else if (type == static_cast<std::int64_t>(Type::Int32)) {
                // An entry of 3000000000 is above 2147483647, so valid becomes false and the
                // narrowed value set below is dropped at the end.
                valid = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
                out = Value(static_cast<std::int32_t>(v));
            } else {
                valid = true;
                out = Value(v);
            }
            break;
        }
        case Type::Float:
            valid = storage == SQLITE_FLOAT;
            out = Value(static_cast<float>(sqlite3_column_double(select_, 1)));
            break;
        case Type::String: {
            valid = storage == SQLITE_TEXT;
            const unsigned char* text = sqlite3_column_text(select_, 1);
            // Asked after the text call, so it is the length of that same UTF-8 text. Using it
            // keeps zero bytes inside a string.
            int bytes = sqlite3_column_bytes(select_, 1);
            out = Value(std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes)));
            break;
        }
    }
    // One bad row still returns Ok, so it reads as absent and does not cost the player the whole
    // file.
    if (!valid) {
        log().Warning("KeyValueStore: key \"{}\" has a damaged entry (type {}, storage {}); ignoring it", key, type,
                   storage);
        out.reset();
    }
    return Result::Ok;
}

SqliteKeyValueStore::Result SqliteKeyValueStore::WriteOnce(std::string_view key, const Value& value) {
    if (!upsert_) return Result::Failed;
    StatementReset reset{upsert_};
    int rc = BindText(upsert_, 1, key);
    // The variant's index is the type number on disk, and ReadOnce casts it back to Type. The
    // order of the alternatives must match the enum, and changing it would misread existing files.
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
        switch (TypeOf(value)) {
            case Type::Bool: rc = sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0); break;
            case Type::Int32: rc = sqlite3_bind_int(upsert_, 3, std::get<std::int32_t>(value)); break;
            case Type::Int64: rc = sqlite3_bind_int64(upsert_, 3, std::get<std::int64_t>(value)); break;
            // Widening a float to double is exact, so narrowing it on reading gives back the same
            // number.
            case Type::Float: rc = sqlite3_bind_double(upsert_, 3, std::get<float>(value)); break;
            case Type::String: rc = BindText(upsert_, 3, std::get<std::string>(value)); break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    return Check(rc, "saving", key);
}

// Deleting a key that is not there also ends in SQLITE_DONE, so it counts as success.
SqliteKeyValueStore::Result SqliteKeyValueStore::DeleteOnce(std::string_view key) {
    if (!delete_) return Result::Failed;
    StatementReset reset{delete_};
    int rc = BindText(delete_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
    return Check(rc, "deleting", key);
}

// Goes through the full read, so a damaged entry counts as absent.
bool SqliteKeyValueStore::Exists(std::string_view key) { return Read(key).has_value(); }

std::optional<KeyValueStore::Value> SqliteKeyValueStore::Read(std::string_view key) {
    std::optional<Value> out;
    // The retry sees an empty database after Recover, but possibly the copied value after
    // KeepOffFile. If it fails as well, out stays empty.
    if (Handle(ReadOnce(key, out), "reading")) ReadOnce(key, out);
    return out;
}

// True means the value is held, not that it is on disk. On a full disk the first attempt gives
// Failed, KeepOffFile switches to memory, the second attempt succeeds there and the result is
// true.
bool SqliteKeyValueStore::Write(std::string_view key, const Value& value) {
    Result r = WriteOnce(key, value);
    if (Handle(r, "saving")) r = WriteOnce(key, value);
    return Written(r == Result::Ok);
}

bool SqliteKeyValueStore::Delete(std::string_view key) {
    Result r = DeleteOnce(key);
    if (Handle(r, "deleting")) r = DeleteOnce(key);
    return Written(r == Result::Ok);
}

SqliteKeyValueStore::Result SqliteKeyValueStore::DeleteAllOnce() {
    if (!deleteAll_) return Result::Failed;
    StatementReset reset{deleteAll_};
    return Check(sqlite3_step(deleteAll_), "deleting all keys", "");
}

bool SqliteKeyValueStore::DeleteAll() {
    Result r = DeleteAllOnce();
    if (Handle(r, "deleting all keys")) r = DeleteAllOnce();
    return Written(r == Result::Ok);
}

// Changes in memory are not passed on, since file_ did not change. The argument is returned as it
// came, so callers can end with this call.
bool SqliteKeyValueStore::Written(bool ok) {
    if (ok && !memoryOnly_ && afterWrite_) afterWrite_(file_);
    return ok;
}

}  // namespace host
