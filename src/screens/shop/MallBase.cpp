/*
 * Holds the shop window, its pages and the base of the cells that sell goods. MallUI keeps one
 * page active at a time and refreshes it on arrival; the page asks MallCore for the goods of its
 * type and page number and passes them to RefreshItem. A cell's purchase runs through BuySequence,
 * which checks stock, coins and room in that order before Purchase picks the MallCore call. Cells
 * reach the window through events: SwitchToggle opens another tab, and OnBuySuccess makes the
 * matching cell refresh itself.
 */
#include "screens/shop/MallBase.h"

#include <cstdio>

#include "config/ArmorRecords.h"
#include "config/ShopRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/TimeUtil.h"
#include "framework/ui/TextWidgets.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/MallCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kShopOpenedPoint = 155;
constexpr int kLimitReachedText = 271001;
constexpr int kSoldOutText = 116029;
constexpr int kTooFewCoinsText = 112004;
constexpr int kNoRoomText = 116070;
constexpr int kSoldOutCountdownText = 116027;
// Compared with ShowType, whereas kDailyLimit, also 2, is compared with Type; the two are
// unrelated.
constexpr int kShownByProgress = 2;
constexpr int kDailyLimit = 2;
constexpr int kDailyLimitText = 116062;
constexpr int kLimitText = 116026;
constexpr int64_t kDay = 24 * 3600;

void CloseFreeGoodsDots() {
    RedPointCore& dots = RedPointCore::Ins();
    // The three dots lie one after another, counted from MallFreeUpgrade.
    for (int page = 0; page < 3; ++page) dots.CloseRedPoint(DotAfter(E_RedPoint::MallFreeUpgrade, page));
}

}  // namespace

std::string DiscountPercent(float share) {
    char buffer[32];
    // Seven significant digits hide float noise and drop trailing zeros: (1 - 0.9f) * 100 lies
    // slightly above 10 but prints "10", while 12.5 stays "12.5".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(share));
    return buffer;
}

// --- The window ---

void MallUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("txtGoldenCoin", txtGoldenCoin);
    fields.Required("txtSilverCoin", txtSilverCoin);
    fields.Required("closeBtn", closeBtn);
    fields.Required("toggleList", toggleList);
    fields.Required("subNodes", subNodes);
}

void MallUI::OnInit() {
    closeBtn->AddListener({this, &MallUI::Back});
    for (int i = 0; i < std::ssize(toggleList); ++i) toggleList[i]->Init(i, this);
}

void MallUI::OnRefresh(const UIArgs& args) {
    TrackCore::Ins().Tracking(kShopOpenedPoint);
    EventTool::Reg(EventKey::OnItemRefresh, {this, &MallUI::RefreshCoins});
    // Lets a cell change the tab without knowing the window: CheckCoinsAndBuy sends this event to
    // lead to the coins.
    EventTool::Reg(EventKey::SwitchToggle, {this, &MallUI::ShowTab});
    RefreshCoins();
    // Opened without a tab number, the shop starts on the free goods.
    ShowTab(args.Find<int>().value_or(MallTab::Free));
}

void MallUI::OnExit() {
    CloseFreeDots();
    MallCore::Ins().CheckRedPoint = false;
    EventTool::UnReg(EventKey::OnItemRefresh, {this, &MallUI::RefreshCoins});
    EventTool::UnReg(EventKey::SwitchToggle, {this, &MallUI::ShowTab});
}

void MallUI::OnClickItem(SelectableUIItem& item) {
    // A clicked item that is not a tab gives a null handle and is ignored.
    if (const Handle<PlayerUIToggle> tab = Handle<SelectableUIItem>(item).As<PlayerUIToggle>()) ShowTab(tab->Index());
}

void MallUI::OnSwitchToggleAndSub(int index, int sub) {
    ShowTab(index);
    // Goes by curShowIdx rather than `index`, since ShowTab may have replaced an index that the
    // window lacks.
    const Handle<MallBase>& shown = subNodes.at(curShowIdx);
    if (sub >= 0 && sub < shown->SubTabCount()) shown->SwitchToggle(sub);
}

