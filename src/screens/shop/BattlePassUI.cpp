/*
 * Runs the season pass window: level and experience, the reward track, the task tab and the popup
 * that sells the advanced passes. BattlePassCore holds the progress that these views share, and
 * they redraw from it. OnInit builds both panels once; OnRefresh fills them, subscribes to events
 * and scrolls to the first level with something left to claim. Claims and orders go out to the
 * services, and their events bring the redraw. Three levels drive the track: Level is reached,
 * DoneLevel is claimed on the base line and SuperLevel on the senior line.
 */
#include "screens/shop/BattlePassUI.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/TextWidgets.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "screens/rewards/RewardCells.h"
#include "screens/shop/BattlePassTask.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kPassOpenedPoint = 156;
constexpr int kExpText = 117035;
constexpr int kBuyPassText = 117008;
constexpr int kNeedsPassText = 117012;
constexpr int kPreviewLevel = 10;
// Past this level the preview cell is hidden, so the reward table needs rows up to here.
constexpr int kLastPreviewLevel = 50;
constexpr int kRewardsTab = 0;
constexpr const char* kAwardItemPath = "UI/BattlePassUI/BattlePassAwardItem";
constexpr const char* kLastAwardPath = "UI/BattlePassUI/BattlePassLastAward";
constexpr const char* kRewardCellPath = "UI/BattlePassUI/BattlePassItem";

BattlePassCore& PassState() {
    return BattlePassCore::Ins();
}

const std::vector<LicenseRewardConfig>& Rows() {
    return CfgCore::Configs().TbLicenseRewardConfig.DataList();
}

std::string ExpText(int exp, int need) {
    return Format("{0}: <color=#5BFF98>{1}</color>/{2}", Lang::Get(kExpText), exp, need);
}

}  // namespace

// Shared by the senior rewards of the track and the super task's row. Confirming replaces the
// question with the popup of the passes; declining does nothing.
void OfferAdvancedPass() {
    UICore::Ins().PopupOnlyDetail(
        UIPopup::CommonText, [] { UICore::Ins().PopupOnly(AdvancePassPopup::kName); }, [] {}, Lang::Get(kBuyPassText),
        "", {Lang::Get(kNeedsPassText)});
}

// --- A level of the track ---

void BattlePassAwardItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("txtLevel", txtLevel);
    fields.Required("mask", mask);
    fields.Required("btnBase", btnBase);
    fields.Required("btnGet", btnGet);
    fields.Required("baseRewards", baseRewards);
    fields.Required("seniorRewards", seniorRewards);
}

void BattlePassAwardItem::OnCreated() {
    btnBase->AddListener({this, &BattlePassAwardItem::OnClickBase});
    btnGet->AddListener({this, &BattlePassAwardItem::OnClickSenior});
}

int BattlePassAwardItem::Level() const {
    return rewardConfig ? rewardConfig->Level : 0;
}

void BattlePassAwardItem::Init(int type, const LicenseRewardConfig& row) {
    // Set before the row is drawn, because RefreshStates uses it to keep a preview cell free of
    // mask and claims.
    showType = type;
    btnGet->SetCanClick(showType == Track);
    Refresh(row);
}

void BattlePassAwardItem::Refresh(const LicenseRewardConfig& row) {
    // The address is kept, so the row must live in the config table and not be a temporary.
    rewardConfig = &row;
    Draw();
}

void BattlePassAwardItem::Refresh() {
    // The row's content stays the same here, so just the states are redone. Before the first row
    // is set there is nothing to do.
    if (rewardConfig) RefreshStates();
}

void BattlePassAwardItem::Draw() {
    // A starting value only: RefreshStates, at the end, settles which cells still react to a tap.
    for (const auto& cell : baseRewards) cell->Button()->SetEnabled(true);
    for (const auto& cell : seniorRewards) cell->Button()->SetEnabled(true);
    const LicenseRewardConfig& row = *rewardConfig;
    txtLevel->SetText(Format("LV.{0}", row.Level));
    const BattlePassCore& pass = PassState();
    // The numbers are BattlePassItem's states. With Level 5 and DoneLevel 3, row 3 is claimed (2),
    // row 4 claimable (1) and row 6 locked (0). Claimed is tested first, since a claimed level has
    // been reached too.
    const int baseState = pass.DoneLevel >= row.Level ? 2 : pass.Level >= row.Level ? 1 : 0;
    // Ownership of the advanced pass plays no part here, so a reached senior reward looks
    // claimable without it, and the tap then leads to the offer.
    const int seniorState = pass.SuperLevel >= row.Level ? 2 : pass.Level >= row.Level ? 1 : 0;
    for (size_t i = 0; i < row.BaseReward.size() && i < baseRewards.size(); ++i)
        baseRewards[i]->Init(row.BaseReward[i], BattlePassItem::Base, baseState);
    for (size_t i = 0; i < seniorRewards.size(); ++i) {
        const bool shown = i < row.SeniorReward.size();
        // The preview cell is reused for rows with different numbers of rewards, so cells are
        // switched back on as well as off.
        seniorRewards[i]->GetObject().SetActive(shown);
        if (shown) seniorRewards[i]->Init(row.SeniorReward[i], BattlePassItem::Senior, seniorState);
    }
    RefreshStates();
}

