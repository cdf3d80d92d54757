/*
 * Draws the shop cells of the month card, the lifetime card and the advanced pass, and fills the
 * popup of the cards' daily rewards. A cell's Refresh hands the goods to the base, writes its
 * texts, and asks VipCardCore or BattlePassCore whether the player owns the goods. A click on a
 * card orders it through MallCore, while a click on the pass opens a popup instead. The month card
 * also runs a countdown task, whose handle has to be stopped before another starts and when the
 * cell is disabled or recycled. The popup draws from the state in VipCardCore and then empties the
 * award lists there.
 */
#include "screens/shop/CardGoods.h"

#include "config/ShopRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "protocol/Messages.h"
#include "services/BattlePassCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/VipCardCore.h"

namespace nf {
namespace {

constexpr int kMonthCardDailyRow = 5;
constexpr int kLifeCardDailyRow = 6;
constexpr int kMonthCardDays = 30;
constexpr int kSoldOutText = 116029;
constexpr const char* kAdvancePassPopup = "AdvancePassPopup";

// The value is text: labels show it as it stands, and DailyCoins() converts it before calculating.
const std::string& ConstantText(int row) {
    return CfgCore::Configs().TbConstantConfig.Get(row).Value1;
}

// Only the first reward is shown. The goods need at least one, since at(0) throws on an empty
// list.
void ShowFirstRewardNumber(const Handle<Text>& text, const MallData& goods) {
    text->SetText(ToText(goods.cfg.Reward.at(0).RewardNum));
}

}  // namespace

// OnClickGet() runs for sold-out goods too; the check after it only keeps the order from being
// created.
void CardItemBase::OnClickBuy() {
    OnClickGet();
    if (IsSoldOut()) {
        UICore::Ins().FlyFontText(Lang::Get(kSoldOutText));
        return;
    }
    MallCore::Ins().CreateOrder(mallData->ID);
}

// --- The month card ---

int MonthCardItem::DailyCoins() {
    return ExtendUtil::ToInt(ConstantText(kMonthCardDailyRow));
}

void MonthCardItem::Describe(Fields& fields) {
    CardItemBase::Describe(fields);
    fields.Required("nomorRewardTxt", nomorRewardTxt);
    fields.Required("dailyRewardTxt", dailyRewardTxt);
    fields.Required("totalRewardTxt", totalRewardTxt);
}

void MonthCardItem::Refresh(const std::shared_ptr<MallData>& data) {
    CardItemBase::Refresh(data);
    if (TxtName) TxtName->SetText(Lang::Get(data->cfg.Name));
    ShowFirstRewardNumber(nomorRewardTxt, *data);
    dailyRewardTxt->SetText(ConstantText(kMonthCardDailyRow));
    // The total is the immediate reward plus thirty daily ones: 300 at once and 100 a day give 300
    // + 30 * 100 = 3300.
    totalRewardTxt->SetText(ToText(data->cfg.Reward.at(0).RewardNum + kMonthCardDays * DailyCoins()));
    // A cell can be refreshed while its countdown runs. Without this stop, two tasks would write
    // to the same text.
    Scheduler::Stop(std::exchange(countdownTween, 0));
    const bool valid = VipCardCore::Ins().IsBuyMonthCard();
    TimeNode->SetActive(valid);
    if (valid) countdownTween = Scheduler::Start(Countdown(), TaskStage::RealTime);
    UITools::GetShowPrice(BtnText, data->cfg.Cost.RewardID);
}

// After this only another Refresh starts the countdown again.
void MonthCardItem::OnDisabled() {
    CardItemBase::OnDisabled();
    Scheduler::Stop(std::exchange(countdownTween, 0));
}

void MonthCardItem::Recycle() {
    Scheduler::Stop(std::exchange(countdownTween, 0));
    CardItemBase::Recycle();
}

// The time left is worked out anew from the expiry on each round, so late wake-ups don't add up.
// With two seconds left it shows 2, 1 and 0, and ends on the round after that, when the difference
// is negative.
Task MonthCardItem::Countdown() {
    while (true) {
        const int64_t left = VipCardCore::Ins().MonthCardExpireTime() - Time::UnixSeconds();
        if (left < 0) co_return;
        TimeTxt->SetText(TimeUtil::ToTimeShow(std::chrono::seconds(left)));
        co_await Seconds(1);
    }
}

// --- The lifetime card ---

void LifeTimeCardItem::Describe(Fields& fields) {
    CardItemBase::Describe(fields);
    fields.Required("nomorRewardTxt", nomorRewardTxt);
    fields.Required("dailyRewardTxt", dailyRewardTxt);
    fields.Required("saltOutNode", saltOutNode);
}

void LifeTimeCardItem::Refresh(const std::shared_ptr<MallData>& data) {
    CardItemBase::Refresh(data);
    if (TxtName) TxtName->SetText(Lang::Get(data->cfg.Name));
    ShowFirstRewardNumber(nomorRewardTxt, *data);
    dailyRewardTxt->SetText(ConstantText(kLifeCardDailyRow));
    const bool owned = VipCardCore::Ins().IsBuyLifeCard();
    // Both nodes are set in either case, because the cell may have been drawn for the other state
    // before.
    saltOutNode->SetActive(owned);
    BtnGet->GetObject().SetActive(!owned);
    if (!owned) UITools::GetShowPrice(BtnText, data->cfg.Cost.RewardID);
}

// --- The advanced pass ---

void MallBattlePassItem::Describe(Fields& fields) {
    CardItemBase::Describe(fields);
    fields.Required("saltOutNode", saltOutNode);
}

void MallBattlePassItem::Refresh(const std::shared_ptr<MallData>& data) {
    CardItemBase::Refresh(data);
    const bool owned = BattlePassCore::Ins().HasAdvancedPass();
    saltOutNode->SetActive(owned);
    BtnGet->GetObject().SetActive(!owned);
}

// The cell stands for both passes, so the purchase of either redraws it. Before the first goods
// arrive there is nothing to draw, hence the check of mallData.
void MallBattlePassItem::OnBuySuccess(int id) {
    if (mallData && (id == GoodsId::AdvancedPass || id == GoodsId::AdvancedPassPlus)) Refresh(mallData);
}

// Replaces the base's click completely: no order is created here, as the player still has to
// choose between two passes.
void MallBattlePassItem::OnClickBuy() {
    OnClickGet();
    UICore::Ins().PopupOnly(kAdvancePassPopup);
}

// --- The popup of the cards' daily rewards ---

void VipCardRewardPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("btnBuy", btnBuy);
    fields.Required("btnClaim", btnClaim);
    fields.Required("lastTimeNode", lastTimeNode);
    fields.Required("txtLastTime", txtLastTime);
    fields.Required("monthBg", monthBg);
    fields.Required("monthCardGrayBg", monthCardGrayBg);
    fields.Required("txtMonthLight", txtMonthLight);
    fields.Required("txtMonthGray", txtMonthGray);
    fields.Required("monthCard", monthCard);
    fields.Required("premiumCard", premiumCard);
    fields.Required("monthCardReward", monthCardReward);
    fields.Required("premiumCardReward", premiumCardReward);
}