void MallUI::ShowTab(int index) {
    // A tab that the window does not have shows the first.
    if (index < 0 || index >= std::ssize(subNodes)) index = MallTab::Free;
    UITools::UnSelectAll(toggleList);
    // A page may exist without a tab button of its own; it is then shown with no tab selected.
    if (index < std::ssize(toggleList)) toggleList[index]->OnSelect(true);
    // Leaving the free page counts as having seen it. This has to run before curShowIdx is
    // overwritten, as it compares the old tab with the new one.
    if (curShowIdx == MallTab::Free && index != MallTab::Free) CloseFreeDots();
    curShowIdx = index;
    for (int i = 0; i < std::ssize(subNodes); ++i) {
        subNodes[i]->GetObject().SetActive(i == index);
        // Only the visible page is refreshed, after it has been activated; the others load their
        // goods when their turn comes.
        if (i == index) subNodes[i]->OnRefresh({});
    }
}

void MallUI::RefreshCoins() {
    txtGoldenCoin->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Gold)));
    txtSilverCoin->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Silver)));
}

void MallUI::CloseFreeDots() const {
    CloseFreeGoodsDots();
}

// --- Pages ---

void MallBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("toggleList", toggleList);
    fields.Required("content", content);
    fields.Optional("scrollRect", scrollRect);
    fields.Optional("TemplatePath", TemplatePath);
    fields.Optional("purchaseType", purchaseType);
    fields.Optional("page", page);
}

void MallBase::OnCreated() {
    for (int i = 0; i < std::ssize(toggleList); ++i) toggleList[i]->Init(i, this);
}

void MallBase::OnRefresh(const UIArgs&) {
    if (toggleList.empty()) {
        datas = MallCore::Ins().GetMallDataList(purchaseType, page);
        RefreshItem(datas);
    } else {
        // `page` counts from 1 and the tabs from 0, so page 2 opens tab 1. With three tabs, page 0
        // gives tab 0 and page 5 gives tab 2.
        OnSubTab(std::clamp(page - 1, 0, SubTabCount() - 1));
    }
}

void MallBase::OnClickItem(SelectableUIItem& item) {
    if (const Handle<PlayerUIToggle> tab = Handle<SelectableUIItem>(item).As<PlayerUIToggle>()) OnSubTab(tab->Index());
}

void MallBase::SwitchToggle(int index) {
    if (index >= 0 && index < SubTabCount()) OnSubTab(index);
}

void MallBase::OnSubTab(int index) {
    UITools::UnSelectAll(toggleList);
    toggleList.at(index)->OnSelect(true);
    // Written back so that the next OnRefresh opens the sub tab chosen last.
    page = index + 1;
    datas = MallCore::Ins().GetMallDataList(purchaseType, page);
    RefreshItem(datas);
}

// Goods of other show types are always visible. For those tied to progress, the unlocked
// difficulty is first limited to 1 to 3. At difficulty 5 and star 2, the level is 3 and the star
// is below it, so rows whose TheWorldLevel is 3 are shown; at star 3, rows that list 3 in
// ShowParameter are shown instead.
bool MallBase::IsVisible(const MallData& goods) {
    const MallConfig& row = goods.cfg;
    if (row.ShowType != kShownByProgress) return true;
    const LevelCore& level = LevelCore::Ins();
    const int worldLevel = std::clamp(level.CurUnlockedDifficult, 1, 3);
    const int star = level.GetChallengeUnlockStar();
    if (star >= worldLevel) return std::ranges::find(row.ShowParameter, star) != row.ShowParameter.end();
    return row.TheWorldLevel == worldLevel;
}

void MallBase::RecycleCells() {
    UITools::RecycleAll(cells);
}

Handle<MallItemBase> MallBase::AddCell(const Goods& goods, const std::string& path) {
    const Handle<MallItemBase> cell = UITools::LoadUIItem<MallItemBase>(content, path, cells);
    cell->Refresh(goods);
    return cell;
}

// --- Cells ---

