// Armour: wearing, locking, upgrading and decomposing pieces, and the cells that hold them.
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

/// The piece that the request names, which the reply names too.
template <class Request, class Reply>
ArmorItem& NamedPiece(Call& call, const Request& request, Reply& reply) {
    // Set before the lookup, which refuses the request if the account has no such piece. The
    // returned reference points into the account's state, so a change made through it is saved
    // with the account.
    reply.set_uniqueid(request.uniqueid());
    return Found(call.account->FindArmor(request.uniqueid()));
}

void OnAddArmor(Call& call, const AddArmorReq& request, AddArmorResp& reply) {
    // Id 0 asks for a piece picked by type and quality; any other id must be in the armour table.
    // The cell check uses the type of the piece that came out, so it has to follow the pick.
    const int id = request.id() != 0 ? request.id() : call.account->PickArmor(request.type(), request.quality());
    Require(call.account->FreeArmorCells(RowOf(call.tables.TbArmorConfig, id).ArmorType) > 0, ErrCode::BagFull);
    *reply.mutable_armor() = call.account->GiveArmor(id);
}

void OnUseArmor(Call& call, const UseArmorReq& request, UseArmorResp& reply) {
    const ArmorItem& chosen = NamedPiece(call, request, reply);
    // Keeps at most one worn piece per type. The chosen piece lives in this same list, so
    // comparing addresses finds it: it gets 1, others of its type get 0, and other types stay as
    // they are.
    for (ArmorItem& piece : *call.account->state.mutable_armor()) {
        if (piece.armortype() == chosen.armortype()) piece.set_isuse(&piece == &chosen);
    }
}

void OnUnloadArmor(Call& call, const UnloadArmorReq& request, UnloadArmorResp& reply) {
    NamedPiece(call, request, reply).set_isuse(0);
}

void OnLockArmor(Call& call, const LockArmorReq& request, LockArmorResp& reply) {
    NamedPiece(call, request, reply).set_islock(1);
}

void OnUnLockArmor(Call& call, const UnLockArmorReq& request, UnLockArmorResp& reply) {
    NamedPiece(call, request, reply).set_islock(0);
}

/// The game pays the first cost entry only.
const RewardObj& CostOfLeaving(const Catalog& catalog, int quality, int level) {
    return Found(catalog.ArmorLevel(quality, level), ErrCode::CfgNotFound).MakeCost.at(0);
}

void OnArmorUp(Call& call, const ArmorUpReq& request, ArmorUpResp& reply) {
    ArmorItem& piece = NamedPiece(call, request, reply);
    const int quality = call.tables.TbArmorConfig[piece.armorid()].ArmorQuality;
    // Only tests that a next level exists; the price comes from the row of the current level.
    // Going from 3 to 4 needs a row for 4 and pays the cost in row 3.
    Found(call.catalog.ArmorLevel(quality, piece.armorlevel() + 1), ErrCode::ExceedLimit);
    const RewardObj& cost = CostOfLeaving(call.catalog, quality, piece.armorlevel());
    call.account->Pay(cost.RewardID, cost.RewardNum);
    piece.set_armorlevel(piece.armorlevel() + 1);
}

// Adds up what the upgrades cost: a piece at level 3 has paid rows 1 and 2, and one at level 1 has
// paid nothing.
RewardObj YieldOf(const Catalog& catalog, const ArmorItem& piece) {
    const ArmorConfig& config = catalog.tables.TbArmorConfig[piece.armorid()];
    int64_t spent = 0;
    for (int level = 1; level < piece.armorlevel(); ++level) {
        spent += CostOfLeaving(catalog, config.ArmorQuality, level).RewardNum;
    }
    // In single precision, like the figure that the game shows beforehand.
    const RewardObj& base = config.ArmorConversion.at(0);
    // With a ratio of 0.5, 300 spent and a base of 20, the count is 170. The cast below drops any
    // fraction.
    const float count = catalog.armorRefundRatio * static_cast<float>(spent) + static_cast<float>(base.RewardNum);
    return {RewardType::Item, base.RewardID, static_cast<int64_t>(count)};
}

void OnArmorConversion(Call& call, const ArmorConversionReq& request, ArmorConversionResp& reply) {
    Require(!request.uniqueid().empty());
    Loot loot;
    // An id listed twice is refused the second time, because its piece is already gone. One worn
    // or locked piece turns down the whole batch, and the refusal undoes the pieces converted
    // before it.
    for (const int id : request.uniqueid()) {
        const ArmorItem& piece = Found(call.account->FindArmor(id));
        Require(!piece.isuse() && !piece.islock());
        // The yield is worked out before the removal, since `piece` refers into the list that
        // RemoveIf changes.
        call.account->Grant({{YieldOf(call.catalog, piece)}}, loot);
        RemoveIf(call.account->state.mutable_armor(), [&](const ArmorItem& each) { return each.id() == id; });
    }
    Hand(loot, reply);
}

void OnArmorCellUnlock(Call& call, const ArmorCellUnlockReq& request, ArmorCellUnlockResp& reply) {
    // Types count from 1 and the list of cells from 0, so this check keeps the index below in
    // range.
    Require(request.type() >= 1 && request.type() <= kArmorTypes);
    int& cells = call.account->state.mutable_armor_cells()->at(request.type() - 1);
    // Refused at the maximum, before the ad is counted for the tasks.
    Require(cells < call.catalog.maxArmorCells, ErrCode::ExceedLimit);
    // The last step may be shorter: with 5 cells per ad and a maximum of 30, 28 becomes 30.
    cells = std::min(cells + call.catalog.armorCellsPerAd, call.catalog.maxArmorCells);
    AdvanceTasks(*call.account, AchieveFunction::ADs);
    reply.set_type(request.type());
    reply.set_cellcount(cells);
}

}  // namespace

// All of these keep the default access, as the handlers use call.account without checking it.
void AddArmorRoutes(Routes& routes) {
    routes.Add(Cmd::AddArmor, OnAddArmor);
    routes.Add(Cmd::UseArmor, OnUseArmor);
    routes.Add(Cmd::UnloadArmor, OnUnloadArmor);
    routes.Add(Cmd::LockArmor, OnLockArmor);
    routes.Add(Cmd::UnLockArmor, OnUnLockArmor);
    routes.Add(Cmd::ArmorUp, OnArmorUp);
    routes.Add(Cmd::ArmorConversion, OnArmorConversion);
    routes.Add(Cmd::ArmorCellUnlock, OnArmorCellUnlock);
}

}  // namespace nf::server
