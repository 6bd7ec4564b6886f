#pragma once
#include "host/core/Log.hpp"
#include "host/platform/RemoteSettings.hpp"

namespace host {

// Remote settings for tests. Refresh answers with `response` (when set) or fails with
// `failCode`; Push sends values unasked, as the service does at start. Either way the
// values take effect at the next frame.
class ScriptedRemoteSettings final : public RemoteSettings {
public:
    using RemoteSettings::RemoteSettings;

    void Refresh() override {
        ++refreshCalls;
        if (failCode != 0) {
            log().Warning("RemoteSettings: fetch failed with code {}", failCode);
        } else if (response) {
            QueueUpdate(*response);
        }
    }
    void Push(Json::Value values) { QueueUpdate(std::move(values)); }

    std::optional<Json::Value> response;
    int failCode = 0;
    int refreshCalls = 0;
};

}  // namespace host
