/*
 * Runs web requests against a small HTTP server inside the test and checks what the caller sees:
 * status, headers, body or a reason for failure. Send returns a shared request at once, the
 * transfer goes on elsewhere, and the result reaches the request only when the queue is run on the
 * test's thread. Tests must therefore pump the queue before they read a result. The last tests
 * cover loopback addresses and the service that refuses everything.
 */
#include "host/platform/CurlWebRequests.hpp"

#include "host/platform/MainThreadQueue.hpp"
#include "host/platform/UnavailableWebRequests.hpp"
#include "support/LocalHttpServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

class CurlWebRequestsTest : public ::testing::Test {
protected:
    // Delivers queued results, as a frame does, until the request is done (or 10 s pass).
    void Finish(const std::shared_ptr<const host::WebRequest>& request) {
        // The limit turns a lost result into a failed check instead of a hang, so callers still
        // have to check isDone afterwards. The steady clock keeps the limit right if the system
        // time is changed.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && std::chrono::steady_clock::now() < until) {
            queue.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before web, which is built on it: members are destroyed in reverse order, so the
    // queue is still there while web shuts down.
    host::MainThreadQueue queue;
    test::LocalHttpServer server;
    host::CurlWebRequests web{queue};
};

TEST_F(CurlWebRequestsTest, HeadGivesTheHeadersAndGetTheBytesOnTheMainThreadOnly) {
    server.Set("/doc.json", {200, {{"Last-Modified", "Wed, 23 Dec 2026 10:00:00 GMT"}}, "{\"a\":1}"});
    auto head = web.Send(host::WebRequest::Method::Head, server.base() + "doc.json");
    auto get = web.Send(host::WebRequest::Method::Get, server.base() + "doc.json");
    // Long enough for both local transfers to end, yet neither request may be done, because
    // nothing has run the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(head->isDone()) << "results wait for the main thread";
    Finish(head);
    // Returns at once if the result of get was already delivered while waiting for head.
    Finish(get);
    ASSERT_TRUE(head->succeeded()) << head->error();
    EXPECT_EQ(head->status(), 200);
    ASSERT_NE(head->FindHeader("last-modified"), nullptr);
    EXPECT_EQ(*head->FindHeader("LAST-MODIFIED"), "Wed, 23 Dec 2026 10:00:00 GMT");
    EXPECT_TRUE(head->body().empty());
    ASSERT_TRUE(get->succeeded()) << get->error();
    EXPECT_EQ(std::string(get->body().begin(), get->body().end()), "{\"a\":1}");
    EXPECT_EQ(server.Count("HEAD", "/doc.json"), 1);
    EXPECT_EQ(server.Count("GET", "/doc.json"), 1);
}

// Each failure must end the request, leave the body empty and name its cause. The slow answer
// takes 1 s against a limit of 0.3 s, and the huge one has 65536 bytes against 1024.
TEST_F(CurlWebRequestsTest, FailuresSayWhy) {
    server.Set("/missing", {404, {}, "no"});
    server.Set("/broken", {500, {}, "oops"});
    server.Set("/slow", {200, {}, "late", 1000});
    server.Set("/huge", {200, {}, std::string(64 * 1024, 'x')});
    server.Set("/cut", {200, {}, std::string(1000, 'x'), 0, 10});
    // The port of a server that is destroyed at the end of the block, so that nothing should be
    // listening there when the request is made.
    std::optional<int> closedPort;
    {
        test::LocalHttpServer gone;
        closedPort = gone.port();
    }
    struct Case {
        std::string address;
        host::WebRequest::Limits limits;
        const char* reason;
    };
    const Case cases[] = {
        {server.base() + "missing", {}, "HTTP status 404"},
        {server.base() + "broken", {}, "HTTP status 500"},
        {server.base() + "slow", {0.3f, 1024}, "timed out"},
        {server.base() + "huge", {5, 1024}, "larger than 1024 bytes"},
        {server.base() + "cut", {}, "transfer"},
        {"http://127.0.0.1:" + std::to_string(*closedPort) + "/down", {}, "onnect"},
        {"file:///etc/passwd", {}, "refused"},
        {"javascript:alert(1)", {}, "refused"},
        {"ftp://127.0.0.1/x", {}, "refused"},
    };
    for (const Case& c : cases) {
        auto request = web.Send(host::WebRequest::Method::Get, c.address, c.limits);
        Finish(request);
        ASSERT_TRUE(request->isDone()) << c.address;
        EXPECT_FALSE(request->succeeded()) << c.address;
        // Holds for the 404 and 500 answers too, although the server sends them with text.
        EXPECT_TRUE(request->body().empty()) << c.address;
        // Only a part of the message is compared; "onnect" matches both "Connect" and "connect".
        EXPECT_NE(request->error().find(c.reason), std::string::npos) << c.address << ": " << request->error();
    }
}

TEST_F(CurlWebRequestsTest, ARedirectToAnotherSchemeIsNotFollowed) {
    server.Set("/away", {302, {{"Location", "file:///etc/passwd"}}, ""});
    auto request = web.Send(host::WebRequest::Method::Get, server.base() + "away");
    Finish(request);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_TRUE(request->body().empty());
}

// The answer is held back for 5 s and the request may take 30 s, so finishing in under 3 s shows
// that the destructor does not wait for the transfer. The request outlives the service through its
// shared pointer and must still end as failed once the queue has run.
TEST(CurlWebRequestsLifetime, DestroyingTheServiceCancelsATransferInFlight) {
    host::MainThreadQueue queue;
    test::LocalHttpServer server;
    server.Set("/slow", {200, {}, "late", 5000});
    auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const host::WebRequest> request;
    {
        host::CurlWebRequests web(queue);
        request = web.Send(host::WebRequest::Method::Get, server.base() + "slow", {30, 1024});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    queue.RunPending();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
}

// The host alone decides: the whole 127 range counts, letter case and a user name before the host
// do not matter, and localhost as the start of a longer name is not enough. Without a scheme the
// text is no address.
TEST(WebRequests, LoopbackAddresses) {
    struct Case {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/x", true}, {"https://localhost/x", true},   {"http://[::1]:80/", true},
        {"http://LOCALHOST", true},        {"http://127.9.9.9", true},      {"http://example.org/", false},
        {"http://localhost.example.org/", false}, {"http://user@127.0.0.1/", true}, {"127.0.0.1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host::WebRequests::IsLoopbackAddress(c.address), c.loopback) << c.address;
    host::MainThreadQueue queue;
    host::CurlWebRequests web(queue);
    EXPECT_TRUE(web.Reachable("http://127.0.0.1:1/"));
}

// No queue is involved here, so the request has to be finished already when Send returns.
TEST(WebRequests, TheUnavailableServiceReachesNothingAndFailsAtOnce) {
    host::UnavailableWebRequests web;
    EXPECT_FALSE(web.Reachable("http://127.0.0.1/"));
    auto request = web.Send(host::WebRequest::Method::Head, "http://127.0.0.1/");
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), host::UnavailableWebRequests::kReason);
}

}  // namespace
