/*
 * Forwards an event to the platform's analytics service, using the overload without details when
 * the pointer is null, so null is never dereferenced.
 */
#include "services/CustomAnalytics.hpp"

#include "host/platform/Platform.hpp"

namespace game {

void CustomAnalytics::CustomEvent(host::Engine& engine, std::string_view eventName, const host::Json::Value* details) {
    host::Analytics& analytics = engine.Get<host::Platform>().analytics();
    if (details) {
        analytics.CustomEvent(eventName, *details);
    } else {
        analytics.CustomEvent(eventName);
    }
}

}  // namespace game
