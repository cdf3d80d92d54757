// The fixture of the server's tests: a bare HTTP client in the game's place. Requests are written in protobuf's text
// format. Figures come from the baked tables, so that tuning them breaks nothing here.
#pragma once

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "server/rules/Account.h"
#include "server/rules/Calendar.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

namespace nf::server {

struct Client {
    /// A POST, or with no body a GET.
    Response Send(const std::string& path, const std::optional<std::string>& body,
                  const std::string& contentType = "application/octet-stream");

    template <class Request, class Reply, class... Args>
    Reply Post(Exchange<Request, Reply> exchange, std::string_view text = "", const Args&... args) {
        std::string body;
        if constexpr (!std::is_same_v<Request, NoBody>) {
            Request request;
            EXPECT_TRUE(
                google::protobuf::TextFormat::ParseFromString(fmt::format(fmt::runtime(text), args...), &request));
            body = request.SerializeAsString();
        }
        const Response response = Send(std::to_string(exchange.id), body);
        Reply reply;
        EXPECT_TRUE(response.status == 200 && !response.body.empty() && reply.ParseFromString(response.body))
            << exchange.id;
        return reply;
    }

    /// The same, for a request that has to succeed.
    template <class Exchange, class... Args>
    auto Do(Exchange exchange, const Args&... args) {
        auto reply = Post(exchange, args...);
        EXPECT_EQ(reply.errcode(), ErrCode::Success) << "message " << exchange.id;
        return reply;
    }

    template <class Exchange, class... Args>
    ErrCode Try(Exchange exchange, const Args&... args) {
        return Post(exchange, args...).errcode();
    }

    protos::LoginResp Login();
    /// The count of an item in the inventory of a fresh login.
    int64_t Held(int itemId);

    int port = 0;
    std::string name;
    std::string token;
    /// Sent with every request while it is set.
    std::string requestId;
};

int64_t CountOf(const google::protobuf::RepeatedPtrField<protos::PropItem>& stacks, int itemId);

class ServerTest : public testing::Test {
protected:
    static constexpr int kPistol = 1010201, kOtherPistol = 1010202, kPistolAmmo = 50501;
    static constexpr int kHelmet = 10104;

    ServerTest();

    /// Replaces the server, which the clients follow.
    void Restart(TestServer::Options options);
    /// Restarts on a copy of the package whose live data has the JSON merged in.
    void UseLiveData(std::string_view patch);

    void Give(int itemId, int count);
    void PassDays(int days) { server->SetTime(server->Now() + days * kSecondsPerDay); }
    /// Orders and pays as the desktop's store does.
    protos::GoodsBuyResp Buy(int goodsId);
    protos::LevelDropResp Kill(Client& killer, std::string_view details = "");

    static const Catalog& catalog();
    const Tables& tables = catalog().tables;

    TempDir scratch;
    std::optional<TestServer> server;
    Client ada{.name = "ada"}, bob{.name = "bob"};
};

}  // namespace nf::server
