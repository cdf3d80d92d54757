// What holds for every exchange: tokens, replays, bad input, and surviving a crash.
#include <signal.h>

#include "engine/core/Files.h"
#include "engine/net/Http.h"
#include "server/HttpListener.h"
#include "server/ServerTest.h"

namespace nf::server {
namespace {

using testing::HasSubstr;
using testing::Not;
using ServerExchangeTest = ServerTest;

// The braces are doubled because the text passes through the formatter, which turns each pair into
// one.
constexpr char kPickUpCoins[] = "Prop {{ ID: 50102 Count: 5 }}";

// Walks the protocol's own list of ids, so a command added there is covered without touching this
// test. Message types are found by name at run time: a command with a reply type must answer 200
// with a body that parses as that type, and one without must give 404.
TEST_F(ServerExchangeTest, EveryIdAnswersWithItsOwnReplyAndChecksTheToken) {
    // These can be sent without logging in, so they are the ones that must not answer with an
    // expired token.
    const std::vector<int> open = {Cmd::Login, Cmd::GetNotice, Cmd::SwithLang, Cmd::Feedback, Cmd::EventData};
    const google::protobuf::EnumDescriptor& ids = *protos::Cmd_descriptor();
    for (int i = 0; i < ids.value_count(); ++i) {
        const int id = ids.value(i)->number();
        // The reply to this command is named after RedeemCode, which does not follow from the id's
        // own name.
        const std::string name = id == Cmd::Redeem ? "RedeemCode" : ids.value(i)->name();
        SCOPED_TRACE(name);
        const auto* type = ids.file()->pool()->FindMessageTypeByName("protos." + name + "Resp");
        // bob has not logged in, so this request carries no valid token.
        const Response response = bob.Send(std::to_string(id), "");
        ASSERT_EQ(response.status, type ? 200 : 404);
        if (!type) continue;

        // New() hands ownership to the caller, hence the unique_ptr.
        const std::unique_ptr<google::protobuf::Message> reply(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
        ASSERT_TRUE(!response.body.empty() && reply->ParseFromString(response.body));
        if (const auto* code = type->FindFieldByName("errCode")) {
            // Compares two conditions for equality, so it fails both when a protected command
            // skips the token check and when an open one demands a token.
            EXPECT_EQ(reply->GetReflection()->GetEnumValue(*reply, code) == ErrCode::TokenExpire, !Contains(open, id));
        }
        // Neither an empty request nor rubbish is a fault of the server's.
        ada.Login();
        for (const char* body : {"\xFF\xFF", ""}) EXPECT_EQ(ada.Send(std::to_string(id), body).status, 200);
    }
}

TEST_F(ServerExchangeTest, ASecondLoginSupersedesTheFirst) {
    // A copy of the client keeps the token it has now, while ada receives a new one from the next
    // login.
    Client first = ada;
    ada.Login();
    EXPECT_EQ(first.Try(Cmd::AddProp, kPickUpCoins), ErrCode::LoggedInElseWhere);
    EXPECT_EQ(ada.Held(kCoins), 0);
}

TEST_F(ServerExchangeTest, UnknownPathsOversizedBodiesAndATakenPortAreTurnedAway) {
    EXPECT_EQ(ada.Send("10041", "").status, 404);
    EXPECT_EQ(ada.Send("admin", "").status, 404);
    EXPECT_EQ(ada.Send("10001", std::nullopt).status, 404);
    // One byte over the limit is enough to be refused.
    EXPECT_EQ(ada.Send("10058", std::string(HttpListener::kMaxBodyBytes + 1, 'x')).status, 413);
    // The server under test already holds this port, so a second listener fails while it is being
    // constructed.
    EXPECT_THAT([&] { HttpListener("127.0.0.1", ada.port, {}); }, FailsWith("already in use"));
}

TEST_F(ServerExchangeTest, BadInputIsRefusedAndChangesNothing) {
    bob.Login();
    // The armour and the drop belong to bob. ada later names their ids, to show that a valid id is
    // refused to another account.
    const int armor = bob.Do(Cmd::AddArmor, "Id: {}", kHelmet).armor().id();
    int drop = 0;
    // A kill may drop nothing, so this repeats until something falls; 0 stands for no drop yet.
    while (!drop) {
        const auto kill = Kill(bob);
        if (!kill.drops().empty()) drop = kill.drops(0).uuid();
    }
    // ada owns coins and pills, so the refusals below are not simply for having nothing.
    Give(kCoins, 1000);
    ada.Do(Cmd::AddProp, "Prop {{ ID: 50201 Count: 2 }}");
    // Takes the login reply as a picture of the account. The token changes with each login and the
    // red dots are not part of what is compared, so both are cleared first.
    const auto state = [&] {
        protos::LoginResp reply = ada.Login();
        reply.clear_token();
        reply.clear_reddots();
        return reply.DebugString();
    };
    const std::string before = state();

    // The large numbers guard against narrowing to 32 bits: 4294967301 is 2^32 + 5 and would pass
    // for a count of 5, and 4295017398 is 2^32 + 50102 and would pass for the coins' ID. The
    // requests run in the order listed, and a single snapshot afterwards covers them together.
    const ErrCode codes[] = {
        ada.Try(Cmd::AddProp, "Prop {{ ID: 50102 Count: -5 }}"),
        ada.Try(Cmd::AddProp, "Prop {{ ID: 50102 Count: 4294967301 }}"),
        ada.Try(Cmd::AddProp, "Prop {{ ID: 4295017398 Count: 1 }}"),
        ada.Try(Cmd::AddProp, "Prop {{ ID: 99997 Count: 1 }}"),
        ada.Try(Cmd::UseProp, "Prop {{ ID: 50201 Count: -1 }}"),
        ada.Try(Cmd::BulletSync, "WeaponBullets {{ WeaponId: -1 BulletId: 50201 BulletNum: -1 }}"),
        ada.Try(Cmd::BulletSync, "WeaponBullets {{ WeaponId: -1 BulletId: 50102 BulletNum: 1 }}"),
        ada.Try(Cmd::LevelSync, "Level {{ Saves {{ pointId: 10010001 status: 2 }} Saves {{ pointId: 1 status: 7 }} }}"),
        ada.Try(Cmd::LevelDrop, "enemyId: 10010 enemyLv: 1 WeaponId: 5"),
        ada.Try(Cmd::LevelDrop, "enemyId: 10010 enemyLv: 1 x: nan"),
        ada.Try(Cmd::IndexSync, "DeadTimes: -1"),
        ada.Try(Cmd::ArmorCellUnlock, "Type: 4"),
        ada.Try(Cmd::UseArmor, "UniqueId: {}", armor),
        ada.Try(Cmd::PickUpDrop, "uuid: {}", drop),
        ada.Try(Cmd::GetMailAttach, "MailId: [1, 77]"),
        ada.Try(Cmd::Redeem, "Code: \"' OR 1=1 --\""),
    };
    EXPECT_THAT(codes, testing::Each(Not(ErrCode::Success)));
    EXPECT_EQ(ada.Send("10002", "\xFF\xFF").body, "\x08\xE9\x07\x12\x01\x0F");
    EXPECT_EQ(state(), before);
}

TEST_F(ServerExchangeTest, ReportsCountEvenWhenTheRequestIsRefused) {
    Give(kPill, 2);
    // The unknown item makes the request fail, but the level status and the spent pill it reports
    // have already happened in play. They are kept, so 2 pills become 1 and the status reads 99.
    EXPECT_EQ(ada.Try(Cmd::AddProp, R"(Prop {{ ID: 99997 }} Level {{ Saves {{ pointId: 10010007 status: 99 }} }}
                                       WeaponBullets {{ WeaponId: -1 BulletId: 50201 BulletNum: 1 }})"),
              ErrCode::CfgNotFound);
    const protos::LoginResp login = ada.Login();
    EXPECT_EQ(CountOf(login.props(), kPill), 1);
    EXPECT_EQ(login.level(0).saves().at(0).status(), 99);
}

TEST_F(ServerExchangeTest, ARepeatedRequestIsAppliedOnceEvenAcrossARestart) {
    // The server is given a directory to store its data in, so that the restart below can find it
    // again.
    Restart({.dataDir = scratch.Path()});
    // Setting the request id by hand lets the test send the same request again, which the server
    // has to recognise as a repeat.
    ada.requestId = "login";
    const protos::LoginResp visitor = ada.Do(Cmd::Login, "Method: 3");
    ada.token = visitor.token();
    ada.requestId = "pick-up";
    const std::string reply = ada.Do(Cmd::AddProp, kPickUpCoins).SerializeAsString();

    Restart({.dataDir = scratch.Path()});
    // The reply must match byte for byte, and the coins must not be granted twice, which the
    // balance of 5 below confirms.
    EXPECT_EQ(ada.Do(Cmd::AddProp, kPickUpCoins).SerializeAsString(), reply);
    bob.requestId = "pick-up";
    // Knowing the request id is not enough: without ada's token bob gets no stored reply.
    EXPECT_EQ(bob.Try(Cmd::AddProp, kPickUpCoins), ErrCode::TokenExpire);
    ada.requestId = "login";
    // A repeated visitor login returns the same visitor account instead of creating a second one.
    EXPECT_EQ(ada.Do(Cmd::Login, "Method: 3").visitoraccount(), visitor.visitoraccount());

    // Replaces the whole client, so the old token and the fixed request id are dropped and the
    // account is reached by its name alone.
    ada = {.port = ada.port, .name = visitor.visitoraccount()};
    EXPECT_EQ(ada.Held(kCoins), 5);
    // The server is shut down before its database file is read, so the file is no longer being
    // written.
    server.reset();
    const std::string stored = ReadFile(scratch.Path() / "nightfloor.sqlite");
    EXPECT_THAT(stored, Not(HasSubstr(visitor.token())));
    EXPECT_THAT(stored, Not(HasSubstr(visitor.visitoraccount())));
}

TEST_F(ServerExchangeTest, EveryAnsweredRequestSurvivesAKill) {
    // The shell prints its own process id and then becomes the server through exec, which keeps
    // that id. Port 0 lets the system choose a free port, which the server prints.
    const std::string command = fmt::format("echo $$; exec '{}' --port 0 --data '{}'",
                                            (BuildDir() / "nightfloor-server").string(), scratch.Path().string());
    for (int round = 0; round < 2; ++round) {
        FILE* output = popen(command.c_str(), "r");
        int pid = 0;
        ASSERT_EQ(std::fscanf(output, "%d listening on http://127.0.0.1:%d/", &pid, &ada.port), 2);
        // Three requests of 5 coins make 15 a round, so the second round starts at 15 only if
        // nothing answered before the kill was lost.
        EXPECT_EQ(ada.Held(kCoins), round * 15);
        for (int i = 0; i < 3; ++i) ada.Do(Cmd::AddProp, kPickUpCoins);
        // SIGKILL cannot be caught, so the server gets no chance to save on its way out.
        kill(pid, SIGKILL);
        // Waits for the process to end, so the next round does not share the data directory with
        // it.
        pclose(output);
    }
}

TEST_F(ServerExchangeTest, VersionCheckAndClientLog) {
    EXPECT_EQ(ada.Send("checkVersion?version=1.0.0&channelld=1000&lang=en", std::nullopt).body,
              R"({"Content":"","Status":0,"UpdateType":0,"Updated":""})");

    // Versions are compared part by part as numbers. 1.9 is older than 1.10, although a plain text
    // comparison would put it later.
    UseLiveData(R"({"minimumVersion": "1.10", "updateLink": "here", "maintenanceNotice": {"en": "Shut", "de": "Zu"}})");
    EXPECT_EQ(ada.Send("checkVersion?version=1.9&lang=de", std::nullopt).body,
              R"({"Content":"Zu","Status":1,"UpdateType":1,"Updated":"here"})");

    const std::string form = "--b\r\nContent-Disposition: form-data; name=\"log\"\r\n\r\nboom\r\n--b--\r\n";
    EXPECT_EQ(ada.Send("ClientLog", form, "multipart/form-data; boundary=b").status, 200);
    EXPECT_THAT(server->Reports("log"), testing::ElementsAre("boom"));
}

using TestServerTest = EngineTest;

TEST_F(TestServerTest, DelaysAndDropsRunOnTheSteppedClock) {
    TestServer server;
    // The two instructions apply to successive requests for the same command: the first is held
    // for 3 seconds, the second gets no answer, and the third is served normally.
    server.DelayNext(Cmd::GetNotice, 3);
    server.DropNext(Cmd::GetNotice);
    std::vector<int> answered;
    const auto owner = Spawn("{}");
    for (int i = 0; i < 3; ++i) {
        Http::Send(
            {.method = HttpMethod::Post, .url = server.Url() + "10052"},
            {owner.Get(), [&, i](const HttpResponse& response) { answered.push_back(response.IsSuccess() ? i : -1); }});
    }
    Advance(2.9f);
    // At 2.9 seconds the delayed reply is still held, so the request sent last is the first to be
    // answered.
    EXPECT_THAT(answered, testing::ElementsAre(2));
    Advance(10);
    // Request 0 arrives once 3 seconds have passed. Request 1 is absent even as -1, so a dropped
    // request had not been reported as failed by then.
    EXPECT_THAT(answered, testing::ElementsAre(2, 0));
    // The dropped request is counted too, since it did reach the server.
    EXPECT_EQ(server.Count(Cmd::GetNotice), 3);
}

}  // namespace
}  // namespace nf::server
