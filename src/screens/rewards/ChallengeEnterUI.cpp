#include "screens/rewards/ChallengeEnterUI.h"

#include <fmt/format.h>

#include "config/ProgressRecords.h"
#include "config/Tables.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/ColorUtil.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "level/ChallengeHandlerBase.h"
#include "level/LevelCore.h"
#include "screens/rewards/RewardCells.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"

namespace nf {
namespace {

constexpr int kLockedText = 110027;
/// Its second value is the number of sweeps a day.
constexpr int kSweepRow = 5;
constexpr const char* kPictureFolder = "Images/Challenge/";
/// Tracking points of the starts of challenges of difficulties 1 to 5.
constexpr int kFirstStartTrackingPoint = 69;
constexpr int kHighestDifficulty = 5;

const std::vector<ChallengeConfig>& Rows() {
    return CfgCore::Configs().TbChallengeConfig.DataList();
}

/// Also true for a difficulty without challenges.
bool AllPassed(int difficulty) {
    return std::ranges::all_of(
        Rows(), [&](const ChallengeConfig& row) { return row.Star != difficulty || IsChallengePassed(row.ID); });
}

}  // namespace

bool IsChallengePassed(int id) {
    const std::vector<int>& passed = LevelCore::Ins().ChallengePassedList;
    return std::ranges::find(passed, id) != passed.end();
}

// A difficulty button.

void ChallengeSelectItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("challengeDifficult", challengeDifficult);
    fields.Required("lockObj", lockObj);
    fields.Required("finishObj", finishObj);
}

void ChallengeSelectItem::Refresh() {
    finishObj->SetActive(AllPassed(challengeDifficult));
    lockObj->SetActive(challengeDifficult != 1 && !AllPassed(challengeDifficult - 1));
}

void ChallengeSelectItem::OnClickSelfBtn() {
    if (IsLocked()) {
        UICore::Ins().FlyFontText(Lang::Get(kLockedText));
        return;
    }
    SelectableUIItem::OnClickSelfBtn();
}

void ChallengeSelectItem::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable && !IsLocked());
}

// A challenge row.

void ChallengeItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("finishObj", finishObj);
    fields.Required("nameText", nameText);
}

void ChallengeItem::Refresh(const ChallengeConfig& row) {
    config = &row;
    nameText->SetText(Lang::Get(row.Name));
    finishObj->SetActive(IsChallengePassed(row.ID));
}

void ChallengeItem::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable);
    nameText->SetColor(enable ? SelectColor : UnSelectColor);
}

void ChallengeItem::Recycle() {
    config = nullptr;
    SetOwner(nullptr);
    IRecyclableUIItem::Recycle();
}

// The window.

std::string ChallengeEnterUI::Chance(const std::vector<RewardMissionObj>& list, const RewardMissionObj& entry) {
    int total = 0;
    for (const RewardMissionObj& other : list) {
        if (other.Type == entry.Type) total += other.Weight;
    }
    const double share = total > 0 ? static_cast<double>(entry.Weight) / total : 0;
    return fmt::format("{:02}%", ExtendUtil::ToInt(share * 100));
}

int ChallengeEnterUI::SweepLimit() {
    return ExtendUtil::ToInt(CfgCore::Configs().TbConstantConfig.Get(kSweepRow).Value2);
}

void ChallengeEnterUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("selectItems", selectItems);
    fields.Required("startBtn", startBtn);
    fields.Required("ChallengeTargetText", ChallengeTargetText);
    fields.Required("ChallengeItemContent", ChallengeItemContent);
    fields.Required("firstRewardItems", firstRewardItems);
    fields.Optional("firstRewardNode", firstRewardNode);
    fields.Required("normalRewardItems", normalRewardItems);
    fields.Required("seniorRewadItems", seniorRewadItems);
    fields.Required("taskImg", taskImg);
    fields.Required("taskTitle", taskTitle);
    fields.Required("seniorPanel", seniorPanel);
    fields.Required("btnSenior", btnSenior);
    fields.Required("btnCloseSenior", btnCloseSenior);
    fields.Required("sweepTimeNode", sweepTimeNode);
    fields.Required("sweepTimeNode1", sweepTimeNode1);
    fields.Required("sweepText", sweepText);
    fields.Required("sweep1Text", sweep1Text);
    fields.Required("btnSweep", btnSweep);
}

void ChallengeEnterUI::OnInit() {
    UIWindowView::OnInit();
    startBtn->AddListener({this, &ChallengeEnterUI::OnClickStart});
    btnSenior->AddListener({this, [this] { seniorPanel->SetActive(true); }});
    btnCloseSenior->AddListener({this, [this] { seniorPanel->SetActive(false); }});
    btnSweep->AddListener({this, &ChallengeEnterUI::OnClickSweep});
    for (const Handle<ChallengeSelectItem>& button : selectItems) button->SetOwner(this);
}

void ChallengeEnterUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    // Stays registered while the window is closed; registering again only moves it.
    EventTool::Reg(EventKey::OnChallengeSweep, {this, &ChallengeEnterUI::RefreshSweep});
    for (const Handle<ChallengeSelectItem>& button : selectItems) button->Refresh();
    Handle<ChallengeSelectItem> open;
    for (const Handle<ChallengeSelectItem>& button : selectItems) {
        if (!button->IsLocked()) open = button;
    }
    if (!open && !selectItems.empty()) open = selectItems.front();
    if (open) OnClickDifficulty(*open);
}

