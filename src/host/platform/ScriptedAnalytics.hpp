/*
 * Appends each event, with its own copy of the name and details, to a public list in call order.
 */
#pragma once
#include "host/platform/Analytics.hpp"

#include <string>
#include <vector>

namespace host {

// Keeps every event for tests to read.
class ScriptedAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        Json::Value details;
    };
    void CustomEvent(std::string_view name, const Json::Value& details = Json::Value::object()) override {
        events.push_back({std::string(name), details});
    }
    std::vector<Event> events;
};

}  // namespace host
