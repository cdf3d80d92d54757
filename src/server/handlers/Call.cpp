/*
 * Takes in what the game reports along with its requests, and gathers what it must be told in
 * return. ApplyLevel and ApplySpending check and apply entry by entry, so a bad entry is met after
 * earlier ones have changed the account; they count on the refusal undoing those changes.
 * TakeRedDots empties the list of new items as it reads it, so each announcement is handed out
 * once.
 */
#include "server/handlers/Call.h"

namespace nf::server {
namespace {

constexpr int kPillEntry = -1;

bool IsPointStatus(int status) {
    constexpr int kLock = 4, kDestroy = 99;
    return (status >= 0 && status <= kLock) || status == kDestroy;
}

}  // namespace

void ApplyLevel(Account& account, const protos::LevelItem& level) {
    saved::Run& run = *account.state.mutable_run();
    for (const protos::LevelSave& save : level.saves()) {
        Require(save.pointid() > 0 && IsPointStatus(save.status()));
        // A challenge cannot be resumed, so each must find its points untouched.
        if (!IsChallengePoint(save.pointid())) (*run.mutable_point_statuses())[save.pointid()] = save.status();
    }
    for (const protos::LevelPropUse& use : level.propuse()) {
        Require(account.tables.TbItemConfig.Contains(use.propid()) && use.usecount() >= 0);
        protos::LevelPropUse* known = FindBy(*run.mutable_key_uses(), &protos::LevelPropUse::propid, use.propid());
        if (!known) known = run.add_key_uses();
        known->set_propid(use.propid());
        // Totals only grow within a run, and a request that was posted again can arrive late.
        known->set_usecount(std::max(known->usecount(), use.usecount()));
    }
}

void ApplySpending(Account& account, const google::protobuf::RepeatedPtrField<protos::WeaponBulletItem>& spent) {
    for (const protos::WeaponBulletItem& entry : spent) {
        const int weaponId = entry.weaponid();
        // The bullet is derived from the weapon and must match the one reported; an entry for
        // weapon -1 must name the pill.
        const int itemId = weaponId == kPillEntry ? kPill : RowOf(account.tables.TbWeaponConfig, weaponId).BulletID;
        Require(entry.bulletid() == itemId && entry.bulletnum() >= 0);
        account.Spend(weaponId, itemId, entry.bulletnum());
    }
}

std::vector<int> TakeRedDots(Account& account) {
    std::vector<int> dots(account.state.unannounced_items().begin(), account.state.unannounced_items().end());
    account.state.clear_unannounced_items();
    // Must run before the dots below are added, as those are not item ids.
    for (const int itemId : dots) account.UnlockFormulaFor(itemId);

    const auto statusOf = [](const saved::Mail& mail) { return mail.content().status(); };
    if (FindBy(account.state.mails(), statusOf, kMailUnread)) dots.push_back(E_RedPoint::Mail);
    if (HasPassTaskToClaim(account)) dots.push_back(E_RedPoint::BattlePass);
    if (HasPassRewardToClaim(account)) dots.push_back(E_RedPoint::BattlePassReward);
    return dots;
}

}  // namespace nf::server
