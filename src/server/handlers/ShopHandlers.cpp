// The shop, store orders, the cards, redeem codes and the daily sign-in.
#include "protocol/DevPlatform.h"
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

enum BuyType { kClaim = 0, kOrder = 1, kConfirmation = 3 };
enum Section { kFreeSupplies = 1, kLifetimeCardOnly = 7 };

// Goods with this ShowType appear according to the player's progress; IsOffered lets goods with
// another value through unconditionally.
constexpr int kOfferedByProgress = 2;

// Tested by exclusion: a cost type other than the three listed means that money is paid through
// the store. Claim and PlaceOrder use it in opposite senses, so goods can go through one of them
// but not both.
bool IsPaidInStore(const MallConfig& goods) {
    return !Contains(std::array{RewardType::Item, RewardType::AD, RewardType::Free}, goods.Cost.RewardType);
}

// Cost.RewardID is an item id for goods priced in items, but a row of the purchases table for
// goods paid in the store. Call this only for the latter.
const PurchasesConfig& ProductOf(const Tables& tables, const MallConfig& goods) {
    return RowOf(tables.TbPurchasesConfig, goods.Cost.RewardID);
}

// The first entry of Num is the limit: with 3 allowed and 1 bought, 2 are left. Confirmed payments
// are counted without a limit check, so the result can fall below zero; compare it with > 0, not
// with != 0.
int PurchasesLeft(const Account& account, const MallConfig& goods) {
    return goods.Num.at(0) - CountIn(account.state.shop().bought(), goods.ID);
}

// The world level is one above the highest completed difficulty, capped at kDifficulties. A player
// whose unlocked star has reached it is matched by star, others by world level. With difficulty 1
// completed and star 1, goods for world level 2 are offered; with star 3, ShowParameter has to
// contain 3.
bool IsOffered(const Account& account, const MallConfig& goods) {
    if (goods.ShowType != kOfferedByProgress) return true;
    const int worldLevel = std::min(account.state.story().highest_completed() + 1, kDifficulties);
    const int star = account.UnlockedStar();
    return star >= worldLevel ? Contains(goods.ShowParameter, star) : goods.TheWorldLevel == worldLevel;
}

// The gate that claims and new orders share. Confirming a payment bypasses it on purpose, since
// those goods were checked when the order was placed.
const MallConfig& GoodsOnSale(const Account& account, int id) {
    const MallConfig& goods = RowOf(account.tables.TbMallConfig, id);
    const bool hasCard = account.state.shop().lifetime_card();
    Require(IsOffered(account, goods) && (goods.PurchaseType != kLifetimeCardOnly || hasCard));
    // The lifetime card and the advanced pass are refused while they are in effect. The month card
    // is not part of this test, so holding one does not block buying another.
    const bool owned = (id == kLifetimeCardGoods && hasCard) ||
                       (IsAdvancedPassGoods(id) && account.state.pass().advanced_status() != 0);
    // A Type of 0 or less means no limit, and the short circuit then leaves Num unread.
    Require(!owned && (goods.Type <= 0 || PurchasesLeft(account, goods) > 0), ErrCode::ExceedLimit);
    return goods;
}

// The common end of a claim and a confirmed payment. Overflow goes back to the caller, because the
// two treat it differently.
Loot Deliver(Account& account, const MallConfig& goods, Room room, GoodsBuyResp& reply) {
    Loot loot;
    account.GrantGoods(goods, loot, room);
    // Month card and advanced pass goods leave no purchase count behind; the pass is recognised as
    // owned by its status instead.
    if (goods.ID != kMonthCardGoods && !IsAdvancedPassGoods(goods.ID)) account.CountPurchase(goods.ID);
    reply.set_id(goods.ID);
    Hand(loot, reply);
    return loot;
}

void Claim(Account& account, int goodsId, GoodsBuyResp& reply) {
    const MallConfig& goods = GoodsOnSale(account, goodsId);
    Require(!IsPaidInStore(goods));
    if (goods.Cost.RewardType == RewardType::Item) account.Pay(goods.Cost.RewardID, goods.Cost.RewardNum);
    if (goods.Cost.RewardType == RewardType::AD) AdvanceTasks(account, AchieveFunction::ADs);
    // The shop window's check for room is only certain to look at the first reward.
    const Loot loot = Deliver(account, goods, goods.Reward.size() == 1 ? Room::Checked : Room::Unknown, reply);
    // Overflow refuses goods priced in items, so that nobody pays for what does not fit. Goods
    // that are free or cost an advertisement go through with whatever fitted.
    Require(loot.overflow.empty() || goods.Cost.RewardType != RewardType::Item, ErrCode::BagFull);
}

// Nothing is granted here. The order ties its id to the player and the goods, and ConfirmPayment
// later takes the goods from that record and not from the request.
void PlaceOrder(Call& call, int goodsId, GoodsBuyResp& reply) {
    const MallConfig& goods = GoodsOnSale(*call.account, goodsId);
    Require(IsPaidInStore(goods));
    reply.set_id(ProductOf(call.tables, goods).ID);
    reply.set_orderid(call.store.CreateOrder(call.Uid(), goodsId));
}