void MallItemBase::Describe(Fields& fields) {
    Component::Describe(fields);
    // Any of these may be unset. SetIcon and RefreshFlag check before use, while ShowRemaining and
    // the price and countdown methods count on their label being there.
    fields.Optional("BgImage", BgImage);
    fields.Optional("Icon", Icon);
    fields.Optional("BtnGet", BtnGet);
    fields.Optional("RewardParent", RewardParent);
    fields.Optional("TxtName", TxtName);
    fields.Optional("DoubleFlag", DoubleFlag);
    fields.Optional("OffFlag", OffFlag);
    fields.Optional("DiscountFont", DiscountFont);
    fields.Optional("LimitNode", LimitNode);
    fields.Optional("LimitTxt", LimitTxt);
    fields.Optional("TimeNode", TimeNode);
    fields.Optional("TimeTxt", TimeTxt);
    fields.Optional("AdFlag", AdFlag);
    fields.Optional("BtnText", BtnText);
}

void MallItemBase::OnCreated() {
    if (BtnGet) BtnGet->AddListener({this, &MallItemBase::OnClickBuy});
}

void MallItemBase::OnBuySuccess(int id) {
    // Every listening cell hears of every purchase, so each compares the id, and one not yet
    // filled has no goods to compare.
    if (mallData && id == mallData->ID) Refresh(mallData);
}

int MallItemBase::GoodsId() const {
    return mallData ? mallData->ID : 0;
}

bool MallItemBase::IsClickable() const {
    return BtnGet && BtnGet->GetObject().IsActiveInHierarchy() && BtnGet->CanClick();
}

// The first match wins: a doubled first purchase, then a price cut, then no flag. An unbought
// double offer with 60 as its first reward shows "+60", and a discount of 0.75 shows "25 %".
// OffFlag ignores the double offer and follows the price cut alone.
void MallItemBase::RefreshFlag() {
    const MallConfig& row = mallData->cfg;
    const float discount = row.Discount;
    const bool off = discount > 0 && discount < 1;
    if (OffFlag) OffFlag->SetActive(off);
    if (!DoubleFlag || !DiscountFont) return;
    if (mallData->curBuyCnt == 0 && row.IsDouble == 1) {
        DoubleFlag->SetActive(true);
        DiscountFont->SetText(Format("+{0}", row.Reward.at(0).RewardNum));
    } else if (off) {
        DoubleFlag->SetActive(true);
        DiscountFont->SetText(DiscountPercent((1 - discount) * 100) + " %");
    } else if (discount == 0) {
        DoubleFlag->SetActive(false);
    } else {
        // What is left is a discount of 1 or more, or a negative one, shown as it stands: 1.5
        // reads "150 %".
        DoubleFlag->SetActive(true);
        DiscountFont->SetText(DiscountPercent(discount * 100) + " %");
    }
}

// Only tells the player that the limit is reached; it starts no purchase. Here a maxBuyCnt of 0
// means no limit.
void MallItemBase::OnClickGet() {
    if (mallData->maxBuyCnt > 0 && mallData->curBuyCnt >= mallData->maxBuyCnt)
        UICore::Ins().FlyFontText(Lang::Get(kLimitReachedText));
}

bool MallItemBase::IsSoldOut() const {
    // Goods of type 0 never sell out, whatever their counters say.
    return mallData->cfg.Type > 0 && mallData->curBuyCnt >= mallData->maxBuyCnt;
}

int MallItemBase::Remaining() const {
    return mallData->maxBuyCnt - mallData->curBuyCnt;
}

void MallItemBase::BuySequence(Guard guard) {
    if (IsSoldOut()) {
        // The guard decides only whether the player is told; sold-out goods are blocked either
        // way.
        if (guard == Guard::Told) UICore::Ins().FlyFontText(Lang::Get(kSoldOutText));
        return;
    }
    CheckCoinsAndBuy();
}

// True means that a purchase was started, not that it went through. Only a price in items is
// compared with the bag; adverts, free goods and store purchases go straight on to the room check.
bool MallItemBase::CheckCoinsAndBuy() {
    const RewardObj& cost = mallData->cfg.Cost;
    if (static_cast<int>(cost.RewardType) == CostKind::Item &&
        BagCore::Ins().GetItemNum(cost.RewardID) < cost.RewardNum) {
        UICore::Ins().PopupOnlyDetail(
            UIPopup::CommonText, [] { EventTool::Send(EventKey::SwitchToggle, MallTab::Coins); }, [] {}, "", "",
            {Lang::Get(kTooFewCoinsText)});
        return false;
    }
    return CheckRoomAndBuy();
}