void ChallengeEnterUI::OnExit() {
    UIWindowView::OnExit();
    for (const std::string& path : std::exchange(imgList, {})) AssetMgr::ReleaseAsset(path);
}

void ChallengeEnterUI::OnClickItem(SelectableUIItem& item) {
    if (auto* button = dynamic_cast<ChallengeSelectItem*>(&item)) return OnClickDifficulty(*button);
    if (auto* row = dynamic_cast<ChallengeItem*>(&item)) OnClickChallenge(*row);
}

void ChallengeEnterUI::OnClickDifficulty(ChallengeSelectItem& button) {
    UITools::UnSelectAll(selectItems);
    button.OnSelect(true);
    RebuildChallenges();
}

void ChallengeEnterUI::RebuildChallenges() {
    const auto chosen = std::ranges::find_if(
        selectItems, [](const Handle<ChallengeSelectItem>& button) { return button->IsSelected(); });
    UITools::UnSelectAll(challengeItems);
    UITools::RecycleAll(challengeItems);
    if (chosen == selectItems.end()) return;
    for (const ChallengeConfig& row : Rows()) {
        if (row.Star != (*chosen)->Difficult()) continue;
        const Handle<ChallengeItem> item =
            UITools::LoadUIItem<ChallengeItem>(ChallengeItemContent, ResPath::ChallengeItemPath, challengeItems);
        item->SetOwner(this);
        item->Refresh(row);
        item->GetTransform().SetLocalScale(Vector3(1));
    }
    if (!challengeItems.empty()) OnClickChallenge(*challengeItems.front());
}

void ChallengeEnterUI::OnClickChallenge(ChallengeItem& row) {
    UITools::UnSelectAll(challengeItems);
    row.OnSelect(true);
    ShowContent(*row.Config());
    ShowRewards(*row.Config());
    RefreshSweep();
}

void ChallengeEnterUI::ShowContent(const ChallengeConfig& row) {
    startBtn->GetObject().SetActive(true);
    const std::string target = Lang::Get(row.Des);
    ChallengeTargetText->SetText(target.find('{') != std::string::npos ? Lang::Get(row.Des, row.AimNum) : target);
    taskTitle->SetText(Lang::Get(row.Name));
    const std::string path = kPictureFolder + row.TaskImage;
    UITools::LoadSpriteSync(taskImg, path, true);
    imgList.push_back(path);
}

void ChallengeEnterUI::ShowRewards(const ChallengeConfig& row) {
    for (const auto* cells : {&firstRewardItems, &normalRewardItems, &seniorRewadItems}) {
        for (const Handle<ChallengeRewardItem>& cell : *cells) cell->GetObject().SetActive(false);
    }
    const auto show = [](const std::vector<RewardMissionObj>& list,
                         const std::vector<Handle<ChallengeRewardItem>>& cells, bool first) {
        for (size_t i = 0; i < list.size() && i < cells.size(); ++i) {
            cells[i]->GetObject().SetActive(true);
            cells[i]->SetItem(list[i].RewardID, list[i].RewardNum, first, Chance(list, list[i]));
        }
    };
    const bool passed = IsChallengePassed(row.ID);
    if (firstRewardNode) firstRewardNode->SetActive(!passed && !row.TaskFirstReward.empty());
    if (!passed) show(row.TaskFirstReward, firstRewardItems, true);
    show(row.TaskNormalReward, normalRewardItems, false);
    show(row.TaskSeniorReward, seniorRewadItems, false);
}

const ChallengeConfig* ChallengeEnterUI::Selected() const {
    const Handle<ChallengeItem> row = UITools::GetSelectOne(challengeItems);
    return row ? row->Config() : nullptr;
}

void ChallengeEnterUI::RefreshSweep() {
    if (!IsAlive()) return;
    const int limit = SweepLimit();
    const int used = LevelCore::Ins().SweepNum;
    const std::string count = fmt::format("{0}/{1}", used, limit);
    sweepText->SetText(count);
    sweep1Text->SetText(count);
    const ChallengeConfig* row = Selected();
    const bool allowed = VipCardCore::Ins().IsBuyMonthCard() && used < limit && row && IsChallengePassed(row->ID);
    btnSweep->SetCanClick(allowed);
    for (const Handle<Text>& label : btnSweep->GetObject().GetComponentsInChildren<Text>()) {
        label->SetColor(allowed ? ColorUtil::YellowBtnTxtColor : ColorUtil::DisabledBtnTxtColor);
    }
    sweepTimeNode->SetActive(allowed);
    sweepTimeNode1->SetActive(!allowed);
}

void ChallengeEnterUI::OnClickStart() {
    const ChallengeConfig* row = Selected();
    if (!row) return;
    if (row->Star >= 1 && row->Star <= kHighestDifficulty) {
        TrackCore::Ins().Tracking(kFirstStartTrackingPoint + row->Star - 1);
    }
    LevelCore::Ins().StartChallenge(ChallengeHandlerBase::CreateInstance(*row));
}

void ChallengeEnterUI::OnClickSweep() {
    if (const ChallengeConfig* row = Selected()) LevelCore::Ins().SweepChallenge(row->ID);
}

}  // namespace nf
