#include "services/CustomAnalytics.hpp"

#include "host/core/Log.hpp"

namespace game {

void CustomAnalytics::CustomEvent(host::Log& log, std::string_view eventName, const host::Json::Value* details) {
    if (details && !details->empty()) {
        log.Info("Analytics: {} {}", eventName, host::Json::Dump(*details));
    } else {
        log.Info("Analytics: {}", eventName);
    }
}

}  // namespace game
