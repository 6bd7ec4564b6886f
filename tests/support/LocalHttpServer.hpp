/*
 * Serves scripted answers from a background thread that runs from the constructor to the
 * destructor. For each connection Serve calls Handle, which reads one request, logs it, looks up
 * its path and sends the answer, with a 404 for an unknown path. The test's thread fills the table
 * and reads the log meanwhile, so one mutex guards both. The waits are short or bounded, so that
 * the stop flag is soon noticed.
 */
#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 at a free port, answering from a table of
// paths set by the test. One connection at a time, closed after each answer. An answer can
// be held back (a slow server) or cut short (fewer body bytes than its Content-Length).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int delayMs = 0;       // before anything is sent
        // With the body "hello" and a value of 2, "he" goes out under a Content-Length of 5. A
        // negative value sends the whole body.
        long cutAfter = -1;    // send only this many body bytes, then close
    };
    struct Request {
        std::string method;
        std::string path;
    };

    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below, so tests
        // running side by side do not collide.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the thread must have ended before the listener is closed, as Serve still
    // polls and accepts on it.
    ~LocalHttpServer() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }
    // A copy would close the same descriptor a second time.
    LocalHttpServer(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // Returns a copy, so that the caller can walk it while the server thread appends.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int Count(const std::string& method, const std::string& path) const {
        int n = 0;
        for (const Request& r : requests()) n += r.method == method && r.path == path;
        return n;
    }

private:
    void Serve() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to the stop flag; a blocking accept could
            // keep the destructor's join waiting forever.
            if (poll(&p, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            Handle(connection);
            close(connection);
        }
    }

    void Handle(int connection) {
        std::string request;
        char buffer[4096];
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{connection, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                if (stopping_) return;
                continue;
            }
            ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // "GET /a HTTP/1.1" has its spaces at 3 and 6, which gives the method "GET" and the path
        // "/a".
        std::size_t space = request.find(' ');
        std::size_t space2 = request.find(' ', space + 1);
        if (space == std::string::npos || space2 == std::string::npos) return;
        Request r{request.substr(0, space), request.substr(space + 1, space2 - space - 1)};
        Answer answer;
        {
            // The lock ends before the delay, so a slow answer does not block Set, and its request
            // can already be counted.
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            auto it = answers_.find(r.path);
            if (it == answers_.end()) {
                answer.status = 404;
                answer.body = "not found";
            } else {
                answer = it->second;
            }
        }
        // Sleeps in slices of 10 ms to notice a stop; a delay of 25 takes three slices.
        for (int waited = 0; waited < answer.delayMs; waited += 10) {
            if (stopping_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\n";
        for (const auto& [name, value] : answer.headers) text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (r.method != "HEAD") {
            std::size_t bytes = answer.cutAfter >= 0 ? static_cast<std::size_t>(answer.cutAfter) : answer.body.size();
            text += answer.body.substr(0, bytes);
        }
        std::size_t sent = 0;
        while (sent < text.size()) {
            // MSG_NOSIGNAL turns a client that hung up into an error return, where SIGPIPE would
            // end the test process.
            ssize_t n = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
        shutdown(connection, SHUT_WR);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace test
