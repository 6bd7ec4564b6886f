#pragma once
#include "host/platform/Json.hpp"
#include "host/platform/ListenerList.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Log;

// Tuning values from the remote-settings service, with typed getters that fall back to the
// caller's default. Fresh values arrive in the background of a frame: they take effect, and
// the update listeners hear of it, in DeliverPending (the Platform module's BeginFrame).
class RemoteSettings {
public:
    explicit RemoteSettings(Log& log) : log_(&log) {}
    virtual ~RemoteSettings() = default;
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // Asks the service for fresh values.
    virtual void Refresh() = 0;

    bool Has(std::string_view key) const { return Json::Member(values_, key) != nullptr; }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    int AddUpdateListener(ListenerList::Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveUpdateListener(int id) { listeners_.Remove(id); }

    // Applies values that arrived since the last frame and tells the listeners.
    void DeliverPending();

protected:
    // The service answered with a whole set of values (a JSON object).
    void QueueUpdate(Json::Value values) { pending_ = std::move(values); }
    Log& log() const { return *log_; }

private:
    // The member, or null when absent; logs when present but not usable as the asked type.
    const Json::Value* Typed(std::string_view key, bool usable(const Json::Value&), const char* type) const;

    Log* log_;
    Json::Value values_ = Json::Value::object();
    std::optional<Json::Value> pending_;
    ListenerList listeners_;
};

}  // namespace host
