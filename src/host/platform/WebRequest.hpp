#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// One HTTP request and, once it has finished, its answer. The service that sent it fills it
// in on the main thread, in the frame's platform step; until then isDone() is false. A
// request fails on a network error, a timeout, an answer larger than its limit, a refused
// address or an HTTP status of 400 or more; error() then says why.
class WebRequest {
public:
    enum class Method { Head, Get };
    using Header = std::pair<std::string, std::string>;

    struct Limits {
        float timeoutSeconds = 10;               // the whole transfer
        std::size_t maxBytes = 4 * 1024 * 1024;  // of the body
    };

    WebRequest(Method method, std::string address) : method_(method), address_(std::move(address)) {}

    Method method() const { return method_; }
    const std::string& address() const { return address_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty while sending and after a success.
    const std::string& error() const { return error_; }
    // The HTTP status of the answer, 0 when none arrived.
    int status() const { return status_; }
    // The final answer's headers in arrival order (those of redirects are dropped).
    const std::vector<Header>& headers() const { return headers_; }
    // The value of the first header of that name (names compare without case), or null.
    const std::string* FindHeader(std::string_view name) const;
    const std::vector<std::uint8_t>& body() const { return body_; }

    // For the services: the outcome, main thread only.
    void Succeed(int status, std::vector<Header> headers, std::vector<std::uint8_t> body);
    void Fail(std::string error, int status = 0, std::vector<Header> headers = {});

private:
    Method method_;
    std::string address_;
    bool done_ = false;
    std::string error_;
    int status_ = 0;
    std::vector<Header> headers_;
    std::vector<std::uint8_t> body_;
};

}  // namespace host
