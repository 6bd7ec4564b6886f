/*
 * Answers each request with an object that has already failed with kReason, so code waiting on
 * isDone() carries on immediately.
 */
#include "host/platform/UnavailableWebRequests.hpp"

namespace host {

std::shared_ptr<const WebRequest> UnavailableWebRequests::Send(WebRequest::Method method, std::string_view address,
                                                               const WebRequest::Limits&) {
    auto request = std::make_shared<WebRequest>(method, std::string(address));
    request->Fail(kReason);
    return request;
}

}  // namespace host
