/*
 * Builds the shop's pages out of pooled cells and keeps both in step with purchases. A page's
 * RefreshItem hands back its old cells, filters the goods and adds cells for the rest; the cell's
 * Refresh then draws name, price and limits. A tap runs the cell's OnClickBuy, which enters the
 * base's buy checks at a different point in each class. Success comes back as an event: MallType1
 * to MallType3 listen and redraw their cells, while the cells of the other pages listen for
 * themselves. Cells are reused, so a Refresh must also clear what an earlier goods left behind.
 */
#include "screens/shop/MallPages.h"

#include "config/ShopRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/ColorUtil.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "screens/rewards/RewardCells.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/RedPointCore.h"
#include "services/VipCardCore.h"

namespace nf {
namespace {

// These three are values of a goods' PurchaseType. They decide how a cell draws its button and,
// for the lifetime card's section, whether a tap may buy at all.
constexpr int kFreeSection = 1;
constexpr int kLifeCardSection = 7;
constexpr int kGiftSection = 6;
constexpr int kClaimText = 116028;
constexpr int kSoldOutText = 116029;
constexpr int kLifeCardClaimText = 116001;
constexpr int kLifeCardOnlyText = 116080;
constexpr int kNeedsLifeCardText = 116083;
constexpr Color kSoldOutTextColor{0.26666668f, 0.26666668f, 0.26666668f, 1};
constexpr const char* kShop1ItemPath = "UI/MallUI/Shop1Item";
constexpr const char* kMonthCardPath = "UI/MallUI/MonthCardItem";
constexpr const char* kLifeCardPath = "UI/MallUI/LifeTimeCardItem";
constexpr const char* kPassPath = "UI/MallUI/MallBattlePassItem";
constexpr const char* kWeaponPreview = "WeaponPreviewPopUp";

int CostKindOf(const MallData& goods) {
    return static_cast<int>(goods.cfg.Cost.RewardType);
}

// The dots follow MallFreeUpgrade in page order: page 1 gives offset 0, page 3 gives offset 2. The
// clamp keeps other pages within these three, so 0 counts as 1 and 5 as 3.
E_RedPoint FreePageDot(int page) {
    return DotAfter(E_RedPoint::MallFreeUpgrade, std::clamp(page, 1, 3) - 1);
}

void SetActive(const Handle<SceneObject>& node, bool active) {
    if (node) node->SetActive(active);
}

void SetActive(const Handle<Image>& image, bool active) {
    if (image) image->GetObject().SetActive(active);
}

/// Whether a timed gift (or its follow-up at the full price) is on offer now.
bool IsGiftOnOffer(int id) {
    const MallCore& mall = MallCore::Ins();
    switch (id) {
        case GoodsId::FirstGift: return mall.IsFirstGiftShow();
        case GoodsId::FirstGiftFollowUp: return mall.IsFirstGiftShow2();
        case GoodsId::TrialGift: return mall.IsTrialGiftShow();
        case GoodsId::TrialGiftFollowUp: return mall.IsTrialGiftShow2();
        default: return true;
    }
}

}  // namespace

// All children of the parent go back to the pool first, or a redrawn cell would pile new lines
// under the old ones. The parent must therefore hold nothing but reward lines.
void FillRewardLines(SceneObject& parent, const MallData& goods) {
    for (const Handle<SceneObject>& line : parent.Children()) AssetMgr::RecycleObject(line);
    for (const RewardObj& reward : goods.cfg.Reward) {
        const Handle<SceneObject> line = AssetMgr::LoadObjectSyncWithPool(ResPath::MallRewardItemPath);
        line->SetParent(parent, Keep::Local);
        RewardCells::FillGoodsLine(*line, reward);
    }
}

// --- MallType1: the free goods ---

void MallType1::Describe(Fields& fields) {
    MallBase::Describe(fields);
    fields.Required("claimAllBtn", claimAllBtn);
}

void MallType1::OnCreated() {
    MallBase::OnCreated();
    claimAllBtn->AddListener({this, &MallType1::OnClickClaimAll});
}

void MallType1::OnEnabled() {
    EventTool::Reg(EventKey::OnBuySuccess, {this, &MallType1::OnBuySuccess});
    EventTool::Reg(EventKey::OnQuickShopPickSuccess, {this, &MallType1::OnQuickShopPickSuccess});
}

void MallType1::OnDisabled() {
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &MallType1::OnBuySuccess});
    EventTool::UnReg(EventKey::OnQuickShopPickSuccess, {this, &MallType1::OnQuickShopPickSuccess});
}

