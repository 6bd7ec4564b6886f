/*
 * Records how a request ended and looks up headers in its answer. Succeed and Fail both overwrite
 * error, status, headers and body together, so nothing of an earlier outcome is left behind.
 */
#include "host/platform/WebRequest.hpp"

#include <algorithm>
#include <cctype>

namespace host {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 may be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::string* WebRequest::FindHeader(std::string_view name) const {
    for (const Header& h : headers_)
        if (SameName(h.first, name)) return &h.second;
    return nullptr;
}

void WebRequest::Succeed(int status, std::vector<Header> headers, std::vector<std::uint8_t> body) {
    done_ = true;
    error_.clear();
    status_ = status;
    headers_ = std::move(headers);
    body_ = std::move(body);
}

void WebRequest::Fail(std::string error, int status, std::vector<Header> headers) {
    done_ = true;
    // succeeded() tests for an empty error, so an empty reason is replaced here; otherwise the
    // failure would read as a success.
    error_ = error.empty() ? "request failed" : std::move(error);
    status_ = status;
    headers_ = std::move(headers);
    body_.clear();
}

}  // namespace host
