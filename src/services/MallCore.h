// The shop: how often each goods was bought, and the four ways of paying (free, currency, advertisement, store).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Forward.h"

namespace nf {

struct MallConfig;

struct MallData {
    bool IsBoughtOut() const { return curBuyCnt >= maxBuyCnt; }

    const MallConfig& cfg;
    int ID = 0;
    int curBuyCnt = 0;
    int maxBuyCnt = 0;
};

class MallCore : public CoreComponent<MallCore> {
public:
    using Goods = std::shared_ptr<MallData>;

    Task Init() override;
    void OnGetMallData(const protos::LoginResp& login);
    /// Fetches the counts first.
    void OpenMallUI();

    /// In the order in which they are shown. Empty if there is no such page.
    std::vector<Goods> GetMallDataList(int purchaseType, int page) const;
    /// Null if there is no such goods.
    Goods GetMallData(int id) const;
    void RefreshRedPoint() const;

    void FreeGet(int id);
    void GoldGet(int id) { Claim(id); }
    void ADGet(int id);
    /// Orders on the server, then has the store take the payment, which comes back through OnPaySuccess().
    void CreateOrder(int id);
    void OnPaySuccess(const std::string& orderId, int type, const std::string& token);
    /// Every goods of a page of the free section.
    void ClaimAllByType(int page);

    /// A goods that came by mail or by a redeem code: counts it, and unlocks the card or pass that it may be.
    void OnGoodsDelivered(int id);

    // The timed offers: the seconds left, whether the offer is on, and whether its follow-up is.
    /// Server seconds from which the first gift's offer counts.
    void SetGiftShowTime(int serverSeconds) { giftShowTime = serverSeconds; }
    int FirstGiftLastTime() const;
    bool IsFirstGiftShow() const;
    bool IsFirstGiftShow2() const;
    int TrialGiftLastTime() const;
    bool IsTrialGiftShow() const;
    bool IsTrialGiftShow2() const;

    /// The shop's window clears it, and the free pages' dots then stay off until a restart.
    bool CheckRedPoint = true;

private:
    template <class Counts>
    void SetCounts(const Counts& counts);
    void Claim(int id);
    void OnBuyReply(const protos::GoodsBuyResp& reply);
    void CountPurchase(MallData& goods, int orderId);
    bool WasBought(int id, int followUp) const;

    std::map<int, Goods> mallDataById;
    std::map<std::pair<int, int>, std::vector<Goods>> mallDatas;  ///< By purchase type and page.
    /// Unix seconds at which the timed offers began; 0 if they have not.
    int giftShowTime = 0;
};

}  // namespace nf
