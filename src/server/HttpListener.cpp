#include "server/HttpListener.h"

#include <fmt/format.h>
#include <httplib.h>

#include <cstring>

namespace nf::server {
namespace {

constexpr int kWorkerThreads = 4;

/// The library drops a header line whose value is empty, and a header that is absent reads as empty, so the two come
/// to the same: the game sends "Token" empty until it has logged in.
Request Translate(const httplib::Request& request) {
    return {.path = request.path.substr(1),
            .token = request.get_header_value("Token"),
            .requestId = request.get_header_value("X-Request-ID"),
            .body = request.has_file("log") ? request.get_file_value("log").content : request.body,
            .version = request.get_param_value("version"),
            .language = request.get_param_value("lang")};
}

/// The library holds only a body of a declared length to the size limit, and not what it inflates to.
httplib::Server::HandlerResponse RefuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    if (request.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
    if (request.has_header("Transfer-Encoding") || !request.has_header("Content-Length")) {
        response.status = 411;
    } else if (request.has_header("Content-Encoding")) {
        response.status = 415;
    } else {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

HttpListener::HttpListener(const std::string& host, int port, std::function<Response(const Request&)> answer)
    : http(std::make_unique<httplib::Server>()), port(port) {
    const auto handler = [answer = std::move(answer)](const httplib::Request& request, httplib::Response& response) {
        const Response answered = answer(Translate(request));
        response.status = answered.status;
        response.set_content(answered.body, answered.contentType);
    };
    http->Get(fmt::format("/{}", kVersionCheckPath), handler);
    http->Post(fmt::format("/({}|[0-9]{{5}})", kClientLogPath), handler);
    http->set_pre_routing_handler(RefuseUnboundedBody);
    http->set_payload_max_length(kMaxBodyBytes);
    http->set_tcp_nodelay(true);
    // An idle connection would hold a worker, and stopping would wait for it.
    http->set_keep_alive_max_count(1);
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };

    Bind(host);
    thread = std::thread([this] { http->listen_after_bind(); });
    // stop() is lost on a server that is not running yet.
    while (!http->is_running()) std::this_thread::yield();
}

HttpListener::~HttpListener() {
    http->stop();
    thread.join();
}

void HttpListener::Bind(const std::string& host) {
    // In place of the library's SO_REUSEPORT, with which a second server would silently share the port.
    const auto listening = std::make_shared<socket_t>();
    http->set_socket_options([listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });

    const int wanted = port;
    if (wanted == 0) port = http->bind_to_any_port(host);
    if (wanted == 0 ? port < 0 : !http->bind_to_port(host, port)) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", host, wanted, std::strerror(errno)));
    }
    // The library's backlog of 5 would make a burst of requests wait a second for a retransmission.
    listen(*listening, SOMAXCONN);
}

}  // namespace nf::server
