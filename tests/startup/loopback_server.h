// A small HTTP server on the loopback interface for the tests of fetching: it answers each
// request for one of its paths with that path's response, and any other with 404. It takes
// one connection at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    struct Response {
        int status = 200;
        std::string location;  // sent as the Location header when not empty
        std::string body;
        bool endless = false;  // a body that never ends, with no length given
        bool silent = false;   // no answer at all: the request is read and nothing comes back
        bool held = false;     // answered only once release() has been called
    };

    explicit LoopbackServer(std::map<std::string, Response> routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    // An address on the loopback interface where nothing listens.
    static std::string closedPortUrl();
    // How many requests have come in so far.
    int requests() const { return requests_; }
    // Lets the held responses go out.
    void release();

private:
    void serve();
    void answer(int connection);

    std::map<std::string, Response> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex holding_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::thread thread_;
};