void MallType1::RefreshItem(const std::vector<Goods>& list) {
    RecycleCells();
    if (list.empty()) return;
    for (const Goods& goods : list) {
        if (IsVisible(*goods)) AddCell(goods, TemplatePath);
    }
    OnQuickShopPickSuccess();
    if (scrollRect) scrollRect->SetHorizontalPosition(0);
}

void MallType1::OnSubTab(int index) {
    // index counts from 0 and page from 1. On page 2, a tap on index 1 stays there and keeps the
    // dot, while a tap on index 0 closes the dot of page 2. This comes before the base call so
    // that page is still the one being left.
    if (index != page - 1) RedPointCore::Ins().CloseRedPoint(FreePageDot(page));
    MallBase::OnSubTab(index);
}

void MallType1::OnClickClaimAll() {
    MallCore::Ins().ClaimAllByType(page);
}

void MallType1::OnBuySuccess(int id) {
    for (const Handle<MallItemBase>& cell : cells) {
        if (cell && cell->GoodsId() == id) cell->Refresh(cell->Data());
    }
    OnQuickShopPickSuccess();
}

// Serves the quick claim's event, a single purchase and the page's rebuild. Cells are redrawn
// before the claim-all button is judged, because Refresh is what turns a sold-out cell's button
// off.
void MallType1::OnQuickShopPickSuccess() {
    for (const Handle<MallItemBase>& cell : cells) {
        if (cell) cell->Refresh(cell->Data());
    }
    // Claiming a whole page is the lifetime card's privilege, and only worth offering while something is left.
    const bool anyLeft =
        std::ranges::any_of(cells, [](const Handle<MallItemBase>& c) { return c && c->IsClickable(); });
    claimAllBtn->GetObject().SetActive(anyLeft && VipCardCore::Ins().IsBuyLifeCard());
}

// --- MallType2: gifts and cards ---

void MallType2::OnEnabled() {
    EventTool::Reg(EventKey::OnBuySuccess, {this, &MallType2::OnBuySuccess});
}

void MallType2::OnDisabled() {
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &MallType2::OnBuySuccess});
}

void MallType2::RefreshItem(const std::vector<Goods>& list) {
    RecycleCells();
    if (list.empty()) return;
    for (const Goods& goods : list) {
        if (!IsVisible(*goods) || !IsGiftOnOffer(goods->ID)) continue;
        switch (goods->ID) {
            case GoodsId::MonthCard: AddCell(goods, kMonthCardPath); break;
            case GoodsId::LifeCard: AddCell(goods, kLifeCardPath); break;
            case GoodsId::AdvancedPass: AddCell(goods, kPassPath); break;
            case GoodsId::AdvancedPassPlus: break;  // The pass's cell offers both.
            default: AddCell(goods, TemplatePath.empty() ? kShop1ItemPath : TemplatePath);
        }
    }
}

void MallType2::OnBuySuccess(int id) {
    for (const Handle<MallItemBase>& cell : cells) {
        // Cells that are not a MallType1Item give a null handle and are passed over.
        if (const Handle<MallType1Item> common = cell.As<MallType1Item>()) common->OnBuySuccess(id);
    }
}

// --- MallType3 to MallType5 ---

void MallType3::OnEnabled() {
    EventTool::Reg(EventKey::OnBuySuccess, {this, &MallType3::OnBuySuccess});
}