void BattlePassAwardItem::RefreshStates() {
    const LicenseRewardConfig& row = *rewardConfig;
    const BattlePassCore& pass = PassState();
    // Worked out again because the plain Refresh comes here without passing through Draw.
    const int baseState = pass.DoneLevel >= row.Level ? 2 : pass.Level >= row.Level ? 1 : 0;
    const int seniorState = pass.SuperLevel >= row.Level ? 2 : pass.Level >= row.Level ? 1 : 0;
    for (const auto& cell : baseRewards) cell->Refresh(BattlePassItem::Base, baseState);
    for (const auto& cell : seniorRewards) cell->Refresh(BattlePassItem::Senior, seniorState);

    const bool preview = showType == Preview;
    const bool reached = pass.Level >= row.Level;
    // A preview shows levels far ahead, so it is never dimmed and never offers a claim.
    mask->SetActive(!preview && !reached);
    // With Level 5 and DoneLevel 3, rows 4 and 5 offer the base claim while rows 3 and 6 do not.
    const bool canBase = !preview && reached && pass.DoneLevel < row.Level;
    const bool canSenior = !preview && reached && pass.SuperLevel < row.Level;
    btnBase->SetCanClick(canBase);
    btnGet->SetCanClick(canSenior);
    // While a claim is on offer, a tap on its cells claims instead of showing their names.
    for (const auto& cell : baseRewards) cell->Button()->SetEnabled(!canBase);
    for (const auto& cell : seniorRewards) cell->Button()->SetEnabled(!canSenior);
}

void BattlePassAwardItem::OnClickBase() {
    // The request names no level, so it makes no difference which claimable row was tapped. Equal
    // levels mean that the base line has nothing left.
    if (PassState().Level != PassState().DoneLevel) PassState().LicenseLevelAward();
}

void BattlePassAwardItem::OnClickSenior() {
    const BattlePassCore& pass = PassState();
    // Nothing is sent when both lines have caught up with the level. At Level 5, DoneLevel 5 and
    // SuperLevel 3 the tap goes on, as the senior line is behind.
    if (pass.Level == pass.DoneLevel && pass.DoneLevel == pass.SuperLevel) return;
    if (PassState().HasAdvancedPass()) {
        PassState().LicenseLevelAward();
    } else {
        OfferAdvancedPass();
    }
}

// --- The last level ---

void BattlePassLastAward::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("txtExp", txtExp);
    fields.Required("rewardPanel", rewardPanel);
    fields.Required("slider", slider);
    fields.Required("btnGet", btnGet);
    fields.Required("mask", mask);
    fields.Required("rewardCntNode", rewardCntNode);
    fields.Required("rewardCnt", rewardCnt);
}

void BattlePassLastAward::OnCreated() {
    btnGet->AddListener({this, &BattlePassLastAward::OnClickGet});
}

void BattlePassLastAward::Init(const LicenseRewardConfig& row) {
    rewardConfig = &row;
    Refresh();
}

