/*
 * Runs each web request as a blocking libcurl transfer on a thread of its own. Send creates the
 * shared request object, the worker calls Perform, and the closure it posts completes the request,
 * so callers see the outcome only once the queue has run that closure; a refused address fails
 * inside Send. The workers share stopping_, which the progress callback polls. The list of
 * transfers has no lock, so Send and the destructor must be called from one thread.
 */
#include "host/platform/CurlWebRequests.hpp"

#include "host/platform/AppServices.hpp"
#include "host/platform/MainThreadQueue.hpp"

#if SKYRUSH_HAS_CURL
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <fmt/format.h>

#include <mutex>

namespace host {

#if SKYRUSH_HAS_CURL

namespace {

struct Outcome {
    int status = 0;
    std::string error;
    std::vector<WebRequest::Header> headers;
    std::vector<std::uint8_t> body;
};

struct TransferState {
    const std::atomic<bool>* stopping = nullptr;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    Outcome outcome;
};

// Counts the bytes as they arrive, since CURLOPT_MAXFILESIZE_LARGE may not know the size
// beforehand. With maxBytes 100 and 90 held, a block of 10 fits and one of 11 ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    std::size_t bytes = size * count;
    if (state->outcome.body.size() + bytes > state->maxBytes) {
        state->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    state->outcome.body.insert(state->outcome.body.end(), data, data + bytes);
    return bytes;
}

// Called for each header line, status lines included. "Name:  x" is kept as "Name" and "x"; the
// blank line that closes the headers has no colon and is passed over.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        state->outcome.headers.clear();  // a new answer (after a redirect or a 100 Continue)
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        state->outcome.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return bytes;
}

// libcurl calls this also while no data moves, so a stalled transfer notices the stop flag too.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return state->stopping->load() ? 1 : 0;  // non-zero aborts
}

Outcome Perform(WebRequest::Method method, const std::string& address, const WebRequest::Limits& limits,
                const std::atomic<bool>& stopping) {
    TransferState state;
    state.stopping = &stopping;
    state.maxBytes = limits.maxBytes;
    CURL* curl = curl_easy_init();
    if (!curl) {
        state.outcome.error = "could not start a transfer";
        return state.outcome;
    }
    char message[CURL_ERROR_SIZE] = {};
    long timeoutMs = static_cast<long>(limits.timeoutSeconds * 1000.0f);
    // libcurl reads 0 as no timeout, so 0.0004 s, cut to 0 ms above, has to become 1.
    if (timeoutMs < 1) timeoutMs = 1;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    // Without this libcurl may use signals for timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (method == WebRequest::Method::Head) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);

    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    state.outcome.status = static_cast<int>(status);
    // tooLarge is tested first, because the abort by OnBody comes back from libcurl as a plain
    // write error.
    if (state.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        state.outcome.error = fmt::format("answer larger than {} bytes", limits.maxBytes);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        state.outcome.error = fmt::format("timed out after {} s", limits.timeoutSeconds);
    } else if (result != CURLE_OK) {
        state.outcome.error = message[0] ? std::string(message) : std::string(curl_easy_strerror(result));
    } else if (status >= 400) {
        state.outcome.error = fmt::format("HTTP status {}", status);
    }
    // A failed request keeps its status and headers but no partial body.
    if (!state.outcome.error.empty()) state.outcome.body.clear();
    return state.outcome;
}

}  // namespace

CurlWebRequests::CurlWebRequests(MainThreadQueue& mainThread) : mainThread_(&mainThread) {
    // The flag is shared by all instances, so libcurl's global setup runs once, before the first
    // transfer.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The flag goes up before the joins, otherwise a join could last until the transfer's timeout.
// Workers post to the queue until they are joined, so the queue must outlive this object; closures
// still queued hold only the request and its outcome.
CurlWebRequests::~CurlWebRequests() {
    stopping_ = true;
    for (Transfer& t : transfers_)
        if (t.thread.joinable()) t.thread.join();
}

// Contacts no host: one non-loopback interface that is up and running is enough. Loopback
// addresses are answered first because the loop passes over that interface.
bool CurlWebRequests::Reachable(std::string_view address) const {
    if (IsLoopbackAddress(address)) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

// A finished worker has almost nothing left to run, so join hardly waits. It cannot be left out:
// destroying a joinable std::thread ends the program.
void CurlWebRequests::ReapFinished() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->finished) {
            it->thread.join();
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<const WebRequest> CurlWebRequests::Send(WebRequest::Method method, std::string_view address,
                                                        const WebRequest::Limits& limits) {
    ReapFinished();
    auto request = std::make_shared<WebRequest>(method, std::string(address));
    if (!AppServices::IsWebAddress(address)) {
        request->Fail("refused: not an http or https address");
        return request;
    }
    // A list keeps its elements in place, so the worker's reference survives other entries coming
    // and going.
    Transfer& transfer = transfers_.emplace_back();
    transfer.thread = std::thread([this, request, limits, &transfer] {
        Outcome outcome = Perform(request->method(), request->address(), limits, stopping_);
        mainThread_->Post([request, outcome = std::move(outcome)]() mutable {
            if (outcome.error.empty()) {
                request->Succeed(outcome.status, std::move(outcome.headers), std::move(outcome.body));
            } else {
                request->Fail(std::move(outcome.error), outcome.status, std::move(outcome.headers));
            }
        });
        // Set last: once it is true, ReapFinished may join the thread and erase transfer.
        transfer.finished = true;
    });
    return request;
}

#endif  // SKYRUSH_HAS_CURL

}  // namespace host
