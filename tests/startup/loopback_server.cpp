#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace {

// A listening socket on 127.0.0.1 at a port the system picks.
int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks bind for port 0, meaning any free one, and getsockname then writes
    // the chosen port back into it.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback socket");
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a client that has hung up into an error return instead of a SIGPIPE that would end
        // the test process.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

LoopbackServer::LoopbackServer(std::map<std::string, Response> routes) : routes_(std::move(routes)) {
    listener_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    release();
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::release() {
    {
        std::lock_guard hold(holding_);
        releasing_ = true;
    }
    released_.notify_all();
}

std::string LoopbackServer::closedPortUrl() {
    int port = 0;
    ::close(listenOnLoopback(port));
    return "http://127.0.0.1:" + std::to_string(port) + "/libtext.so";
}

void LoopbackServer::serve() {
    while (!stopping_) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void LoopbackServer::answer(int connection) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const auto route = routes_.find(path);
    const Response response = route != routes_.end() ? route->second : Response{404, {}, "not here"};
    ++requests_;
    if (response.held) {
        std::unique_lock hold(holding_);
        released_.wait(hold, [this] { return releasing_; });
    }
    if (response.silent) {
        // Until the client gives up and closes, or the server stops.
        pollfd waiting{connection, POLLIN, 0};
        while (!stopping_)
            if (::poll(&waiting, 1, 100) > 0 && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
        return;
    }

    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Answer\r\nConnection: close\r\n";
    if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
    if (!response.endless) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "\r\n";
    if (!sendAll(connection, head)) return;
    if (!response.endless) {
        sendAll(connection, response.body);
        return;
    }
    const std::string block(1 << 16, 'x');
    while (!stopping_ && sendAll(connection, block)) {
    }
}