void BattlePassLastAward::Refresh() {
    // The cells are loaded anew below, so the old ones are given back first; otherwise they would
    // pile up with every refresh.
    UITools::RecycleAll(cells);
    const BattlePassCore& pass = PassState();
    const int need = BattlePassCore::GetLastExp();
    // If the last row is level 51, a player at 49 is below and one at 50 is not. While below, the
    // experience belongs to an ordinary level, so the bar shows 0 here.
    const bool below = pass.Level < rewardConfig->Level - 1;
    txtExp->SetText(ExpText(below ? 0 : pass.Exp, need));
    // The test of need also keeps the division away from zero.
    slider->SetFillAmount(below || need <= 0 ? 0 : static_cast<float>(pass.Exp) / static_cast<float>(need));
    for (const RewardObj& reward : rewardConfig->SeniorReward) {
        // The state is 1 or 0 and never claimed, because this reward goes by a count,
        // HighestCount, and not by a level that is passed once.
        UITools::LoadUIItem<BattlePassItem>(rewardPanel, kRewardCellPath, cells)
            ->Init(reward, BattlePassItem::Senior, pass.HighestCount > 0 ? 1 : 0);
    }
    const bool claimable = pass.HighestCount > 0;
    btnGet->GetObject().SetActive(claimable);
    rewardCntNode->SetActive(claimable);
    rewardCnt->SetText(ToText(pass.HighestCount));
    mask->SetActive(below);
}

void BattlePassLastAward::OnClickGet() {
    // The button is hidden at a count of 0, and this check keeps an empty claim from being sent
    // even so.
    if (PassState().HighestCount > 0) PassState().LicenseLevelAward();
}

// --- The track ---

void BattlePassReward::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("scrollRect", scrollRect);
    fields.Required("bigAwardItem", bigAwardItem);
    fields.Required("awardParent", awardParent);
}

void BattlePassReward::Build() {
    // A second pass would double the rows and add the scroll handler twice.
    if (built) return;
    built = true;
    const auto& rows = Rows();
    // The last row is left out because it gets a cell of its own below. Writing i + 1 on the left
    // avoids the unsigned wrap of size() - 1 on an empty table.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        UITools::LoadUIItem<BattlePassAwardItem>(awardParent, kAwardItemPath, awardItems)
            ->Init(BattlePassAwardItem::Track, rows[i]);
    }
    bigAwardItem->GetObject().SetActive(true);
    // Level 10 is at index 9, so the table must be sorted by level from 1 and hold at least ten
    // rows.
    bigAwardItem->Init(BattlePassAwardItem::Preview, rows.at(kPreviewLevel - 1));
    lastRrewardItem = UITools::LoadUIItem<BattlePassLastAward>(awardParent, kLastAwardPath);
    lastRrewardItem->Init(rows.back());
    // Added last, since the handler draws on the preview cell and the table rows.
    scrollRect->onScrolled.Add({this, [this](Vector2) { OnScroll(); }});
}

void BattlePassReward::Refresh() {
    // Needs Build to have run, as the last level's cell does not exist before it.
    for (const auto& item : awardItems) item->Refresh();
    bigAwardItem->Refresh();
    lastRrewardItem->Refresh();
}

void BattlePassReward::ScrollTo(float horizontal) {
    scrollRect->SetNormalizedPosition({horizontal, 0});
    // The share lands between two levels' edges, which would leave the first column shown cut in two: the track
    // goes on to the nearest edge, back one if that would pass its end.
    UiRect& content = scrollRect->Content();
    // The greatest distance the track can move; 0 when the content is narrower than the viewport.
    const float furthest = std::max(content.Size().x - scrollRect->Viewport().Size().x, 0.0f);
    // The content moves left, so its x is negated. With cells 200 wide, an x of -530 rounds from
    // 2.65 to 3 cells, or 600. If the furthest is 550, one cell is taken off and the track rests
    // at 400.
    float offset = std::round(-content.AnchoredPosition().x / kCellWidth) * kCellWidth;
    if (offset > furthest) offset -= kCellWidth;
    // The clamp also catches a negative share, which comes from a player at level 0, and puts the
    // track at its start.
    content.SetAnchoredPosition({-std::clamp(offset, 0.0f, furthest), content.AnchoredPosition().y});
    // Called directly so that the preview matches the snapped position and not the one before it.
    OnScroll();
}

int BattlePassReward::PreviewLevelFor(float viewportWidth, float contentX) {
    // Finds the next multiple of ten at or beyond the right edge, less one cell's width. With
    // cells 200 wide and a viewport of 1000, x = 0 gives 0.4, so level 10; x = -1300 gives 1.05,
    // so level 20.
    const float quotient = (viewportWidth - kCellWidth - contentX) / (kCellWidth * 10);
    // Converting an infinity or NaN to int is undefined, so such a layout yields level 0.
    if (!std::isfinite(quotient)) return 0;
    return static_cast<int>(std::ceil(quotient)) * 10;
}

