/*
 * Answers the game's HTTP requests: the version check, client log reports and numbered messages.
 * Apart from the version check, work runs through Administer, which holds one lock and one
 * database transaction around it. A message first looks for a stored reply, then authenticates,
 * then runs its route, so a repeated request gets its first answer without being carried out
 * twice.
 */
#include "server/GameServer.h"

#include <fmt/format.h>
#include <string.h>

#include <charconv>
#include <nlohmann/json.hpp>

namespace nf::server {
namespace {

Response CheckVersion(const LiveData& live, const Request& request) {
    // strverscmp compares runs of digits as numbers, so "1.9" is older than "1.10". A version
    // equal to the minimum is not outdated.
    const bool outdated = strverscmp(request.version.c_str(), live.minimumVersion.c_str()) < 0;
    const bool closed = !live.maintenanceNotice.byLanguage.empty();
    const nlohmann::json reply = {{"UpdateType", outdated ? 1 : 0},
                                  {"Updated", live.updateLink},
                                  {"Status", closed ? 1 : 0},
                                  {"Content", closed ? live.maintenanceNotice.In(request.language) : ""}};
    return {.body = reply.dump(), .contentType = "application/json"};
}

int MessageId(const std::string& path) {
    // Reads the leading digits only, so "12/x" gives 12. A path that starts with no number, or
    // with one too large for an int, leaves 0.
    int id = 0;
    std::from_chars(path.data(), path.data() + path.size(), id);
    return id;
}

}  // namespace

// The other members read settings, since given has been moved from; settings must therefore be
// declared before them.
GameServer::GameServer(ServerSettings given)
    : settings(std::move(given)), catalog(settings.packageDir), store(settings.dataDir), dice(settings.seed) {}

Response GameServer::Answer(const Request& request, std::optional<ErrCode> refusal) {
    if (request.path == kVersionCheckPath) return CheckVersion(catalog.live, request);
    try {
        Response response;
        if (request.path == kClientLogPath) {
            Administer([&](Call& call) { store.AddReport("log", 0, request.body, call.now); });
            response = {.body = "ok", .contentType = "text/plain"};
        } else if (const Route* route = routes.Find(MessageId(request.path))) {
            Administer([&](Call& call) { response.body = AnswerMessage(call, *route, request, refusal); });
        } else {
            response.status = 404;
        }
        return response;
    } catch (const std::exception& error) {
        settings.logError(fmt::format("{}: {}", request.path, error.what()));
        return {.status = 500};
    }
}

void GameServer::Administer(const std::function<void(Call&)>& work) {
    const std::lock_guard lock(mutex);
    Database::Transaction transaction = store.Begin();
    Call call{catalog, store, dice, settings.clock()};
    work(call);
    // An exception in the work skips both the save and the commit. The account is saved inside the
    // transaction, so its state is committed together with whatever else the work stored.
    if (call.account) store.SaveAccount(call.account->state);
    transaction.Commit();
}

std::string GameServer::AnswerMessage(Call& call, const Route& route, const Request& request,
                                      std::optional<ErrCode> refusal) {
    // The token is part of a request's identity, so that nobody gets another's reply. But what needs no login may be
    // posted again after one, with a different token.
    const bool needsLogin = route.access == Access::LoggedIn;
    const std::string identity =
        fmt::format("{}\n{}\n{}", request.path, needsLogin ? request.token : "", request.requestId);
    if (auto stored = store.FindReply(identity)) return *stored;

    const std::optional<ErrCode> denial = Authenticate(call, request.token);
    // A denial is not kept as a reply, so the same request can still succeed later. Routes that
    // need no login ignore it and run without an account.
    if (needsLogin && denial) return route.run(call, request.body, denial);

    std::string reply = route.run(call, request.body, refusal);
    // Requests without an id are not kept, as they would share one identity per path and token.
    // The reply is committed along with the account, so a retry finds both or neither.
    if (!request.requestId.empty()) store.KeepReply(identity, reply, call.now);
    return reply;
}

std::optional<ErrCode> GameServer::Authenticate(Call& call, const std::string& token) {
    const std::optional<Session> session = store.FindSession(token);
    if (!session) return ErrCode::TokenExpire;
    if (session->superseded) return ErrCode::LoggedInElseWhere;
    if (Contains(catalog.live.bannedUids, session->uid)) return ErrCode::UserBanned;
    // A session whose account cannot be loaded throws here, and Answer turns that into a 500.
    call.Enter(store.LoadAccount(session->uid).value());
    call.account->CatchUp();
    return std::nullopt;
}

}  // namespace nf::server
