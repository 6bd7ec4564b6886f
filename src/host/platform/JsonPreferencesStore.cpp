/*
 * Keeps string preferences in a map and touches the disk at two points: Load, run by the
 * constructor, and Flush. Setting or deleting a key changes only the map and marks it dirty, so
 * the change is lost unless Flush runs afterwards. A file that could not be read sets a flag, and
 * from then on Flush refuses to write changes.
 */
#include "host/platform/JsonPreferencesStore.hpp"

#include "host/core/Log.hpp"
#include "host/platform/AtomicFile.hpp"
#include "host/platform/CorruptFile.hpp"
#include "host/platform/FileReader.hpp"
#include "host/platform/Json.hpp"

#include <system_error>

namespace host {

JsonPreferencesStore::JsonPreferencesStore(std::filesystem::path file, const Clock& clock, Log& log,
                                           DurableWrite afterWrite)
    : file_(std::move(file)), log_(&log), afterWrite_(std::move(afterWrite)) {
    Load(clock);
}

void JsonPreferencesStore::Load(const Clock& clock) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string text, error;
    Json::Value root;
    if (!FileReader::Read(file_, text, error, kSizeLimit)) {
        log_->Warning("Preferences: {}; starting empty and leaving the file as it is", error);
        keepOffFile_ = true;
        return;
    }
    if (Json::Parse(text, root, *log_, file_.string()) && root.is_object()) {
        for (const auto& [key, value] : root.items()) {
            // Other types are dropped from memory, so the next flush that writes leaves them out
            // of the file too: {"A": "x", "B": 3} becomes {"A": "x"}.
            if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                log_->Warning("{}: \"{}\" is not a string; ignored", file_.string(), key);
            }
        }
        return;
    }
    std::filesystem::path aside = CorruptFile::MoveAside(file_, clock, error);
    if (aside.empty()) {
        log_->Error("{}: unusable preferences ({}); could not move them aside: {}", file_.string(),
                   "not a JSON object", error);
    } else {
        log_->Info("{}: unusable preferences ({}); moved them aside to {} and started empty", file_.string(),
                   "not a JSON object", aside.string());
        // The move touches two names, the new one and the old, so the callback gets both paths.
        if (afterWrite_) {
            afterWrite_(aside);
            afterWrite_(file_);
        }
    }
}

bool JsonPreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string JsonPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void JsonPreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    // Set even when the value is the same as before, so the next Flush writes the file again.
    dirty_ = true;
}

void JsonPreferencesStore::DeleteKey(std::string_view key) {
    // Deleting an absent key leaves dirty_ alone and causes no write.
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

bool JsonPreferencesStore::Flush() {
    // With no changes this is a success, even when the file could not be read at start.
    if (!dirty_) return true;
    if (keepOffFile_) {
        log_->Warning("Preferences: not writing {}: it could not be read at start, so it is left alone", file_.string());
        return false;
    }
    Json::Value root = Json::Value::object();
    for (const auto& [key, value] : values_) root[key] = value;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!AtomicFile::Write(file_, Json::Dump(root, 2) + "\n", error)) {
        log_->Warning("Preferences: {}", error);
        return false;
    }
    // Cleared only once the write has succeeded, so after a failure the next Flush tries again
    // with the same values.
    dirty_ = false;
    if (afterWrite_) afterWrite_(file_);
    return true;
}

}  // namespace host