void BattlePassReward::OnScroll() {
    const int level = PreviewLevelFor(scrollRect->Viewport().Size().x, scrollRect->Content().AnchoredPosition().x);
    // Scrolling calls this constantly; the cell is redrawn only when the wanted level changes.
    if (level == curShowBigRewardLevel) return;
    // Stored before the early return below, so that the hidden state past the last preview is
    // remembered too.
    curShowBigRewardLevel = level;
    if (level > kLastPreviewLevel) {
        bigAwardItem->GetObject().SetActive(false);
        return;
    }
    bigAwardItem->GetObject().SetActive(true);
    // Level 20 reads index 19. A level of 0 or less has no row, so the cell keeps the one it had.
    if (level >= kPreviewLevel) bigAwardItem->Refresh(Rows().at(level - 1));
}

// --- The window ---

void BattlePassUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("txtCoin", txtCoin);
    fields.Required("txtSivCoin", txtSivCoin);
    fields.Required("closeBtn", closeBtn);
    fields.Required("expSlider", expSlider);
    fields.Required("txtExp", txtExp);
    fields.Required("txtLevelFont", txtLevelFont);
    fields.Required("toggleList", toggleList);
    fields.Required("buyBtn", buyBtn);
    fields.Required("buyText", buyText);
    fields.Required("taskPanel", taskPanel);
    fields.Required("rewardPanel", rewardPanel);
}

void BattlePassUI::OnInit() {
    closeBtn->AddListener({this, &BattlePassUI::Back});
    buyBtn->AddListener({this, &BattlePassUI::OnClickBuy});
    // Tabs are known by their place in the list: 0 is the rewards and 1 the tasks, as ShowTab
    // expects.
    for (int i = 0; i < std::ssize(toggleList); ++i) toggleList[i]->Init(i, this);
    // Both panels are built before OnRefresh, whose ShowTab and ScrollTo rely on their cells.
    rewardPanel->Build();
    taskPanel->Build();
}

void BattlePassUI::OnRefresh(const UIArgs&) {
    TrackCore::Ins().Tracking(kPassOpenedPoint);
    RefreshLevel();
    RefreshBuyState();
    // Comes before ScrollTo, so the track is active and refreshed when its sizes are read.
    ShowTab(kRewardsTab);
    // OnExit removes these same four pairs of key and handler; a pair added here must be added
    // there, or it stays subscribed after the window closes.
    EventTool::Reg(EventKey::OnBattlePassTaskGet, {this, &BattlePassUI::OnTaskGet});
    EventTool::Reg(EventKey::OnBattlePassRewardGet, {this, &BattlePassUI::OnRewardGet});
    EventTool::Reg(EventKey::OnItemRefresh, {this, &BattlePassUI::OnRewardGet});
    EventTool::Reg(EventKey::OnRefreshBattlePassUI, {this, &BattlePassUI::OnPassRefreshed});

    const BattlePassCore& pass = PassState();
    // The lowest level counts, so the track opens where claims begin. With Level 12, DoneLevel 8
    // and SuperLevel 5 it is 8 without the advanced pass and 5 with it.
    int first = std::min(pass.Level, pass.DoneLevel);
    if (PassState().HasAdvancedPass()) first = std::min(first, pass.SuperLevel);
    // For level 8 and 50 rows the share is 7 / 52, about 0.13. ScrollTo then moves it to the edge
    // of a cell.
    rewardPanel->ScrollTo(static_cast<float>(first - 1) / static_cast<float>(Rows().size() + 2));
    RefreshCoins();
}

void BattlePassUI::OnExit() {
    EventTool::UnReg(EventKey::OnBattlePassTaskGet, {this, &BattlePassUI::OnTaskGet});
    EventTool::UnReg(EventKey::OnBattlePassRewardGet, {this, &BattlePassUI::OnRewardGet});
    EventTool::UnReg(EventKey::OnItemRefresh, {this, &BattlePassUI::OnRewardGet});
    EventTool::UnReg(EventKey::OnRefreshBattlePassUI, {this, &BattlePassUI::OnPassRefreshed});
}

void BattlePassUI::OnClickItem(SelectableUIItem& item) {
    if (const Handle<PlayerUIToggle> tab = Handle<SelectableUIItem>(item).As<PlayerUIToggle>()) ShowTab(tab->Index());
}

void BattlePassUI::ShowTab(int index) {
    UITools::UnSelectAll(toggleList);
    // at() throws for an index without a tab.
    toggleList.at(index)->OnSelect(true);
    curShowIdx = index;
    // Activity is switched before the refresh: hiding the task panel stops its countdown, and its
    // Refresh starts a new one once it is visible.
    taskPanel->GetObject().SetActive(index == 1);
    rewardPanel->GetObject().SetActive(index == kRewardsTab);
    if (index != kRewardsTab) {
        taskPanel->Refresh();
    } else {
        rewardPanel->Refresh();
    }
}

