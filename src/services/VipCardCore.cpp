/*
 * Takes both cards from the login reply and later refreshes only the month card on request. The
 * month card is an expiry time compared with the clock at each question, so it lapses without a
 * message, while the lifetime card is a flag.
 */
#include "services/VipCardCore.h"

#include "engine/core/Time.h"
#include "framework/Clog.h"
#include "framework/HttpMgr.h"
#include "services/Ids.h"

namespace nf {

void VipCardCore::OnGetVipCardData(const protos::LoginResp& login) {
    MonthCardAward = ListOf(login.monthcardaward());
    FinalCardAward = ListOf(login.finalcardaward());
    monthCardExpireTime = login.monthcardtime();
    isBuyLifeCard = login.finalcardstatus() == 1;

    std::string awards;
    for (const auto* list : {&MonthCardAward, &FinalCardAward}) {
        for (const protos::PropItem& item : *list) awards += DiagnosticText(item);
    }
    Clog::LogF("MonthCardExpireTime: {0}{1}{2}", awards, monthCardExpireTime, login.finalcardstatus());
}

void VipCardCore::RequestMonthCardInfo() {
    HttpMgr::Post(Cmd::MonthCardInfo, {}, {this, [this](const protos::MonthCardInfoResp& reply) {
                                               // A failed reply keeps the old expiry and sends no
                                               // event.
                                               if (!Succeeded(reply)) return;
                                               monthCardExpireTime = reply.monthcardtime();
                                               EventTool::Send(EventKey::OnBuySuccess, GoodsId::MonthCard);
                                           }});
}

bool VipCardCore::IsBuyMonthCard() const {
    // At the exact second of expiry the card no longer counts.
    return monthCardExpireTime > Time::UnixSeconds();
}

}  // namespace nf