void VipCardRewardPopup::OnInit() {
    // Claiming only closes the popup; no request is sent from here.
    btnClaim->AddListener({this, &VipCardRewardPopup::Back});
    btnBuy->AddListener({this, &VipCardRewardPopup::OnClickBuy});
}

void VipCardRewardPopup::OnClickBuy() {
    Back();
    MallCore::Ins().OpenMallUI();
}

// Both ways of refreshing end in Show(), because the content comes from VipCardCore and not from
// the request or the arguments.
void VipCardRewardPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    Show();
}

void VipCardRewardPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    Show();
}

void VipCardRewardPopup::Show() {
    VipCardCore& cards = VipCardCore::Ins();
    const bool lifeCard = cards.IsBuyLifeCard();
    premiumCard->SetActive(lifeCard);
    // With an empty list the card still shows, but its reward cell keeps what it had.
    if (lifeCard && !cards.FinalCardAward.empty()) {
        const protos::PropItem& first = cards.FinalCardAward.front();
        premiumCardReward->Refresh(first.id(), static_cast<int>(first.count()));
    }

    // The month card has three states: hidden if the expiry is 0 or less, lit with the time left
    // while the card is valid, and gray with the buy button once it has run out.
    const int64_t expiry = cards.MonthCardExpireTime();
    monthCard->SetActive(expiry > 0);
    if (expiry > 0) {
        monthCardReward->Refresh(ItemId::Gold, MonthCardItem::DailyCoins());
        const bool valid = cards.IsBuyMonthCard();
        lastTimeNode->SetActive(valid);
        btnBuy->GetObject().SetActive(!valid);
        txtMonthLight->SetActive(valid);
        txtMonthGray->SetActive(!valid);
        if (valid) {
            txtLastTime->SetText(TimeUtil::DaysClockString(expiry - Time::UnixSeconds()));
        } else {
            monthBg->SetSprite(monthCardGrayBg);
        }
    }
    // The popup shows once for each login.
    cards.MonthCardAward.clear();
    // Clearing has to come last, since the lifetime card's reward is read from this list above.
    cards.FinalCardAward.clear();
}

}  // namespace nf