void MallType3::OnDisabled() {
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &MallType3::OnBuySuccess});
}

void MallType3::RefreshItem(const std::vector<Goods>& list) {
    RecycleCells();
    for (const Goods& goods : list) {
        if (IsVisible(*goods)) AddCell(goods, TemplatePath);
    }
}

void MallType3::OnBuySuccess(int id) {
    for (const Handle<MallItemBase>& cell : cells) {
        if (cell) cell->OnBuySuccess(id);
    }
}

// The page registers for no event, so its template must be a cell that listens for purchases
// itself; another kind would go on showing the state from before a purchase.
void MallType4::RefreshItem(const std::vector<Goods>& list) {
    RecycleCells();
    for (const Goods& goods : list) {
        if (IsVisible(*goods)) AddCell(goods, TemplatePath);
    }
}

// --- The common cell ---

void MallType1Item::Describe(Fields& fields) {
    MallItemBase::Describe(fields);
    fields.Optional("redPointNode", redPointNode);
    fields.Optional("itemImg", itemImg);
    fields.Optional("adNdoe", adNdoe);
    fields.Optional("btnPreview", btnPreview);
}

void MallType1Item::OnCreated() {
    MallItemBase::OnCreated();
    if (btnPreview) btnPreview->AddListener({this, &MallType1Item::OnClickPreview});
}

void MallType1Item::OnDisabled() {
    StopCountdown();
}

void MallType1Item::Recycle() {
    // Both tasks write to this cell's texts, so they stop before the cell goes back for another
    // goods.
    StopCountdown();
    StopSoldOutCountdown();
    MallItemBase::Recycle();
}

void MallType1Item::StopCountdown() {
    // The handle is zeroed as it is read, so a repeated call passes 0 instead of the handle of a
    // finished task.
    Scheduler::Stop(std::exchange(countdownTween, 0));
}

// Draws name, picture, rewards and timer first, then settles the button in stages: sold out, free
// section, price by cost kind. The first two return early. StopCountdown leads because a running
// task belongs to the goods that is about to be replaced.
void MallType1Item::Refresh(const std::shared_ptr<MallData>& data) {
    StopCountdown();
    MallItemBase::Refresh(data);
    const MallConfig& row = data->cfg;
    const int id = data->ID;
    SetActive(adNdoe, id == GoodsId::FirstGiftFollowUp || id == GoodsId::FirstGift);
    // Only a weapon has a clip to show.
    if (btnPreview) {
        btnPreview->GetObject().SetActive(!row.Reward.empty() && row.Reward.front().RewardType == RewardType::Weapon);
    }

    RefreshFlag();
    if (BgImage) UITools::LoadSprite(BgImage, ResPath::MallAtlas, Format("img_kp_{0}", row.Quality), false);
    SetIcon(row.Icon);
    if (TxtName) TxtName->SetText(Lang::Get(row.Name));
    if (RewardParent) FillRewardLines(*RewardParent, *data);

    if (id == GoodsId::MonthCard && VipCardCore::Ins().IsBuyMonthCard()) {
        SetActive(TimeNode, true);
        countdownTween = Scheduler::Start(MonthCardCountdown(), TaskStage::RealTime);
    } else if (id == GoodsId::TrialGift || id == GoodsId::FirstGift) {
        SetActive(TimeNode, true);
        countdownTween = Scheduler::Start(GiftCountdown(), TaskStage::RealTime);
    } else {
        SetActive(TimeNode, false);
    }

    // Undoes the sold-out look, which a reused cell may still wear, before the limit is judged
    // again.
    BtnGet->SetCanClick(true);
    BtnText->SetColor(ColorUtil::YellowBtnTxtColor);
    const int kind = CostKindOf(*data);
    SetActive(AdFlag, row.PurchaseType == kFreeSection || kind == CostKind::AD);
    SetActive(itemImg, false);
    StopSoldOutCountdown();

    const bool limited = row.Type > 0;
    SetActive(LimitNode, limited);
    SetActive(redPointNode, false);
    if (limited) ShowRemaining();
    // Type picks the sold-out text: 1 shows fixed words, 2 and above run a countdown. A goods of
    // Type 2 with 1 left skips this block and is priced below; with 0 left it ends here with a
    // grey button that cannot be clicked.
    if (limited && Remaining() <= 0) {
        BtnGet->SetCanClick(false);
        BtnText->SetColor(kSoldOutTextColor);
        if (row.Type > 1) {
            StartSoldOutCountdown();
        } else {
            BtnText->SetText(Lang::Get(kSoldOutText));
        }
        SetActive(AdFlag, false);
        SetActive(LimitNode, false);
        return;
    }
    if (row.PurchaseType == kFreeSection) {
        BtnText->SetText(Lang::Get(kClaimText));
        SetActive(redPointNode, RedPointCore::Ins().CheckIsOpen(FreePageDot(row.Page)));
        return;
    }
    // Goods without a limit are priced as those with some left, so that a pooled cell never keeps another's price.
    switch (kind) {
        case CostKind::Item:
            SetActive(AdFlag, false);
            SetActive(itemImg, true);
            BtnText->SetText(ToText(row.Cost.RewardNum));
            break;
        case CostKind::Purchases: UITools::GetShowPrice(BtnText, row.Cost.RewardID); break;
        case CostKind::AD:
        case CostKind::Free:
            BtnText->SetText(Lang::Get(kClaimText));
            // At this point limited also means that some are left, since the sold-out case has
            // returned above.
            SetActive(redPointNode, limited);
            break;
        default: break;
    }
}

