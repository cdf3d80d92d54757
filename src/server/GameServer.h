// The development game server, without its sockets: it answers one request at a time, each in one transaction that is
// stored before the answer leaves.
#pragma once

#include <mutex>

#include "server/Transport.h"
#include "server/handlers/Routes.h"

namespace nf::server {

struct ServerSettings {
    std::filesystem::path packageDir;
    /// Empty keeps everything in memory.
    std::filesystem::path dataDir;
    /// Unix seconds.
    std::function<int64_t()> clock;
    uint64_t seed = 0;
    /// Told of the server's own faults, such as a broken table row or a full disk. Such a request gets status 500.
    std::function<void(const std::string&)> logError;
};

class GameServer {
public:
    /// Throws if the package or the store cannot be opened.
    explicit GameServer(ServerSettings settings);

    /// With a `refusal`, the request is turned down with that code, as a rule might have done.
    Response Answer(const Request& request, std::optional<ErrCode> refusal = {});

    /// Works on the store outside any request, in a transaction of its own. An account that `work` enters is saved.
    void Administer(const std::function<void(Call&)>& work);

private:
    std::string AnswerMessage(Call& call, const Route& route, const Request& request, std::optional<ErrCode> refusal);
    /// Enters the token's account, or says why not.
    std::optional<ErrCode> Authenticate(Call& call, const std::string& token);

    ServerSettings settings;
    const Catalog catalog;
    const Routes routes;
    std::mutex mutex;
    Store store;
    Dice dice;
};

}  // namespace nf::server
