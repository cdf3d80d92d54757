/*
 * Answers a test's game requests from a real game server over a local HTTP listener, and bends
 * chosen replies. The listener hands each request to Answer, which records it and then runs a
 * queued mishap for its path, one drawn by Forecast from the weather, or the game's plain answer.
 * The methods that queue a mishap only store a function, which runs later inside Answer. One mutex
 * guards the record of requests, the queues, the weather and its counts, and swaps of the game.
 * Delays travel through the shared latency value to the engine's HTTP client.
 */
#include "support/TestServer.h"

#include "engine/net/Http.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "support/EngineTest.h"

namespace nf {

using server::Request;
using server::Response;

TestServer::TestServer() : TestServer(Options{}) {}

TestServer::TestServer(Options given) : options(std::move(given)), time(options.time) {
    game = Open();
    // The game is opened first, since a request may come as soon as the listener exists; port 0
    // lets the system pick a free one.
    listener =
        std::make_unique<server::HttpListener>("127.0.0.1", 0, [this](const Request& each) { return Answer(each); });
}

// Defaulted here, where the server types are complete. The listener is declared last and so goes
// first, while the game and the mutex that Answer uses still exist.
TestServer::~TestServer() = default;

std::unique_ptr<server::GameServer> TestServer::Open() const {
    return std::make_unique<server::GameServer>(
        server::ServerSettings{.packageDir = options.packageDir.empty() ? BakedPackageDir() : options.packageDir,
                               .dataDir = options.dataDir,
                               .clock = [this] { return Now(); },
                               .seed = options.seed,
                               .logError = [](const std::string& line) { ADD_FAILURE() << "server: " << line; }});
}

void TestServer::Reopen(const std::filesystem::path& dataDir) {
    const std::lock_guard lock(mutex);
    // The old store is closed before the new one opens, and the lock keeps a request from meeting
    // the null game in between.
    game.reset();
    options.dataDir = dataDir;
    game = Open();
}

void TestServer::CopyRecordsTo(const std::filesystem::path& folder) {
    const std::lock_guard lock(mutex);
    if (options.dataDir.empty()) Fail("the server keeps its records in memory only");
    // Closed, the store has folded its journal into its file.
    game.reset();
    std::filesystem::create_directories(folder);
    std::filesystem::copy(options.dataDir, folder, std::filesystem::copy_options::recursive);
    game = Open();
}

void TestServer::SnapshotRecordsTo(const std::filesystem::path& folder) {
    const std::lock_guard lock(mutex);
    if (options.dataDir.empty()) Fail("the server keeps its records in memory only");
    std::filesystem::create_directories(folder);
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(options.dataDir)) {
        // The journal's index belongs to the open store: a store opened on the copy builds its own from the journal.
        if (file.path().filename().string().ends_with("-shm")) continue;
        std::filesystem::copy(file.path(), folder / file.path().filename(), std::filesystem::copy_options::recursive);
    }
}

std::string TestServer::Url() const {
    return fmt::format("http://127.0.0.1:{}/", Port());
}

int TestServer::Port() const {
    return listener->Port();
}

void TestServer::Arrange(const std::string& name, const std::function<void(server::Account&)>& change) {
    game->Administer([&](server::Call& call) {
        EnterByKey(call, server::KeyKind::Name, name);
        change(*call.account);
    });
}

std::vector<std::string> TestServer::Reports(std::string_view kind) {
    std::vector<std::string> reports;
    game->Administer([&](server::Call& call) { reports = call.store.Reports(kind); });
    return reports;
}

void TestServer::RefuseNext(int id, ErrCode code) {
    Queue(std::to_string(id), [=, this](const Request& request) { return game->Answer(request, code); });
}

void TestServer::DelayNext(int id, float seconds) {
    HoldRepliesBack();
    Queue(std::to_string(id), [=, this](const Request& request) { return Delayed(request, seconds); });
}

void TestServer::DropNext(int id) {
    // An infinite delay: the game still carries the request out when it comes.
    DelayNext(id, std::numeric_limits<float>::infinity());
}

void TestServer::RepeatNext(int id) {
    Queue(std::to_string(id), [this](const Request& request) { return Repeated(request); });
}

void TestServer::GarbleNext(int id) {
    Queue(std::to_string(id), [this](const Request& request) { return Garbled(request); });
}

void TestServer::RespondNext(const std::string& path, Response response) {
    Queue(path, [response](const Request&) { return response; });
}