// OnClickGet gives the limit message, so the guard inside BuySequence stays quiet and the player
// is not told twice.
void MallType1Item::OnClickBuy() {
    OnClickGet();
    BuySequence(Guard::Quiet);
}

void MallType1Item::OnClickPreview() {
    const auto& rewards = mallData->cfg.Reward;
    if (!rewards.empty()) UICore::Ins().PopupOnly(kWeaponPreview, {rewards.front().RewardID});
}

Task MallType1Item::MonthCardCountdown() {
    while (true) {
        // Each pass reads the clock again instead of counting down, so late wake-ups do not add
        // up. Zero is still shown; the task ends once the expiry time has passed.
        const int64_t left = VipCardCore::Ins().MonthCardExpireTime() - Time::UnixSeconds();
        if (left < 0) co_return;
        TimeTxt->SetText(TimeUtil::DaysClockString(left));
        co_await Seconds(1);
    }
}

Task MallType1Item::GiftCountdown() {
    const bool first = mallData->ID == GoodsId::FirstGift;
    while (true) {
        const MallCore& mall = MallCore::Ins();
        const int left = first ? mall.FirstGiftLastTime() : mall.TrialGiftLastTime();
        if (left <= 0) {
            SetActive(TimeNode, false);
            // Refresh below begins with StopCountdown, which would stop this very task while it
            // runs; with the handle at 0 it has nothing to stop. If no follow-up is found, the
            // cell keeps its goods with the timer hidden.
            countdownTween = 0;
            // The offer turns into its follow-up, at the full price, in the same place.
            if (const auto next = mall.GetMallData(first ? GoodsId::FirstGiftFollowUp : GoodsId::TrialGiftFollowUp))
                Refresh(next);
            co_return;
        }
        TimeTxt->SetText(TimeUtil::SecondToTimeString(left));
        co_await Seconds(1);
    }
}

// --- The coins cell ---

void MallType4Item::Describe(Fields& fields) {
    MallItemBase::Describe(fields);
    fields.Required("txtReward", txtReward);
    fields.Required("txtReward1", txtReward1);
}

