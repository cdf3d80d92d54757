// The handler of each message id. A handler takes the request, unless there is none, and fills in a reply that
// already says Success.
#pragma once

#include <map>

#include "server/handlers/Call.h"

namespace nf::server {

enum class Access { LoggedIn, Anyone };

struct Route {
    Access access;
    /// Gives the serialised reply. With a `refusal`, the handler is not run.
    std::function<std::string(Call&, const std::string& body, std::optional<ErrCode> refusal)> run;
};

/// Runs a step, and undoes it if it is refused. Returns the refusal's code.
std::optional<ErrCode> Attempt(Call& call, const std::function<void()>& step);
/// Never zero bytes, which the game takes for no reply at all.
std::string Encode(const google::protobuf::Message& reply);

/// The game overwrites its counts with these whatever the result code, so a refusal carries them too.
void ReportAmmunition(Account& account, const protos::EquipWeaponReq& request, protos::EquipWeaponResp& reply);

class Routes {
public:
    Routes();

    const Route* Find(int id) const;

    template <class Request, class Reply>
    void Add(Exchange<Request, Reply> exchange, void (*handler)(Call&, const Request&, Reply&),
             Access access = Access::LoggedIn) {
        routes[exchange.id] = {access, [handler](Call& call, const std::string& body, std::optional<ErrCode> refusal) {
                                   Request request;
                                   Reply reply = ReplyWith<Reply>(ErrCode::Success);
                                   const std::optional<ErrCode> malformed =
                                       Attempt(call, [&] { Receive(call, body, request); });
                                   if (!refusal) refusal = malformed;
                                   if (!refusal) refusal = Attempt(call, [&] { handler(call, request, reply); });
                                   if (refusal) reply = ReplyWith<Reply>(*refusal);
                                   return Finish(call, request, reply);
                               }};
    }

private:
    template <class Reply>
    static Reply ReplyWith(ErrCode code) {
        Reply reply;
        if constexpr (HasErrCode<Reply>) reply.set_errcode(code);
        return reply;
    }

    /// The game reports points and spending only once, so they count even if the request itself is then refused.
    template <class Request>
    static void Receive(Call& call, const std::string& body, Request& request) {
        if constexpr (!std::is_same_v<Request, NoBody>) Require(request.ParseFromString(body));
        if (!call.account) return;
        if constexpr (requires { request.level().saves(); }) ApplyLevel(*call.account, request.level());
        if constexpr (requires { request.weaponbullets(); }) ApplySpending(*call.account, request.weaponbullets());
    }

    template <class Request, class Reply>
    static std::string Finish(Call& call, const Request& request, Reply& reply) {
        if (!call.account) return Encode(reply);
        if constexpr (HasRedDots<Reply>) Append(reply.mutable_reddots(), TakeRedDots(*call.account));
        if constexpr (std::is_same_v<Reply, protos::EquipWeaponResp>) ReportAmmunition(*call.account, request, reply);
        return Encode(reply);
    }

    std::map<int, Route> routes;
};

void AddAccountRoutes(Routes& routes);
void AddArmorRoutes(Routes& routes);
void AddItemRoutes(Routes& routes);
void AddLoginRoutes(Routes& routes);
void AddMailRoutes(Routes& routes);
void AddPassRoutes(Routes& routes);
void AddProgressRoutes(Routes& routes);
void AddRankingRoutes(Routes& routes);
void AddShopRoutes(Routes& routes);
void AddStatisticsRoutes(Routes& routes);
void AddWeaponRoutes(Routes& routes);

}  // namespace nf::server
