/*
 * Carries out the fixture's requests over real HTTP to a server on the local machine, and prepares
 * accounts and live data for the tests. The constructor starts a server and logs ada in; the token
 * from that login then goes out with each later request. Restart swaps the server and points both
 * clients at its port.
 */
#include "server/ServerTest.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "protocol/DevPlatform.h"

namespace nf::server {

// Opens a new connection for each call. If no answer arrives the status is 0, which Post reports
// as a failed expectation.
Response Client::Send(const std::string& path, const std::optional<std::string>& body, const std::string& contentType) {
    httplib::Client http("127.0.0.1", port);
    http.set_tcp_nodelay(true);
    const httplib::Headers headers = {{"Token", token}, {"X-Request-ID", requestId}};
    const httplib::Result result = body ? http.Post("/" + path, headers, *body, contentType) : http.Get("/" + path);
    return result ? Response{result->status, result->body} : Response{.status = 0};
}

// Stores the token that later requests send. Restart does not renew it, so a test logs in again
// after changing servers.
protos::LoginResp Client::Login() {
    protos::LoginResp reply = Do(Cmd::Login, "Method: 1 Account: '{}'", name);
    token = reply.token();
    return reply;
}

int64_t Client::Held(int itemId) {
    return CountOf(Login().props(), itemId);
}

int64_t CountOf(const google::protobuf::RepeatedPtrField<protos::PropItem>& stacks, int itemId) {
    int64_t count = 0;
    for (const protos::PropItem& stack : stacks) count += stack.id() == itemId ? stack.count() : 0;
    return count;
}

// Only ada is logged in here; a test that uses bob has to log him in itself.
ServerTest::ServerTest() {
    Restart({});
    ada.Login();
}

void ServerTest::Restart(TestServer::Options options) {
    // emplace destroys the old server before it builds the new one, so two never run side by side.
    server.emplace(std::move(options));
    ada.port = bob.port = server->Port();
}

void ServerTest::UseLiveData(std::string_view patch) {
    const std::filesystem::path from = BakedPackageDir() / "Assets/AssetPackage", package = scratch.Path() / "package";
    const std::filesystem::path to = package / "Assets/AssetPackage";
    // False on a second call in the same test, when the directories and the link already exist.
    if (std::filesystem::create_directories(to / "Server"))
        std::filesystem::create_symlink(from / "Configs", to / "Configs");
    auto live =
        nlohmann::json::parse(std::ifstream(from / "Server/Live.json"), nullptr, true, /*ignore_comments=*/true);
    // A merge patch replaces arrays whole. It starts from the baked file each time, so patches do
    // not add up.
    live.merge_patch(nlohmann::json::parse(patch));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server starts.
    std::ofstream(to / "Server/Live.json") << live;
    Restart({.packageDir = package});
}

void ServerTest::Give(int itemId, int count) {
    // Fails the test if the bag takes less than the full count.
    server->Arrange(ada.name, [&](Account& account) { ASSERT_EQ(account.GiveItem(itemId, count), count); });
}

protos::GoodsBuyResp ServerTest::Buy(int goodsId) {
    const protos::GoodsBuyResp order = ada.Do(Cmd::GoodsBuy, "Type: 1 Id: {}", goodsId);
    const std::string token =
        DevPlatform::PurchaseToken(std::to_string(order.orderid()), tables.TbPurchasesConfig[order.id()].Google);
    return ada.Do(Cmd::GoodsBuy, "Type: 3 OrderId: {} PurchaseToken: '{}'", order.orderid(), token);
}

protos::LevelDropResp ServerTest::Kill(Client& killer, std::string_view details) {
    return killer.Do(Cmd::LevelDrop, "levelPointId: 11010001 enemyId: 10010 enemyLv: 1 x: 3 {}", details);
}

const Catalog& ServerTest::catalog() {
    // Loaded once and shared by the tests of the process.
    static const Catalog loaded(BakedPackageDir());
    return loaded;
}

}  // namespace nf::server
