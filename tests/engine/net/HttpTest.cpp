/*
 * Sends requests to an HTTP server on a loopback port in the same process and checks what comes
 * back and when. Send() hands over a request whose reply handler appends the body, or the error
 * text if it failed, to `answers`. Replies arrive while the engine steps, so the tests send,
 * advance frames and then compare the list. RawEcho stands in where the exact bytes of the request
 * head matter.
 */
#include "engine/net/Http.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

class HttpTest : public EngineTest {
protected:
    HttpTest() {
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            const std::string body = request.has_file("log") ? request.get_file_value("log").content : request.body;
            response.set_content(body, "application/octet-stream");
        });
        server.set_keep_alive_max_count(1);
        url = fmt::format("http://127.0.0.1:{}/", server.bind_to_any_port("127.0.0.1"));
        // listen_after_bind() blocks, hence the thread. The constructor then waits until the
        // server runs, as a request or stop() might otherwise come too early.
        listening = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~HttpTest() override { server.stop(); }

    void Send(HttpRequest request) {
        Http::Send(std::move(request), Action<const HttpResponse&>::Unowned([this](const HttpResponse& response) {
                       answers.push_back(response.IsSuccess() ? response.body : response.error);
                   }));
    }
    HttpRequest Echo(std::string body) const { return {.method = HttpMethod::Post, .url = url + "echo", .body = body}; }

    httplib::Server server;
    // Declared after the server, so it is destroyed and joined first; the destructor has by then
    // called stop(), which ends the listening.
    std::jthread listening;
    std::string url;
    std::vector<std::string> answers;
};

TEST_F(HttpTest, EveryRequestIsAnsweredOnceInOrderInALaterFrame) {
    const std::string binary("a\0b", 3);
    Send(Echo(binary));
    Send({.method = HttpMethod::Post, .url = url + "echo", .form = {{"log", "a line"}}});
    Send({.url = url + "nothing"});
    Send({.url = "file:///etc/hostname"});
    EXPECT_TRUE(answers.empty());

    Step(3);
    EXPECT_THAT(answers, ElementsAre(binary, "a line", "HTTP 404", "Unsupported protocol"));
}

/// Answers one request with the request's own head, as it came over the wire. The server above would not show a
/// header without a value.
class RawEcho {
public:
    // Port 0 lets the system choose a free one, which getsockname() then reads back. The socket
    // listens before the thread starts, so a client can connect at once.
    RawEcho() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        answering = std::jthread([this] { Answer(); });
    }
    ~RawEcho() {
        // Wakes an accept() that no request came to.
        shutdown(listener, SHUT_RDWR);
        // Joined here and not by the member's own destructor, which would run after close() and
        // could leave Answer() on a closed descriptor.
        answering.join();
        close(listener);
    }

    int port = 0;

private:
    void Answer() const {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        std::string head;
        char buffer[1024];
        // The head may come in several pieces. Reading ends at the blank line, or when recv()
        // returns 0 or an error.
        for (ssize_t read;
             head.find("\r\n\r\n") == std::string::npos && (read = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
            head.append(buffer, size_t(read));
        }
        const std::string reply = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", head.size(), head);
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::jthread answering;
};

TEST_F(HttpTest, AHeaderWithoutAValueIsStillSentAndALineBreakInOneIsRefused) {
    const RawEcho echo;
    Send({.url = fmt::format("http://127.0.0.1:{}/", echo.port), .headers = {{"Token", ""}, {"Player", "7"}}});
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers.at(0), testing::HasSubstr("\r\nToken:\r\nPlayer: 7\r\n"));

    EXPECT_THAT([&] { Send({.url = url + "echo", .headers = {{"Token", "a\r\nPlayer: 8"}}}); },
                FailsWith("line break"));
}

TEST_F(HttpTest, AFailingReplyIsNamedAndTheOthersStillCome) {
    ExpectError("reply from " + url + "echo: no such account");
    Http::Send(Echo("first"),
               Action<const HttpResponse&>::Unowned([](const HttpResponse&) { Fail("no such account"); }));
    Send(Echo("second"));
    Step(3);
    EXPECT_THAT(answers, ElementsAre("second"));
}

TEST_F(HttpTest, ALostReplyTimesOutOnTheEnginesClockAndACancelledOneNeverComes) {
    // Replies other than "lost" take 2 seconds. "late" comes at 2, "lost" times out at 3, and
    // "cancelled", sent at 1.9 and due at 3.9, is dropped by CancelAll() at 3.1. Advancing to 6.1
    // shows that it stays away.
    Http::SetLatency(
        [](const HttpRequest& request, const HttpResponse&) { return request.body == "lost" ? INFINITY : 2; });
    HttpRequest lost = Echo("lost");
    lost.timeoutSeconds = 3;
    Send(lost);
    Send(Echo("late"));
    Advance(1.9f);
    EXPECT_TRUE(answers.empty());
    Send(Echo("cancelled"));
    Advance(1.2f);
    Http::CancelAll();
    Advance(3);
    EXPECT_THAT(answers, ElementsAre("late", "timed out"));
}

}  // namespace
}  // namespace nf
