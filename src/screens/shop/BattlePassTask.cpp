/*
 * Draws the season pass's tasks, sends their claims and counts down to the next daily reset. Build
 * makes the rows once and ties each to a place in BattlePassCore's task list. Refresh then rereads
 * that list through the rows, clears the pass's red point when nothing can be claimed, and
 * restarts the countdown. Disabling the panel stops the countdown.
 */
#include "screens/shop/BattlePassTask.h"

#include "config/ShopRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/ColorUtil.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "screens/shop/BattlePassUI.h"
#include "services/BattlePassCore.h"
#include "services/RedPointCore.h"

namespace nf {
namespace {

constexpr int kClaimText = 117010;
constexpr int kNotDoneText = 117037;
constexpr int kExpText = 117035;
constexpr int kResetText = 117036;
constexpr int64_t kDay = 24 * 3600;
constexpr const char* kTaskItemPath = "UI/BattlePassUI/BattlePassTaskItem";

}  // namespace

void BattlePassTaskItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("txtDesc", txtDesc);
    fields.Required("txtProgress", txtProgress);
    fields.Required("txtMax", txtMax);
    fields.Required("txtBtnTxt", txtBtnTxt);
    fields.Required("txtRewardExp", txtRewardExp);
    fields.Required("btnGet", btnGet);
    fields.Required("redPoint", redPoint);
    fields.Required("ylqNode", ylqNode);
    fields.Optional("superTask", superTask);
}

void BattlePassTaskItem::OnCreated() {
    btnGet->AddListener({this, &BattlePassTaskItem::OnClickGet});
}

void BattlePassTaskItem::Refresh() {
    // Index must lie within the list, or at() throws; the panel checks this before it refreshes a
    // row.
    const protos::TaskItem& task = BattlePassCore::Ins().Tasks.at(Index);
    taskId = task.id();
    status = task.status();
    // A pointer into the config table, not a copy, so the table has to outlive the row's use of
    // it.
    cfg = &CfgCore::Configs().TbLicenseMissionConfig.Get(taskId);
    txtDesc->SetText(Lang::Get(cfg->MissionDes));
    txtProgress->SetText(ToText(task.progress()));
    txtMax->SetText(Format("/{0}", cfg->MissionNum.at(0)));
    if (status == E_TaskStatus::Done) {
        btnGet->GetObject().SetActive(false);
        ylqNode->SetActive(true);
    } else if (status == E_TaskStatus::Enable) {
        btnGet->GetObject().SetActive(true);
        btnGet->SetCanClick(true);
        ylqNode->SetActive(false);
        txtBtnTxt->SetColor(ColorUtil::YellowBtnTxtColor);
        txtBtnTxt->SetText(Lang::Get(kClaimText));
    } else {
        btnGet->GetObject().SetActive(true);
        btnGet->SetCanClick(false);
        txtBtnTxt->SetColor(ColorUtil::DisabledBtnTxtColor);
        txtBtnTxt->SetText(Lang::Get(kNotDoneText));
        ylqNode->SetActive(false);
    }
    // Reads the button state set by the branches above, so it must follow them. A finished super
    // task without the advanced pass keeps a working button, which leads to the offer, but shows
    // no red point.
    redPoint->SetActive(btnGet->GetObject().IsActiveSelf() && btnGet->CanClick() &&
                        (!superTask || BattlePassCore::Ins().HasAdvancedPass()));
    txtRewardExp->SetText(Format("{0}: {1}", Lang::Get(kExpText), cfg->MissionReward.at(0).RewardNum));
}

bool BattlePassTaskItem::CanClaim() const {
    // Uses the status stored by the last Refresh, so the panel refreshes a row before asking it.
    return (!superTask || BattlePassCore::Ins().HasAdvancedPass()) && status == E_TaskStatus::Enable;
}

void BattlePassTaskItem::OnClickGet() {
    if (!superTask || BattlePassCore::Ins().HasAdvancedPass()) {
        BattlePassCore::Ins().LicenseTaskAwardReq(taskId);
    } else {
        OfferAdvancedPass();
    }
}

void BattlePassTask::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("taskParent", taskParent);
    fields.Required("superTaskItem", superTaskItem);
    fields.Required("txtCutDown", txtCutDown);
}

void BattlePassTask::Build() {
    if (built) return;
    // Later calls do nothing, so the task list has to be loaded before the first one.
    built = true;
    const int count = static_cast<int>(BattlePassCore::Ins().Tasks.size());
    // With 5 tasks the loop makes rows 0 to 3, and the super row takes index 4.
    for (int i = 0; i + 1 < count; ++i) {
        const Handle<BattlePassTaskItem> row =
            UITools::LoadUIItem<BattlePassTaskItem>(taskParent, kTaskItemPath, taskItemList);
        // Refresh looks the task up by Index, so the index has to be set first.
        row->Index = i;
        row->Refresh();
    }
    superTaskItem->GetObject().SetActive(count > 0);
    if (count == 0) return;
    superTaskItem->Index = count - 1;
    superTaskItem->Refresh();
}

void BattlePassTask::Refresh() {
    // The rows were made for the first list that the server sent; it keeps the number of tasks.
    const int count = static_cast<int>(BattlePassCore::Ins().Tasks.size());
    bool anyClaimable = false;
    for (const auto& row : taskItemList) {
        // A row beyond a shorter list is skipped and keeps its last drawing.
        if (row->Index >= count) continue;
        row->Refresh();
        anyClaimable = anyClaimable || row->CanClaim();
    }
    if (superTaskItem->Index < count && superTaskItem->GetObject().IsActiveSelf()) {
        superTaskItem->Refresh();
        anyClaimable = anyClaimable || superTaskItem->CanClaim();
    }
    // This only ever clears the red point; it is not raised here when a task becomes claimable.
    if (!anyClaimable) RedPointCore::Ins().CloseRedPoint(E_RedPoint::BattlePass);
    // Without this stop every refresh would leave one more endless countdown writing to the same
    // text.
    Scheduler::Stop(refreshTimeTween);
    refreshTimeTween = Scheduler::Start(CountDown(), TaskStage::RealTime);
}

void BattlePassTask::OnDisabled() {
    // The handle is zeroed along with the stop, so the next Refresh does not stop an old task
    // again.
    Scheduler::Stop(std::exchange(refreshTimeTween, 0));
}

std::string BattlePassTask::ResetText(int64_t unixSeconds) {
    // Second 90000 lies in day 1, so the next reset is 172800 and 82800 seconds, or 23 hours,
    // remain. Exactly at midnight the result is a full day, never zero.
    const int64_t next = (unixSeconds / kDay + 1) * kDay;
    return "<color=#CACBCC>" + Lang::Get(kResetText) + "</color>:<color=#FFD65B>" +
           TimeUtil::ToTimeShow(std::chrono::seconds(next - unixSeconds)) + "</color>";
}

Task BattlePassTask::CountDown() {
    while (true) {
        // The text is written before the first wait, so the time shows at once. The loop has no
        // end of its own and runs until its handle is stopped.
        txtCutDown->SetText(ResetText(Time::UnixSeconds()));
        co_await Seconds(1);
    }
}

}  // namespace nf
