/*
 * Looks up each setting in the current JSON object and converts it only after a type check, so a
 * missing or wrongly typed member gives the caller's default. The getters share one lookup, which
 * logs the wrong type but not a plain absence. New values wait in a pending slot and replace the
 * current set in one step.
 */
#include "host/platform/RemoteSettings.hpp"

#include "host/core/Log.hpp"

namespace host {

const Json::Value* RemoteSettings::Typed(std::string_view key, bool usable(const Json::Value&),
                                         const char* type) const {
    const Json::Value* value = Json::Member(values_, key);
    if (value && !usable(*value)) {
        log_->Info("RemoteSettings: \"{}\" is {}, not {}; using the default", key, Json::Dump(*value), type);
        return nullptr;
    }
    // Points into values_, so it must be used before DeliverPending replaces them.
    return value;
}

std::int32_t RemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Json::Value* v = Typed(
        key, [](const Json::Value& j) { return Json::AsInt32(j).has_value(); }, "a 32-bit integer");
    return v ? Json::ToInt32(*v, defaultValue) : defaultValue;
}

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
    const Json::Value* v = Typed(key, [](const Json::Value& j) { return j.is_number(); }, "a number");
    return v ? Json::ToFloat(*v, defaultValue) : defaultValue;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
    const Json::Value* v = Typed(key, [](const Json::Value& j) { return j.is_boolean(); }, "a boolean");
    return v ? Json::ToBool(*v, defaultValue) : defaultValue;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json::Value* v = Typed(key, [](const Json::Value& j) { return j.is_string(); }, "a string");
    return v ? Json::ToString(*v) : std::string(defaultValue);
}

void RemoteSettings::DeliverPending() {
    if (!pending_) return;
    // The whole set is replaced, not merged: a key absent from the new one falls back to defaults
    // again.
    values_ = std::move(*pending_);
    // Emptied before the listeners run, so an update queued by a listener stays for the next call.
    pending_.reset();
    listeners_.Notify();
}

}  // namespace host