/// What is paid for is delivered, whatever has become of the goods' limit since the order.
void ConfirmPayment(Call& call, const GoodsBuyReq& request, GoodsBuyResp& reply) {
    const std::optional<Order> order = call.store.FindOrder(call.Uid(), request.orderid());
    Require(order.has_value());
    const MallConfig& goods = RowOf(call.tables.TbMallConfig, order->goodsId);
    const std::string& product = ProductOf(call.tables, goods).Google;
    // The token has to match both this order and its product, so the token of one order does not
    // confirm another.
    Require(request.purchasetoken() == DevPlatform::PurchaseToken(std::to_string(request.orderid()), product));
    // A granted order is refused with its own error code, so that confirming twice delivers once.
    Require(!order->granted, ErrCode::Reuse);

    call.store.MarkGranted(request.orderid());
    // The order is already paid for, so what does not fit is mailed instead of being refused as in
    // Claim.
    call.account->SendParcel(Deliver(*call.account, goods, Room::Unknown, reply).overflow);
    reply.set_orderid(request.orderid());
}

void OnGoodsBuy(Call& call, const GoodsBuyReq& request, GoodsBuyResp& reply) {
    switch (request.type()) {
        case kClaim: return Claim(*call.account, request.id(), reply);
        case kOrder: return PlaceOrder(call, request.id(), reply);
        case kConfirmation: return ConfirmPayment(call, request, reply);
        default: throw Refusal{ErrCode::ParamException};
    }
}

void OnShopInfo(Call& call, const NoBody&, ShopInfoResp& reply) {
    *reply.mutable_goodslist() = call.account->state.shop().bought();
}

/// The lifetime card claims a whole page without watching its advertisements.
void OnQuickShopPick(Call& call, const QuickShopPickReq& request, QuickShopPickResp& reply) {
    Account& account = *call.account;
    Require(account.state.shop().lifetime_card(), ErrCode::MonthCardNotFound);
    Loot loot;
    // Tells a page that is not in the table, which is an error, from a page with nothing left to
    // claim, which succeeds with an empty reward list.
    bool pageExists = false;
    for (const MallConfig& goods : call.tables.TbMallConfig.DataList()) {
        if (goods.PurchaseType != kFreeSupplies || goods.Page != request.type()) continue;
        pageExists = true;
        const int left = IsOffered(account, goods) ? PurchasesLeft(account, goods) : 0;
        // One grant for each purchase left: with a limit of 5 and 2 bought, the goods are granted
        // three times. A count of zero or less grants nothing.
        for (int i = 0; i < left; ++i) account.GrantGoods(goods, loot);
        (*account.state.mutable_shop()->mutable_bought())[goods.ID] = goods.Num.at(0);
    }
    Require(pageExists, ErrCode::CfgNotFound);
    reply.set_type(request.type());
    Append(reply.mutable_rewardlist(), loot.items);
}

void OnMonthCardInfo(Call& call, const NoBody&, MonthCardInfoResp& reply) {
    reply.set_monthcardtime(call.account->state.shop().month_card_end());
}

void OnRedeem(Call& call, const RedeemCodeReq& request, RedeemCodeResp& reply) {
    Account& account = *call.account;
    Require(call.catalog.live.redeemCodes.contains(request.code()));
    const LiveData::RedeemCode& code = call.catalog.live.redeemCodes.at(request.code());
    // An expiry of 0 means that the code does not expire. At the very second of expiry it is
    // already refused.
    Require(code.expires == 0 || call.now < code.expires, ErrCode::RedeemCodeExpire);
    Require(!Contains(account.state.shop().redeemed_codes(), request.code()), ErrCode::Reuse);
    account.state.mutable_shop()->add_redeemed_codes(request.code());

    Loot loot;
    account.Grant(code.gift.rewards, loot);
    // Goods in the gift add to the same loot as the plain rewards, so a single Hand and a single
    // parcel below cover both.
    for (const int id : code.gift.goods) GiveGoodsFree(account, id, loot, reply);
    Hand(loot, reply);
    account.SendParcel(loot.overflow);
    // The code has been redeemed all the same; the error code accompanies the rewards and tells
    // the game that some of them went to the mail.
    if (!loot.overflow.empty()) reply.set_errcode(ErrCode::BagFull);
}

void OnSignIn(Call& call, const NoBody&, SignInResp& reply) {
    saved::Account& state = call.account->state;
    // CatchUp clears the record of today when a new day begins, which opens the sign-in again.
    Require(!state.today().signed_in(), ErrCode::OperationFrequent);
    // The first week has rows of its own; the second seven serve every later week.
    const int days = state.sign_in_days();
    // The index counts from 0: 6 earlier sign-ins give row 6, 7 give row 7, 13 give row 13, and 14
    // lead back to row 7.
    const DailyLoginConfig& row = call.tables.TbDailyLoginConfig.DataList().at(days < 7 ? days : 7 + days % 7);
    Loot loot;
    for (const RewardObj& reward : row.SignReward) {
        // The reply has room for items only.
        if (reward.RewardType == RewardType::Item) {
            call.account->Grant({{reward}}, loot);
        } else {
            call.account->SendParcel({reward});
        }
    }
    // The count grows by one per sign-in and is not reset for a missed day, so the rows follow the
    // number of sign-ins and not the calendar.
    state.set_sign_in_days(days + 1);
    state.mutable_today()->set_signed_in(true);
    Hand(loot, reply);
}

}  // namespace

void AddShopRoutes(Routes& routes) {
    routes.Add(Cmd::ShopInfo, OnShopInfo);
    routes.Add(Cmd::GoodsBuy, OnGoodsBuy);
    routes.Add(Cmd::QuickShopPick, OnQuickShopPick);
    routes.Add(Cmd::MonthCardInfo, OnMonthCardInfo);
    routes.Add(Cmd::Redeem, OnRedeem);
    routes.Add(Cmd::SignIn, OnSignIn);
}

}  // namespace nf::server
