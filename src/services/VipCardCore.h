// The month card and the lifetime card.
#pragma once

#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Messages.h"

namespace nf {

class VipCardCore : public CoreComponent<VipCardCore> {
public:
    void OnGetVipCardData(const protos::LoginResp& login);
    /// Sends OnBuySuccess for the month card once its new expiry is known.
    void RequestMonthCardInfo();
    void OnBuyLifeCard() { isBuyLifeCard = true; }

    /// By the device's clock, not the server's.
    bool IsBuyMonthCard() const;
    bool IsBuyLifeCard() const { return isBuyLifeCard; }
    /// Unix seconds; 0 if it was never bought.
    int64_t MonthCardExpireTime() const { return monthCardExpireTime; }

    /// What the cards gave with this login. Their popup empties both.
    std::vector<protos::PropItem> MonthCardAward, FinalCardAward;

private:
    int64_t monthCardExpireTime = 0;
    bool isBuyLifeCard = false;
};

}  // namespace nf
