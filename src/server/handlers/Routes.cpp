/*
 * Gathers the handlers of all families into one table by message id, and provides the transaction
 * and the encoding that the routes wrap around them.
 */
#include "server/handlers/Routes.h"

namespace nf::server {

std::optional<ErrCode> Attempt(Call& call, const std::function<void()>& step) {
    std::optional<saved::Account> before;
    // The database transaction does not cover the account in memory, so a copy is kept to put back
    // on a refusal. Before login there is no account to copy.
    if (call.account) before = call.account->state;
    Database::Transaction transaction = call.store.Begin();
    try {
        step();
        transaction.Commit();
        return std::nullopt;
    } catch (const Refusal& refusal) {
        call.account.reset();
        if (before) call.Enter(std::move(*before));
        return refusal.code;
    }
}

std::string Encode(const google::protobuf::Message& reply) {
    // Field 2047, which no message has, with the value 1.
    constexpr char kPadding[] = "\xF8\x7F\x01";
    // Protobuf leaves out fields at their defaults, so a valid reply can serialise to nothing.
    const std::string bytes = reply.SerializeAsString();
    return bytes.empty() ? kPadding : bytes;
}

Routes::Routes() {
    for (const auto addFamily :
         {AddAccountRoutes, AddArmorRoutes, AddItemRoutes, AddLoginRoutes, AddMailRoutes, AddPassRoutes,
          AddProgressRoutes, AddRankingRoutes, AddShopRoutes, AddStatisticsRoutes, AddWeaponRoutes}) {
        addFamily(*this);
    }
}

const Route* Routes::Find(int id) const {
    const auto found = routes.find(id);
    return found == routes.end() ? nullptr : &found->second;
}

}  // namespace nf::server