bool MallItemBase::CheckRoomAndBuy() {
    if (!CheckCanGet()) {
        UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {Lang::Get(kNoRoomText)});
        return false;
    }
    Purchase();
    return true;
}

bool MallItemBase::CheckCanGet() const {
    for (const RewardObj& reward : mallData->cfg.Reward) {
        // Armour is limited by its type, so the reward's type has to be looked up in the
        // configuration.
        if (reward.RewardType == RewardType::Equipment &&
            ArmorCore::Ins().IsArmorMaxCount(CfgCore::Configs().TbArmorConfig.Get(reward.RewardID).ArmorType)) {
            return false;
        }
        const BagCore::Entry entry = BagCore::Ins().GetItem(reward.RewardID);
        if (!entry) return true;
        // With a limit of 100 and 95 held, a reward of 10 would make 105 and is refused; a reward
        // of 5 just fits.
        if (entry->curLimit < reward.RewardNum + entry->num) return false;
    }
    return true;
}

void MallItemBase::Purchase() const {
    MallCore& mall = MallCore::Ins();
    const int id = mallData->ID;
    switch (static_cast<int>(mallData->cfg.Cost.RewardType)) {
        case CostKind::Item: return mall.GoldGet(id);
        case CostKind::AD: return mall.ADGet(id);
        case CostKind::Free: return mall.FreeGet(id);
        // Any other kind of cost becomes a store order.
        default: return mall.CreateOrder(id);
    }
}

void MallItemBase::SetIcon(const std::string& name) const {
    if (Icon) UITools::LoadSprite(Icon, Format("Images/Mall/{0}", name), true);
}

// Adverts and free goods leave the label untouched, so their text has to come from elsewhere.
void MallItemBase::ShowStorePrice() const {
    const RewardObj& cost = mallData->cfg.Cost;
    if (static_cast<int>(cost.RewardType) == CostKind::Purchases) {
        UITools::GetShowPrice(BtnText, cost.RewardID);
    } else if (static_cast<int>(cost.RewardType) == CostKind::Item) {
        BtnText->SetText(ToText(cost.RewardNum));
    }
}

void MallItemBase::ShowRemaining() const {
    const int label = mallData->cfg.Type == kDailyLimit ? kDailyLimitText : kLimitText;
    LimitTxt->SetText(Format("{0}:{1}", Lang::Get(label), Remaining()));
}

void MallItemBase::StartSoldOutCountdown() {
    // Stopping first keeps a refreshed cell from running two countdowns on one label.
    StopSoldOutCountdown();
    refreshTimeTween = Scheduler::Start(SoldOutCountdown(), TaskStage::RealTime);
}

void MallItemBase::StopSoldOutCountdown() {
    Scheduler::Stop(std::exchange(refreshTimeTween, 0));
}

// Never ends by itself: it runs until StopSoldOutCountdown. The time left is worked out from the
// clock at each tick, so it does not drift, and once a deadline passes it moves on to the next.
Task MallItemBase::SoldOutCountdown() {
    while (true) {
        const int64_t now = Time::UnixSeconds();
        const int64_t today = now / kDay;
        const int64_t weekday = (today + 4) % 7;  // 1 January 1970 was a Thursday, and Sunday counts as 0.
        // Deadlines fall at midnight UTC: the next day for daily goods, otherwise the coming
        // Sunday. Day 0 was a Thursday, weekday 4, so 7 - 4 gives day 3, a Sunday. On a Sunday the
        // full 7 days are added, so the deadline always lies ahead.
        const int64_t target = (today + (mallData->cfg.Type == kDailyLimit ? 1 : 7 - weekday)) * kDay;
        BtnText->SetText(Lang::Get(kSoldOutCountdownText, TimeUtil::ToTimeShow(std::chrono::seconds(target - now))));
        co_await Seconds(1);
    }
}

// Bound to the enabled state, so a cell hears of purchases only while it is enabled.
void ListeningMallItem::OnEnabled() {
    EventTool::Reg(EventKey::OnBuySuccess, {this, &ListeningMallItem::OnBuySuccess});
}

void ListeningMallItem::OnDisabled() {
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &ListeningMallItem::OnBuySuccess});
}

}  // namespace nf
