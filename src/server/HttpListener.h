// Serves HTTP on threads of its own, from its construction to its destruction.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "server/Transport.h"

namespace httplib {
class Server;
}

namespace nf::server {

class HttpListener {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    /// Port 0 takes any free one. Throws if it cannot listen. `answer` may be called by several threads at once.
    HttpListener(const std::string& host, int port, std::function<Response(const Request&)> answer);
    ~HttpListener();

    int Port() const { return port; }

private:
    void Bind(const std::string& host);

    std::unique_ptr<httplib::Server> http;
    int port;
    std::thread thread;
};

}  // namespace nf::server
