// nightfloor-server: the development game server. It runs until it is interrupted or terminated.
#include <fmt/format.h>

#include <charconv>
#include <csignal>
#include <ctime>
#include <random>

#include "server/GameServer.h"
#include "server/HttpListener.h"

namespace nf::server {
namespace {

constexpr char kUsage[] = R"(usage: nightfloor-server --data DIR [--port N] [--host ADDRESS]
  --data DIR       where the accounts are kept
  --port N         47310 by default; 0 takes any free port
  --host ADDRESS   127.0.0.1 by default. Logins have no password: never expose this server.
)";

struct Options {
    std::string dataDir;
    std::string host = "127.0.0.1";
    uint16_t port = 47310;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    // The program name plus pairs of name and value make an odd count: "--data DIR" gives 3. This
    // also guarantees that argv[i + 1] exists in the loop.
    if (argc % 2 == 0) return std::nullopt;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--data") {
            options.dataDir = value;
        } else if (name == "--host") {
            options.host = value;
        } else if (name == "--port") {
            // Parsing straight into a 16-bit number rejects 70000 as out of range, and the test of
            // the end rejects trailing characters as in "80x".
            const auto [end, error] = std::from_chars(value.begin(), value.end(), options.port);
            if (error != std::errc() || end != value.end()) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // The data directory is the one option without a default.
    if (options.dataDir.empty()) return std::nullopt;
    return options;
}

void Serve(const Options& options) {
    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    // Threads inherit the signal mask of the thread that creates them, so this has to precede the
    // server and the listener.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GameServer server(
        {.packageDir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "package",
         .dataDir = options.dataDir,
         .clock = [] { return std::time(nullptr); },
         .seed = std::random_device()(),
         .logError = [](const std::string& line) { fmt::print(stderr, "nightfloor-server: {}\n", line); }});
    // The handler refers to the server, so the server is declared first: locals are destroyed in
    // reverse order and the listener goes before it.
    const HttpListener listener(options.host, options.port, [&](const Request& each) { return server.Answer(each); });
    // Whoever starts the server waits for this line.
    fmt::print("listening on http://{}:{}/\n", options.host, listener.Port());
    // Output to a pipe is buffered in full, and without the flush the waiting process would not
    // see the line.
    std::fflush(stdout);

    int received = 0;
    // The main thread sleeps here until a stop signal arrives; returning then runs the
    // destructors.
    sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace nf::server

int main(int argc, char** argv) {
    const auto options = nf::server::ParseOptions(argc, argv);
    if (!options) {
        std::fputs(nf::server::kUsage, stderr);
        // Status 2 stands for a wrong command line, 1 for a failure while starting or running.
        return 2;
    }
    try {
        nf::server::Serve(*options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nightfloor-server: %s\n", error.what());
        return 1;
    }
}
