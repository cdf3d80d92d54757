#include "support/TestServer.h"

#include "engine/net/Http.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "support/EngineTest.h"

namespace nf {

using server::Request;
using server::Response;

TestServer::TestServer() : TestServer(Options{}) {}

TestServer::TestServer(Options options) : time(options.time) {
    game = std::make_unique<server::GameServer>(
        server::ServerSettings{.packageDir = options.packageDir.empty() ? BakedPackageDir() : options.packageDir,
                               .dataDir = options.dataDir,
                               .clock = [this] { return Now(); },
                               .seed = options.seed,
                               .logError = [](const std::string& line) { ADD_FAILURE() << "server: " << line; }});
    listener =
        std::make_unique<server::HttpListener>("127.0.0.1", 0, [this](const Request& each) { return Answer(each); });
}

TestServer::~TestServer() = default;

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
    // Holding the socket would stop the stepped clock, so the engine's client holds the reply back. It runs one
    // transfer at a time, and asks for each one's latency as it ends.
    Http::SetLatency([latency = latency](const HttpRequest&, const HttpResponse&) { return latency->exchange(0); });
    Queue(std::to_string(id), [=, this](const Request& request) {
        *latency = seconds;
        return game->Answer(request);
    });
}

void TestServer::DropNext(int id) {
    DelayNext(id, std::numeric_limits<float>::infinity());
}

void TestServer::RepeatNext(int id) {
    Queue(std::to_string(id), [this](const Request& request) {
        game->Answer(request);
        return game->Answer(request);
    });
}

void TestServer::GarbleNext(int id) {
    Queue(std::to_string(id), [this](const Request& request) {
        game->Answer(request);
        return Response{.body = "\xFF\xFF\xFF"};
    });
}

void TestServer::RespondNext(const std::string& path, Response response) {
    Queue(path, [response](const Request&) { return response; });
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
    const std::lock_guard lock(mutex);
    requests.push_back(request);
    std::deque<Mishap>& queued = mishaps[request.path];
    if (queued.empty()) return game->Answer(request);
    const Mishap mishap = std::move(queued.front());
    queued.pop_front();
    return mishap(request);
}

}  // namespace nf
