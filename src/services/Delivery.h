// What a mail's attachments and a redeem code have in common: shop goods, items, weapons and armour in one reply.
#pragma once

#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "services/MallCore.h"

namespace nf {

/// Unlocks the goods, and shows the rest as rewards, which the player has once they are confirmed. `then` follows.
template <class Reply>
void ReceiveDelivery(const Reply& reply, Action<> then = {}) {
    for (const protos::PropItem& goods : reply.shops()) MallCore::Ins().OnGoodsDelivered(static_cast<int>(goods.id()));
    std::vector<int> weapons;
    for (const protos::PropItem& weapon : reply.weapons()) weapons.push_back(static_cast<int>(weapon.id()));
    if (reply.props().empty() && weapons.empty() && reply.armors().empty()) return then();
    UICore::Ins().PopupReward(ListOf(reply.props()), weapons, ListOf(reply.armors()), true, UICore::kRewardTitle, then);
}

}  // namespace nf
