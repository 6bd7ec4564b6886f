#pragma once
#include "host/platform/WebRequests.hpp"

#include <atomic>
#include <list>
#include <thread>

namespace host {

class MainThreadQueue;

// HTTP over libcurl, one worker thread a transfer; the outcome is posted to the main thread
// queue. Only http and https are spoken, also after a redirect (at most three). The body is
// cut off at the request's byte limit and the whole transfer at its timeout, both reported
// as failures. Destroying the service cancels what is still in flight and waits for it.
// Built only where SKYRUSH_HAS_CURL is 1: the browser build has no libcurl and uses
// UnavailableWebRequests instead.
class CurlWebRequests final : public WebRequests {
public:
    explicit CurlWebRequests(MainThreadQueue& mainThread);
    ~CurlWebRequests() override;

    bool Reachable(std::string_view address) const override;
    std::shared_ptr<const WebRequest> Send(WebRequest::Method method, std::string_view address,
                                           const WebRequest::Limits& limits) override;
    using WebRequests::Send;

private:
    struct Transfer {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void ReapFinished();

    MainThreadQueue* mainThread_;
    std::atomic<bool> stopping_{false};
    std::list<Transfer> transfers_;
};

}  // namespace host
