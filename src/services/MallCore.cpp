/*
 * Hands out the shop's goods and counts what was bought. Init files the same shared entries by id
 * and by section and page, so a count changed through one view shows in the other. Free goods,
 * advertisements and paid orders start differently but meet in OnBuyReply, which unlocks, counts,
 * shows the rewards and announces the purchase. A paid order first passes through CreateOrder, the
 * platform's payment and OnPaySuccess. Goods that arrive in a delivery skip all this and enter
 * through OnGoodsDelivered.
 */
#include "services/MallCore.h"

#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/ExtendUtil.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/IAPCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"
#include "services/platform/GoogleSDK.h"

namespace nf {
namespace {

// Purchase types.
constexpr int kFreeSection = 1;
constexpr int kPackSection = 6;
constexpr int kFreePages = 3;

constexpr int kOrderRequest = 1;
constexpr int kConfirmTimeout = 10;
constexpr int kFirstGiftSeconds = 48 * 3600;
constexpr int kTrialGiftSeconds = 72 * 3600;
constexpr int kPassUnlockedText = 116055;
constexpr int kTrackFreeGift = 106;

/// Their advertisement ids, and the tracking points of having watched them, count up in this order.
constexpr std::array kAdGoods = {401010011, 401010012, 401010013, 401010041, 401010042, 401010043, 401010071,
                                 401010072, 401010073, 401010101, 401010102, 401010103, 401010131, 401010132,
                                 401010133, 401010161, 401010162, 401010163, 401020011, 401020021, 401020031,
                                 401020041, 401020051, 401020061, 401030011, 401030021, 401030031, 401030041};
// The place in kAdGoods is added to this and to the next constant, so the 28 goods take 117 to 144
// and 78 to 105. An entry put in the middle shifts all later ones, and a 29th would run into
// AdId::WeaponReset at 145 and kTrackFreeGift at 106.
constexpr int kFirstGoodsAd = 117;
constexpr int kFirstGoodsAdPoint = 78;

/// The tracking point of buying each gift pack.
const std::map<int, int> kPackPoints = {
    {405010011, 167}, {405010021, 174}, {405010031, 175}, {405010041, 176}, {405010051, 177}, {405010061, 168},
    {405010071, 169}, {405010081, 170}, {405010091, 171}, {405010101, 172}, {405010111, 173}, {405010121, 165},
    {405010122, 165}, {405010123, 165}, {405010124, 165}, {405010125, 165}, {405010126, 166}, {405010127, 166},
    {405010128, 166}, {405010129, 166}, {405010171, 166},
};

bool IsAdvancedPass(int id) {
    return id == GoodsId::AdvancedPass || id == GoodsId::AdvancedPassPlus;
}

/// Does nothing for goods that are neither a card nor the pass.
void Unlock(int id) {
    if (id == GoodsId::MonthCard) {
        VipCardCore::Ins().RequestMonthCardInfo();
    } else if (id == GoodsId::LifeCard) {
        VipCardCore::Ins().OnBuyLifeCard();
        ArmorCore::Ins().UnLockAllSlots();
    } else if (IsAdvancedPass(id)) {
        // Set at once, so that the pass counts as owned before the next fetch. The event is sent
        // here because OnBuyReply returns early for a pass and never reaches its own.
        BattlePassCore::Ins().AdvancedStatus = AdvancedPass::Bought;
        UICore::Ins().PopupOnly("RewardTextPopup", {Lang::Get(kPassUnlockedText)});
        EventTool::Send(EventKey::OnBuySuccess, id);
    }
}

const PurchasesConfig& Product(int id) {
    return CfgCore::Configs().TbPurchasesConfig.Get(id);
}

}  // namespace

Task MallCore::Init() {
    for (const MallConfig& row : CfgCore::Configs().TbMallConfig.DataList()) {
        const Goods goods = std::make_shared<MallData>(MallData{row, row.ID});
        mallDataById[row.ID] = goods;
        mallDatas[{row.PurchaseType, row.Page}].push_back(goods);
    }
    // Goods of equal Order keep the table's sequence.
    for (auto& [key, page] : mallDatas) std::ranges::stable_sort(page, {}, [](const Goods& g) { return g->cfg.Order; });
    co_await NextFrame();
}

template <class Counts>
void MallCore::SetCounts(const Counts& counts) {
    // Walks the goods rather than the counts: goods that the server leaves out go back to 0, and
    // ids that the table lacks are ignored.
    for (const auto& [id, goods] : mallDataById) {
        goods->curBuyCnt = counts.contains(id) ? counts.at(id) : 0;
        goods->maxBuyCnt = goods->cfg.Num.at(0);
    }
    RefreshRedPoint();
}

void MallCore::OnGetMallData(const protos::LoginResp& login) {
    giftShowTime = static_cast<int>(login.giftshowtime());
    SetCounts(login.goodslist());
}

void MallCore::OpenMallUI() {
    HttpMgr::Post(Cmd::ShopInfo, {}, {this, [this](const protos::ShopInfoResp& reply) {
                                          Clog::Log("商城数据" + DiagnosticText(reply));
                                          // After a failure the window still opens, with the
                                          // counts it had.
                                          if (Succeeded(reply)) SetCounts(reply.goodslist());
                                          UICore::Ins().Open("MallUI");
                                      }});
}

std::vector<MallCore::Goods> MallCore::GetMallDataList(int purchaseType, int page) const {
    const auto found = mallDatas.find({purchaseType, page});
    // The list is a copy, but its pointers lead to the shared entries.
    return found == mallDatas.end() ? std::vector<Goods>() : found->second;
}

MallCore::Goods MallCore::GetMallData(int id) const {
    const auto found = mallDataById.find(id);
    return found == mallDataById.end() ? nullptr : found->second;
}

void MallCore::RefreshRedPoint() const {
    const auto isFreeAndLeft = [](const Goods& g) {
        return !g->IsBoughtOut() && g->cfg.Cost.RewardType == RewardType::Free;
    };
    RedPointCore& dots = RedPointCore::Ins();
    dots.SetRedPoint(E_RedPoint::MallPack, std::ranges::any_of(GetMallDataList(kPackSection, 1), isFreeAndLeft));
    // While CheckRedPoint is off, these dots stay as they are. Page 1 has the first dot, and pages
    // 2 and 3 have those after it. A page without goods counts as sold out, since all_of is true
    // for an empty list.
    for (int page = 1; CheckRedPoint && page <= kFreePages; ++page) {
        const bool soldOut = std::ranges::all_of(GetMallDataList(kFreeSection, page), &MallData::IsBoughtOut);
        dots.SetRedPoint(DotAfter(E_RedPoint::MallFreeUpgrade, page - 1), !soldOut);
    }
}

void MallCore::FreeGet(int id) {
    if (id == GoodsId::FreeGift) TrackCore::Ins().Tracking(kTrackFreeGift);
    Claim(id);
}

void MallCore::ADGet(int id) {
    // For goods not in the list this is the list's size, which `tracked` then rules out. 401010041
    // is at place 3, so it plays advertisement 120 and tracks point 81.
    const auto place = static_cast<int>(std::ranges::find(kAdGoods, id) - kAdGoods.begin());
    const bool tracked = place < std::ssize(kAdGoods);
    // With 0 the advertisement still plays and the claim still follows, but no showing is tracked.
    IAPCore::Ins().ShowAD(tracked ? kFirstGoodsAd + place : 0,
                          {this, [=, this](AdResultMessage result) {
                               if (result != AdResultMessage::Success) return;
                               if (tracked) TrackCore::Ins().Tracking(kFirstGoodsAdPoint + place);
                               Claim(id);
                           }});
}

void MallCore::Claim(int id) {
    // OnBuyReply closes this panel.
    HttpMgr::OpenWaittingPanel();
    protos::GoodsBuyReq request;
    request.set_id(id);
    request.set_channel(static_cast<int>(GameInit::Ins().Channel()));
    BagCore::Ins().GetAmmoReq(request);
    HttpMgr::Post(Cmd::GoodsBuy, request, {this, &MallCore::OnBuyReply});
}

// Grants nothing yet. The server only issues an order id, which the platform's payment carries,
// and the goods follow through OnPaySuccess.
void MallCore::CreateOrder(int id) {
    protos::GoodsBuyReq request;
    request.set_id(id);
    request.set_type(kOrderRequest);
    HttpMgr::Post(Cmd::GoodsBuy, request, [](const protos::GoodsBuyResp& reply) {
        if (!Succeeded(reply)) return;
        GoogleSDK::Pay(Product(reply.id()).Google, reply.orderid());
        HttpMgr::OpenMallTimeOutPanel();
    });
}

void MallCore::OnPaySuccess(const std::string& orderId, int type, const std::string& token) {
    HttpMgr::CloseMallTimeOutPanel();
    protos::GoodsBuyReq request;
    // The platform hands the order id back as text, while the protocol wants a number. No goods id
    // is sent, so OnBuyReply learns from the reply what was bought.
    request.set_orderid(ExtendUtil::ToInt(orderId));
    request.set_purchasetoken(token);
    request.set_type(type);
    BagCore::Ins().GetAmmoReq(request);
    HttpMgr::Post(Cmd::GoodsBuy, request, {this, &MallCore::OnBuyReply}, kConfirmTimeout);
}

void MallCore::OnBuyReply(const protos::GoodsBuyResp& reply) {
    HttpMgr::CloseWaittingPanel();
    Clog::Log("购买成功" + DiagnosticText(reply));
    if (!Succeeded(reply)) return;

    const int id = reply.id();
    Unlock(id);
    // Unlock has already shown the message and sent the event. The pass has no count or reward
    // popup here, but its levels are fetched anew.
    if (IsAdvancedPass(id)) return BattlePassCore::Ins().RefreshBattlePassUI();

    // The month card is not counted, and announces itself once its new expiry is known.
    const bool counted = id != GoodsId::MonthCard;
    if (kPackPoints.contains(id)) TrackCore::Ins().Tracking(kPackPoints.at(id));
    // Null for the month card and for ids that the table lacks. Both skip the counting, and with
    // it the payment below.
    if (const Goods goods = counted ? GetMallData(id) : nullptr) CountPurchase(*goods, reply.orderid());
    UICore::Ins().PopupReward(ListOf(reply.props()), ListOf(reply.weapons()), ListOf(reply.armors()), true,
                              UICore::kRewardTitle);
    if (counted) EventTool::Send(EventKey::OnBuySuccess, id);
}

void MallCore::CountPurchase(MallData& goods, int orderId) {
    ++goods.curBuyCnt;
    const RewardObj& cost = goods.cfg.Cost;
    // The price is taken only now that the server has agreed. A cost of 100 goes in as -100.
    if (cost.RewardType == RewardType::Item)
        BagCore::Ins().AddItemLocal(cost.RewardID, -static_cast<int>(cost.RewardNum));
    // The dots that RefreshRedPoint sets look at these two sections only.
    if (goods.cfg.PurchaseType == kPackSection || goods.cfg.PurchaseType == kFreeSection) RefreshRedPoint();
    // US is in hundredths: 499 is reported as 4.99.
    if (cost.RewardType == RewardType::Purchases)
        GoogleSDK::Purchase(ToText(Product(cost.RewardID).US / 100.0), orderId);
}

void MallCore::ClaimAllByType(int page) {
    protos::QuickShopPickReq request;
    request.set_type(page);
    HttpMgr::Post(Cmd::QuickShopPick, request,
                  {this, [this](const protos::QuickShopPickResp& reply) {
                       if (!Succeeded(reply)) return;
                       // The page comes from the reply. Filling each count to its limit must come
                       // before RefreshRedPoint, which reads them.
                       for (const Goods& goods : GetMallDataList(kFreeSection, reply.type())) {
                           goods->curBuyCnt = goods->maxBuyCnt;
                       }
                       RefreshRedPoint();
                       UICore::Ins().PopupReward(ListOf(reply.rewardlist()), true, UICore::kRewardTitle);
                       EventTool::Send(EventKey::OnQuickShopPickSuccess);
                   }});
}

void MallCore::OnGoodsDelivered(int id) {
    // Takes no price and shows no rewards, as the delivery does that itself. Unlock runs even for
    // ids that the table lacks.
    if (const Goods goods = GetMallData(id)) ++goods->curBuyCnt;
    Unlock(id);
}

bool MallCore::WasBought(int id, int followUp) const {
    // Buying either the gift or its follow-up counts for both. An id missing from the table gives
    // null, and counts as not bought.
    return std::ranges::any_of(std::array{GetMallData(id), GetMallData(followUp)},
                               [](const Goods& goods) { return goods && goods->curBuyCnt > 0; });
}

int MallCore::FirstGiftLastTime() const {
    // Seconds left, negative once over. If the gift was first shown at 1000000 and it is now
    // 1086400, a day later, 86400 of the 172800 remain.
    return giftShowTime - TimeUtil::GetCurrentServerTime() + kFirstGiftSeconds;
}

bool MallCore::IsFirstGiftShow() const {
    return !WasBought(GoodsId::FirstGift, GoodsId::FirstGiftFollowUp) && giftShowTime != 0 && FirstGiftLastTime() > 0;
}

bool MallCore::IsFirstGiftShow2() const {
    // Takes over from IsFirstGiftShow when the time runs out: at exactly 0 seconds left, this one
    // is true and the other false.
    return !WasBought(GoodsId::FirstGift, GoodsId::FirstGiftFollowUp) && FirstGiftLastTime() <= 0;
}

int MallCore::TrialGiftLastTime() const {
    // Starts from the same moment as the first gift but lasts a day longer. After 50 hours the
    // first gift is 2 hours over, while this one has 22 hours left, or 79200 seconds.
    return giftShowTime - TimeUtil::GetCurrentServerTime() + kTrialGiftSeconds;
}

bool MallCore::IsTrialGiftShow() const {
    return !WasBought(GoodsId::TrialGift, GoodsId::TrialGiftFollowUp) && giftShowTime != 0 && TrialGiftLastTime() > 0;
}

bool MallCore::IsTrialGiftShow2() const {
    return !WasBought(GoodsId::TrialGift, GoodsId::TrialGiftFollowUp) && TrialGiftLastTime() <= 0;
}

}  // namespace nf
