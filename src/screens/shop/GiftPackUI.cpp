/*
 * Shows one timed offer and closes itself when something is bought or the time runs out. The base
 * class does all the work, while the two derived windows supply the goods ids and the seconds
 * left. OnRefresh registers the purchase event, fills the labels and starts CountDown, and OnExit
 * undoes the registration and the timer.
 */
#include "screens/shop/GiftPackUI.h"

#include "config/ShopRecords.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/TextWidgets.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "screens/rewards/RewardCells.h"
#include "screens/shop/MallBase.h"
#include "services/Ids.h"
#include "services/MallCore.h"

namespace nf {
namespace {

constexpr int kCountdownText = 116090;

}  // namespace

void GiftPackUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("closeBtn", closeBtn);
    fields.Required("claimBtn", claimBtn);
    fields.Required("btnTxt", btnTxt);
    fields.Required("rewardList", rewardList);
    fields.Required("redFrame", redFrame);
    fields.Required("DiscountFont", DiscountFont);
    fields.Required("refreshCountdownText", refreshCountdownText);
    fields.Required("oldTxt", oldTxt);
}

void GiftPackUI::OnInit() {
    closeBtn->AddListener({this, &GiftPackUI::Back});
    claimBtn->AddListener({this, &GiftPackUI::OnClickClaim});
}

void GiftPackUI::OnRefresh(const UIArgs&) {
    EventTool::Reg(EventKey::OnBuySuccess, {this, &GiftPackUI::OnBuySuccess});
    // The remaining time is read once here; from then on CountDown lowers this copy by one each
    // second.
    refreshCountdown = SecondsLeft();
    ShowCountdown();

    MallCore& mall = MallCore::Ins();
    if (const auto offer = mall.GetMallData(OfferedGoods())) {
        const MallConfig& row = offer->cfg;
        UITools::GetShowPrice(btnTxt, row.Cost.RewardID);
        // The label shows the part taken off, not the part paid: a Discount of 0.25 reads "75 %".
        DiscountFont->SetText(DiscountPercent((1 - row.Discount) * 100) + " %");
        // Goods with more rewards than the window has slots show only the first ones.
        const size_t shown = std::min(row.Reward.size(), rewardList.size());
        for (size_t i = 0; i < shown; ++i) RewardCells::FillGiftSlot(*rewardList[i], row.Reward[i], redFrame);
        if (const auto followUp = mall.GetMallData(FollowUpGoods()))
            UITools::GetShowPrice(oldTxt, followUp->cfg.Cost.RewardID);
    }
    // Two running countdowns would share refreshCountdown and make it fall twice as fast.
    Scheduler::Stop(counting);
    counting = Scheduler::Start(CountDown(), TaskStage::RealTime);
}

void GiftPackUI::OnExit() {
    Scheduler::Stop(std::exchange(counting, 0));
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &GiftPackUI::OnBuySuccess});
}

void GiftPackUI::OnClickClaim() {
    MallCore::Ins().CreateOrder(OfferedGoods());
}

void GiftPackUI::OnBuySuccess(int) {
    // Whatever was bought, the offer has changed: the rewards are already queued.
    Back();
}

void GiftPackUI::ShowCountdown() {
    refreshCountdownText->SetText(Lang::Get(kCountdownText, TimeUtil::SecondToTimeString(refreshCountdown)));
}

Task GiftPackUI::CountDown() {
    while (true) {
        co_await Seconds(1);
        // Starting from 3, the label shows 3, 2 and 1, and the window closes at the third tick. A
        // start of 0 or less closes it at the first.
        if (--refreshCountdown <= 0) {
            // Cleared before Back so that OnExit finds no task to stop while this one is still
            // running.
            counting = 0;
            Back();
            co_return;
        }
        ShowCountdown();
    }
}

int BeginnerGiftUI::OfferedGoods() const {
    return GoodsId::FirstGift;
}

int BeginnerGiftUI::FollowUpGoods() const {
    return GoodsId::FirstGiftFollowUp;
}

int BeginnerGiftUI::SecondsLeft() const {
    return MallCore::Ins().FirstGiftLastTime();
}

int NewPlayerPackUI::OfferedGoods() const {
    return GoodsId::TrialGift;
}

int NewPlayerPackUI::FollowUpGoods() const {
    return GoodsId::TrialGiftFollowUp;
}

int NewPlayerPackUI::SecondsLeft() const {
    return MallCore::Ins().TrialGiftLastTime();
}

}  // namespace nf
