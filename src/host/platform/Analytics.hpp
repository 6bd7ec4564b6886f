#pragma once
#include "host/platform/Json.hpp"

#include <string_view>

namespace host {

// The analytics sink: named events with optional details (a string-keyed dictionary).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(std::string_view name, const Json::Value& details = Json::Value::object()) = 0;
};

}  // namespace host
