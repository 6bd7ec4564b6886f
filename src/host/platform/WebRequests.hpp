#pragma once
#include "host/platform/WebRequest.hpp"

#include <memory>
#include <string_view>

namespace host {

// HTTP requests for game code. Send returns at once; the transfer runs elsewhere and its
// outcome is filled into the request on the main thread, in the frame's platform step, as
// other platform results are. A sequence waits for it with
// co_await WaitWhile([r] { return !r->isDone(); }). Only http and https addresses are sent.
class WebRequests {
public:
    virtual ~WebRequests() = default;

    // Whether a request to the address can get anywhere: a network interface is up (a
    // loopback address needs only the machine itself).
    virtual bool Reachable(std::string_view address) const = 0;
    virtual std::shared_ptr<const WebRequest> Send(WebRequest::Method method, std::string_view address,
                                                   const WebRequest::Limits& limits) = 0;
    std::shared_ptr<const WebRequest> Send(WebRequest::Method method, std::string_view address) {
        return Send(method, address, WebRequest::Limits{});
    }

    // True for an address whose host is 127.x.x.x, [::1] or localhost.
    static bool IsLoopbackAddress(std::string_view address);
};

}  // namespace host
