/*
 * Loads a JSON object from a file and queues it as the new settings. Each check returns before
 * QueueUpdate, so only a complete, valid object gets that far.
 */
#include "host/platform/FileRemoteSettings.hpp"

#include "host/core/Log.hpp"
#include "host/platform/FileReader.hpp"

#include <system_error>

namespace host {

FileRemoteSettings::FileRemoteSettings(std::filesystem::path file, Log& log)
    : RemoteSettings(log), file_(std::move(file)) {
    // Runs after file_ is set, which Refresh needs.
    Refresh();
}

void FileRemoteSettings::Refresh() {
    std::error_code ec;
    std::string text;
    if (!std::filesystem::exists(file_, ec)) {
        log().Info("RemoteSettings: no {}; keeping the current values", file_.string());
        return;
    }
    std::string error;
    if (!FileReader::Read(file_, text, error, kSizeLimit)) {
        log().Warning("RemoteSettings: {}; keeping the current values", error);
        return;
    }
    Json::Value values;
    // Parse has already logged the reason.
    if (!Json::Parse(text, values, log(), file_.string())) return;
    if (!values.is_object()) {
        log().Info("{}: remote settings must be a JSON object; keeping the current values", file_.string());
        return;
    }
    QueueUpdate(std::move(values));
}

}  // namespace host