void MallType4Item::Refresh(const std::shared_ptr<MallData>& data) {
    MallItemBase::Refresh(data);
    const MallConfig& row = data->cfg;
    // The mark shows until the first purchase: IsDouble 1 with curBuyCnt 0 shows it, curBuyCnt 1
    // hides it.
    SetActive(DoubleFlag, row.IsDouble == 1 && data->curBuyCnt == 0);
    SetIcon(row.Icon);
    if (TxtName) TxtName->SetText(Lang::Get(row.Name));
    // The goods must have at least one reward, and the first alone is shown, in both texts.
    const std::string number = ToText(row.Reward.at(0).RewardNum);
    txtReward->SetText(number);
    txtReward1->SetText(number);
    ShowStorePrice();
}

void MallType4Item::OnClickBuy() {
    // Enters the base's steps at the room check, so this cell gives no limit message and checks no
    // coins.
    CheckRoomAndBuy();
}

// --- The cell of the lifetime card's goods ---

void MallType5Item::Describe(Fields& fields) {
    MallItemBase::Describe(fields);
    fields.Required("txtCnt", txtCnt);
}

void MallType5Item::OnDisabled() {
    // This override takes the place of the base's, so the call is needed to end the cell's
    // listening for purchases.
    ListeningMallItem::OnDisabled();
    StopSoldOutCountdown();
}

void MallType5Item::Refresh(const std::shared_ptr<MallData>& data) {
    MallItemBase::Refresh(data);
    const MallConfig& row = data->cfg;
    RefreshFlag();
    if (TxtName) TxtName->SetText(Lang::Get(row.Name));
    SetIcon(row.Icon);
    txtCnt->SetText(ToText(row.Reward.at(0).RewardNum));
    StopSoldOutCountdown();

    BtnText->SetColor(ColorUtil::YellowBtnTxtColor);
    // The button stays clickable without the card, because the tap then leads to the Cards tab
    // through the popup in OnClickBuy.
    if (row.PurchaseType == kLifeCardSection) {
        SetActive(AdFlag, false);
        BtnText->SetText(Lang::Get(VipCardCore::Ins().IsBuyLifeCard() ? kLifeCardClaimText : kLifeCardOnlyText));
        BtnGet->SetCanClick(true);
    } else if (row.PurchaseType == kGiftSection) {
        SetActive(AdFlag, false);
        BtnText->SetText(ToText(row.Cost.RewardNum));
        BtnGet->SetCanClick(false);
    } else {
        BtnGet->SetCanClick(true);
        SetActive(AdFlag, CostKindOf(*data) == CostKind::Item);
        ShowStorePrice();
    }

    // Hidden first, so that goods without a limit and sold-out goods can both return early without
    // it.
    SetActive(LimitNode, false);
    if (row.Type < 1) return;
    if (Remaining() < 1) {
        BtnGet->SetCanClick(false);
        BtnText->SetColor(kSoldOutTextColor);
        if (row.Type > 1) StartSoldOutCountdown();
        return;
    }
    SetActive(LimitNode, true);
    ShowRemaining();
}

// Three gates in order: the card, the limit, then the base's coin and room checks. Each of the
// first two tells the player why the tap ends there.
void MallType5Item::OnClickBuy() {
    if (mallData->cfg.PurchaseType == kLifeCardSection && !VipCardCore::Ins().IsBuyLifeCard()) {
        UICore::Ins().PopupOnlyDetail(
            UIPopup::CommonText, [] { EventTool::Send(EventKey::SwitchToggle, MallTab::Cards); }, [] {}, "", "",
            {Lang::Get(kNeedsLifeCardText)});
        return;
    }
    // A maxBuyCnt of 0 means no limit: 0 with 3 bought goes on, 2 with 2 bought stops.
    if (mallData->maxBuyCnt > 0 && mallData->curBuyCnt >= mallData->maxBuyCnt) {
        UICore::Ins().FlyFontText(Lang::Get(kSoldOutText));
        return;
    }
    CheckCoinsAndBuy();
}

}  // namespace nf
