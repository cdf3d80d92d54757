#include "engine/net/Http.h"

#include <httplib.h>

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

TEST_F(HttpTest, ALostReplyTimesOutOnTheEnginesClockAndACancelledOneNeverComes) {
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
