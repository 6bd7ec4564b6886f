#include "host/platform/SqliteKeyValueStore.hpp"

#include "host/core/Log.hpp"
#include "host/platform/Clock.hpp"
#include "host/platform/CorruptFile.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>
#include <system_error>

namespace host {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a statement and its bindings when leaving the scope that used it.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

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
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    int finalRc = sqlite3_finalize(statement);
    return rc != SQLITE_OK ? rc : finalRc;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, const Clock& clock, Log& log, DurableWrite afterWrite)
    : KeyValueStore(log), file_(std::move(file)), clock_(&clock), afterWrite_(std::move(afterWrite)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    int rc = Open(file_.string(), error);
    if (rc == SQLITE_OK) return;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        // Another program holds the file: it is not damaged, so it stays where it is.
        log.Warning("KeyValueStore: {} is in use by another program ({})", file_.string(), error);
        UseMemoryOnly();
        return;
    }
    Recover(error);
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

int SqliteKeyValueStore::Open(const std::string& target, std::string& error) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string journal;
    std::string check;
    if (rc == SQLITE_OK) rc = sqlite3_extended_result_codes(db_, 1);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, 500);
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA journal_mode=WAL", journal);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kDeleteAll, -1, &deleteAll_, nullptr);
    if (rc != SQLITE_OK) {
        error = fmt::format("{} ({})", db_ ? sqlite3_errmsg(db_) : "no memory", sqlite3_errstr(rc));
        Close();
        return rc;
    }
    if (journal != "wal" && target != ":memory:")
        log().Info("KeyValueStore: {} runs with journal mode \"{}\", not WAL", target, journal);
    return SQLITE_OK;
}

void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteKeyValueStore::Recover(std::string_view reason) {
    Close();
    if (!memoryOnly_) {
        std::string error;
        std::filesystem::path aside = CorruptFile::MoveAside(file_, *clock_, error, {"-wal", "-shm", "-journal"});
        if (aside.empty()) {
            log().Error("KeyValueStore: {} is unusable ({}) and could not be moved aside: {}", file_.string(), reason,
                       error);
        } else {
            log().Info("KeyValueStore: {} is unusable ({}); moved it aside to {} and started a fresh store",
                       file_.string(), reason, aside.string());
            if (afterWrite_) afterWrite_(aside);
            if (Open(file_.string(), error) == SQLITE_OK) {
                Written(true);
                return;
            }
            log().Warning("KeyValueStore: cannot start a fresh {}: {}", file_.string(), error);
        }
    }
    UseMemoryOnly();
}

void SqliteKeyValueStore::UseMemoryOnly() {
    Close();
    memoryOnly_ = true;
    log().Info("KeyValueStore: keeping values in memory only; nothing will be kept after this run");
    std::string error;
    if (Open(":memory:", error) != SQLITE_OK) log().Error("KeyValueStore: no store at all: {}", error);
}

SqliteKeyValueStore::Result SqliteKeyValueStore::Check(int rc, std::string_view what, std::string_view key) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return Result::Ok;
    log().Warning("KeyValueStore: {} \"{}\" failed: {} ({})", what, key, db_ ? sqlite3_errmsg(db_) : "closed",
               sqlite3_errstr(rc));
    return IsCorruption(rc) ? Result::Corrupt : Result::Failed;
}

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
            int bytes = sqlite3_column_bytes(select_, 1);
            out = Value(std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes)));
            break;
        }
    }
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
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
        switch (TypeOf(value)) {
            case Type::Bool: rc = sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0); break;
            case Type::Int32: rc = sqlite3_bind_int(upsert_, 3, std::get<std::int32_t>(value)); break;
            case Type::Int64: rc = sqlite3_bind_int64(upsert_, 3, std::get<std::int64_t>(value)); break;
            case Type::Float: rc = sqlite3_bind_double(upsert_, 3, std::get<float>(value)); break;
            case Type::String: rc = BindText(upsert_, 3, std::get<std::string>(value)); break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    return Check(rc, "saving", key);
}

SqliteKeyValueStore::Result SqliteKeyValueStore::DeleteOnce(std::string_view key) {
    if (!delete_) return Result::Failed;
    StatementReset reset{delete_};
    int rc = BindText(delete_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
    return Check(rc, "deleting", key);
}

bool SqliteKeyValueStore::Exists(std::string_view key) { return Read(key).has_value(); }

std::optional<KeyValueStore::Value> SqliteKeyValueStore::Read(std::string_view key) {
    std::optional<Value> out;
    if (ReadOnce(key, out) == Result::Corrupt) Recover("corrupt while reading");
    return out;
}

bool SqliteKeyValueStore::Write(std::string_view key, const Value& value) {
    Result r = WriteOnce(key, value);
    if (r == Result::Corrupt) {
        Recover("corrupt while saving");
        r = WriteOnce(key, value);
    }
    return Written(r == Result::Ok);
}

bool SqliteKeyValueStore::Delete(std::string_view key) {
    Result r = DeleteOnce(key);
    if (r == Result::Corrupt) Recover("corrupt while deleting");  // the fresh store lacks the key anyway
    return Written(r != Result::Failed);
}

bool SqliteKeyValueStore::DeleteAll() {
    Result r = Result::Failed;
    if (deleteAll_) {
        StatementReset reset{deleteAll_};
        r = Check(sqlite3_step(deleteAll_), "deleting all keys", "");
    }
    if (r == Result::Corrupt) Recover("corrupt while deleting all keys");
    return Written(r != Result::Failed);
}

bool SqliteKeyValueStore::Written(bool ok) {
    if (ok && !memoryOnly_ && afterWrite_) afterWrite_(file_);
    return ok;
}

}  // namespace host