void BattlePassUI::RefreshLevel() {
    const BattlePassCore& pass = PassState();
    const int need = pass.NextExp();
    txtLevelFont->SetText(ToText(pass.Level));
    txtExp->SetText(ExpText(pass.Exp, need));
    // With no experience needed for a next level, the bar stays empty and the division is skipped.
    expSlider->SetFillAmount(need > 0 ? static_cast<float>(pass.Exp) / static_cast<float>(need) : 0);
}

void BattlePassUI::RefreshBuyState() {
    const bool offer = !PassState().HasAdvancedPass();
    buyBtn->GetObject().SetActive(offer);
    buyText->SetActive(offer);
}

void BattlePassUI::RefreshCoins() {
    txtCoin->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Gold)));
    txtSivCoin->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Silver)));
}

void BattlePassUI::OnTaskGet() {
    // A task pays experience, so the level and its bar may change along with the task rows. The
    // track catches up when its tab is next shown.
    RefreshLevel();
    taskPanel->Refresh();
}

void BattlePassUI::OnRewardGet() {
    rewardPanel->Refresh();
    // Also reached from OnItemRefresh, where the amounts of gold and silver may have changed
    // without a claim.
    RefreshCoins();
}

void BattlePassUI::OnPassRefreshed() {
    RefreshLevel();
    RefreshBuyState();
    // Just the visible tab is redrawn; ShowTab refreshes the other one when it is opened.
    if (curShowIdx != kRewardsTab) {
        taskPanel->Refresh();
    } else {
        rewardPanel->Refresh();
    }
    RefreshCoins();
}

void BattlePassUI::OnClickBuy() {
    UICore::Ins().PopupOnly(AdvancePassPopup::kName);
}

// --- The popup of the advanced passes ---

void AdvancePassPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("btnClose", btnClose);
    fields.Required("btnGet1", btnGet1);
    fields.Required("btnGet2", btnGet2);
    fields.Required("title1", title1);
    fields.Required("title2", title2);
    fields.Required("btnTxt1", btnTxt1);
    fields.Required("btnTxt2", btnTxt2);
}

void AdvancePassPopup::OnInit() {
    btnClose->AddListener({this, &AdvancePassPopup::Back});
    btnGet1->AddListener({this, &AdvancePassPopup::OnClickFirst});
    btnGet2->AddListener({this, &AdvancePassPopup::OnClickSecond});
}

void AdvancePassPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    // Both forms of OnRefresh end in Show, so the popup is filled the same way however it was
    // opened.
    Show();
}

void AdvancePassPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    Show();
}

void AdvancePassPopup::Show() {
    GetObject().GetTransform().SetLocalScale(Vector3(1));
    const MallCore& mall = MallCore::Ins();
    // Both goods must be in the mall data by now, since names and prices are read straight from
    // these results.
    const auto first = mall.GetMallData(GoodsId::AdvancedPass);
    const auto second = mall.GetMallData(GoodsId::AdvancedPassPlus);
    title1->SetText(Lang::Get(first->cfg.Name));
    title2->SetText(Lang::Get(second->cfg.Name));
    // The price text is looked up by the id of the cost, not by its number.
    UITools::GetShowPrice(btnTxt1, first->cfg.Cost.RewardID);
    UITools::GetShowPrice(btnTxt2, second->cfg.Cost.RewardID);
    // Paired with the removal in OnExit.
    EventTool::Reg(EventKey::OnBuySuccess, {this, &AdvancePassPopup::OnBuySuccess});
}

void AdvancePassPopup::OnExit() {
    EventTool::UnReg(EventKey::OnBuySuccess, {this, &AdvancePassPopup::OnBuySuccess});
    UIPopupView::OnExit();
}

void AdvancePassPopup::OnBuySuccess(int) {
    // The id of what was bought is ignored, so a purchase of other goods closes the popup as well.
    Back();
}

void AdvancePassPopup::OnClickFirst() {
    // This only places the order; the popup stays open until OnBuySuccess arrives.
    MallCore::Ins().CreateOrder(GoodsId::AdvancedPass);
}

void AdvancePassPopup::OnClickSecond() {
    MallCore::Ins().CreateOrder(GoodsId::AdvancedPassPlus);
}

}  // namespace nf