void TestServer::Misbehave(Weather forecast) {
    HoldRepliesBack();
    const std::lock_guard lock(mutex);
    weather = forecast;
    // Reseeding and clearing the streaks makes a forecast repeatable, whatever came before it.
    dice.seed(forecast.seed);
    faultsInARow.clear();
    mishapCounts.clear();
}

void TestServer::Calm() {
    const std::lock_guard lock(mutex);
    weather.reset();
}

std::map<std::string, int> TestServer::MishapsSoFar() const {
    const std::lock_guard lock(mutex);
    return mishapCounts;
}

// The hook takes the latency and leaves 0, so a delay holds back one reply. It captures the shared
// pointer by value rather than this, and so stays valid after the server is gone.
void TestServer::HoldRepliesBack() {
    // Holding the socket would stop the stepped clock, so the engine's client holds the reply back. It runs one
    // transfer at a time, and asks for each one's latency as it ends.
    Http::SetLatency([latency = latency](const HttpRequest&, const HttpResponse&) { return latency->exchange(0); });
}

Response TestServer::Delayed(const Request& request, float seconds) {
    *latency = seconds;
    return game->Answer(request);
}

Response TestServer::Repeated(const Request& request) {
    game->Answer(request);
    return game->Answer(request);
}

Response TestServer::Garbled(const Request& request) {
    game->Answer(request);
    return Response{.body = "\xFF\xFF\xFF"};
}

TestServer::Mishap TestServer::Forecast(const Request& request) {
    // Client log requests return before the dice are touched, so they do not shift the fate of
    // later requests.
    if (!weather || request.path == server::kClientLogPath) return nullptr;
    // Both drawn for every request, so that one request's fate depends only on how many came before it.
    int roll = static_cast<int>(dice() % 100);
    const float delay = static_cast<float>(dice() % 1000) / 1000 * weather->longestDelay;
    std::string_view kind;
    for (const auto& [percent, name] : {std::pair{weather->repeat, "repeat"},
                                        {weather->delay, "delay"},
                                        {weather->drop, "drop"},
                                        {weather->garble, "garble"},
                                        {weather->refuse, "refuse"}}) {
        // The percentages are laid end to end: with repeat 10 and delay 20, a roll of 25 falls to
        // 15, then to -5, which picks delay. A roll that stays at 0 or above picks nothing.
        if ((roll -= percent) < 0) {
            kind = name;
            break;
        }
    }
    int& inARow = faultsInARow[request.requestId.empty() ? request.path : request.requestId];
    // With mostInARow at 3, three faults bring the count to 3; a fourth drawn for the same id is
    // waived, answered normally and resets it to 0. A repeat resets it too, but still goes ahead.
    if (kind.empty() || kind == "repeat" || inARow >= weather->mostInARow) {
        inARow = 0;
        if (kind != "repeat") return nullptr;
    } else {
        ++inARow;
    }
    ++mishapCounts[std::string(kind)];

    if (kind == "repeat") return [this](const Request& each) { return Repeated(each); };
    if (kind == "delay") return [=, this](const Request& each) { return Delayed(each, delay); };
    if (kind == "drop") {
        return [this](const Request& each) { return Delayed(each, std::numeric_limits<float>::infinity()); };
    }
    if (kind == "garble") return [this](const Request& each) { return Garbled(each); };
    return [](const Request&) { return Response{.status = 503}; };
}

std::vector<Request> TestServer::Requests() const {
    const std::lock_guard lock(mutex);
    return requests;
}

void TestServer::ForgetRequests() {
    const std::lock_guard lock(mutex);
    requests.clear();
}

std::vector<std::string> TestServer::Bodies(int id) const {
    std::vector<std::string> bodies;
    // Requests() returns a copy, so moving bodies out leaves the record whole.
    for (Request& request : Requests()) {
        if (request.path == std::to_string(id)) bodies.push_back(std::move(request.body));
    }
    return bodies;
}

void TestServer::Queue(const std::string& path, Mishap mishap) {
    const std::lock_guard lock(mutex);
    mishaps[path].push_back(std::move(mishap));
}

Response TestServer::Answer(const Request& request) {
    // Held until the reply is ready, so requests are handled one at a time. Mishaps and Forecast
    // run under it and must not lock the mutex again.
    const std::lock_guard lock(mutex);
    requests.push_back(request);
    std::deque<Mishap>& queued = mishaps[request.path];
    Mishap mishap;
    if (!queued.empty()) {
        // A queued mishap takes the place of the weather, and draws no dice.
        mishap = std::move(queued.front());
        queued.pop_front();
    } else {
        mishap = Forecast(request);
    }
    return mishap ? mishap(request) : game->Answer(request);
}

}  // namespace nf
