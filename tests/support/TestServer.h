// The real game server, in the test's own process and on a free port, with a set clock and seed. It records what it
// is asked, and misbehaves on request. A fault of the server itself fails the test.
#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

#include "protocol/Messages.h"
#include "server/Transport.h"

namespace nf {

namespace server {
class Account;
class GameServer;
class HttpListener;
}  // namespace server

class TestServer {
public:
    struct Options {
        /// The baked one by default.
        std::filesystem::path packageDir;
        /// By default nothing touches the disk.
        std::filesystem::path dataDir;
        /// EngineTest::kStartTime.
        int64_t time = 1'767'787'200;
        uint64_t seed = 1;
    };

    TestServer();
    explicit TestServer(Options options);
    ~TestServer();

    /// With the closing slash.
    std::string Url() const;
    int Port() const;

    /// The clock stands still unless it is set. Unix seconds.
    int64_t Now() const { return time; }
    void SetTime(int64_t seconds) { time = seconds; }

    /// Changes, or just reads, the account of a typed name or visitor key; it is created if there is none. The game
    /// sees the change at its next login. Include server/rules/Account.h:
    ///     server.Arrange("ada", [](server::Account& account) {
    ///         account.GiveItem(50102, 500);
    ///         account.GiveWeapon(1010201);
    ///         account.SetRevivePoint(900000001);
    ///         account.FinishTutorial(1000);
    ///         account.state.set_level(5);  // See server/store/Saved.proto.
    ///     });
    void Arrange(const std::string& name, const std::function<void(server::Account&)>& change);
    /// What the server has filed under "feedback", "tracking" or "log".
    std::vector<std::string> Reports(std::string_view kind);

    // Each of these changes what happens to one request with that id (Cmd::Login). They queue up.

    /// Its level and ammunition reports still count, as with any refusal.
    void RefuseNext(int id, ErrCode code);
    /// Carried out at once, but the reply reaches the game after that many stepped seconds. Needs a running engine.
    void DelayNext(int id, float seconds);
    /// Carried out, but the reply never arrives. Needs a running engine.
    void DropNext(int id);
    /// Reaches the server twice, and the second answer is the one sent.
    void RepeatNext(int id);
    /// Carried out, and answered with bytes that do not parse.
    void GarbleNext(int id);
    /// Not carried out, and answered with that reply.
    template <class Request, class Reply>
    void ReplyNext(Exchange<Request, Reply> exchange, const Reply& reply) {
        RespondNext(std::to_string(exchange.id), {.body = reply.SerializeAsString()});
    }
    /// The same for any path, status and body: RespondNext("checkVersion", {.status = 503}).
    void RespondNext(const std::string& path, server::Response response);

    /// The odds, each in percent, that a request for which nothing is queued meets each mishap above. A refusal here
    /// is an HTTP 503, and the request is not carried out.
    struct Weather {
        uint64_t seed = 1;
        int delay = 0;
        int drop = 0;
        int repeat = 0;
        int garble = 0;
        int refuse = 0;
        /// Stepped seconds; a delay is drawn up to this, so that some replies come after the retry is offered.
        float longestDelay = 12;
        /// Mishaps under one request id after which it is answered, so that one of the game's retries gets through.
        /// A repeat does not count: it is answered.
        int mostInARow = 3;
    };
    /// From now until Calm(). The same seed gives the same mishaps to the same requests. Needs a running engine.
    void Misbehave(Weather weather);
    void Calm();
    /// Of each kind, by name ("delay", "drop", "repeat", "garble", "refuse"), since Misbehave().
    std::map<std::string, int> MishapsSoFar() const;

    /// Moves the server onto the records in that folder, as if it had been restarted on them; the address stays. The
    /// folder must outlive the server.
    void Reopen(const std::filesystem::path& dataDir);
    /// Closes the records, so that all of them are in their files, copies the files into the folder, and opens them
    /// again. Only a server that keeps its records in a folder can.
    void CopyRecordsTo(const std::filesystem::path& folder);
    /// Copies the records as they stand into the folder without closing them, so that the server goes on undisturbed:
    /// the store's file and its journal, from which a server opened on the copy reads the same records. Between
    /// requests only.
    void SnapshotRecordsTo(const std::filesystem::path& folder);

    /// Every request so far, oldest first.
    std::vector<server::Request> Requests() const;
    template <class Request, class Reply>
    std::vector<Request> Requests(Exchange<Request, Reply> exchange) const {
        std::vector<Request> parsed;
        for (const std::string& body : Bodies(exchange.id)) parsed.emplace_back().ParseFromString(body);
        return parsed;
    }
    int Count(int id) const { return static_cast<int>(Bodies(id).size()); }
    void ForgetRequests();

private:
    using Mishap = std::function<server::Response(const server::Request&)>;

    server::Response Answer(const server::Request& request);
    void Queue(const std::string& path, Mishap mishap);
    /// Draws a mishap from the weather, or none. Under the lock.
    Mishap Forecast(const server::Request& request);
    void HoldRepliesBack();

    server::Response Delayed(const server::Request& request, float seconds);
    server::Response Repeated(const server::Request& request);
    server::Response Garbled(const server::Request& request);
    std::vector<std::string> Bodies(int id) const;
    std::unique_ptr<server::GameServer> Open() const;

    Options options;
    std::atomic<int64_t> time;
    mutable std::mutex mutex;
    std::vector<server::Request> requests;
    std::map<std::string, std::deque<Mishap>> mishaps;
    std::optional<Weather> weather;
    std::mt19937_64 dice;
    /// By request id (or path, for what carries none): the mishaps in a row so far.
    std::map<std::string, int> faultsInARow;
    std::map<std::string, int> mishapCounts;
    /// Of the reply that has just been sent. The engine, which may outlive the server, shares it.
    std::shared_ptr<std::atomic<float>> latency = std::make_shared<std::atomic<float>>(0.0f);
    std::unique_ptr<server::GameServer> game;
    std::unique_ptr<server::HttpListener> listener;
};

}  // namespace nf
