#pragma once
#include "host/platform/WebRequests.hpp"

namespace host {

// Where the program has no HTTP client (the browser build, tests that do not start a
// server): nothing is reachable and every request fails at once with that reason.
class UnavailableWebRequests final : public WebRequests {
public:
    static constexpr const char* kReason = "web requests are not available in this build";

    bool Reachable(std::string_view) const override { return false; }
    std::shared_ptr<const WebRequest> Send(WebRequest::Method method, std::string_view address,
                                           const WebRequest::Limits& limits) override;
    using WebRequests::Send;
};

}  // namespace host
