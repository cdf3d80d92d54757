/*
 * Keeps the player's standing in the season pass in step with the server. Opening and refreshing
 * the window both go through Fetch, which copies the whole standing from one reply before the UI
 * is told. Claiming level rewards or a task's reward sends its own request, whose reply changes
 * the same fields in place and then sends an event. A failed reply leaves the fields as they were.
 */
#include "services/BattlePassCore.h"

#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "services/RedPointCore.h"

namespace nf {

void BattlePassCore::OpenBattlePassUI() {
    Fetch([] { UICore::Ins().Open("BattlePassUI"); });
}

void BattlePassCore::RefreshBattlePassUI() {
    Fetch([] { EventTool::Send(EventKey::OnRefreshBattlePassUI); });
}

// `then` runs after the fields are set, and not at all if the server refuses, so the window never
// opens on a failed fetch.
void BattlePassCore::Fetch(Action<> then) {
    HttpMgr::Post(Cmd::LicenseInfo, {}, {this, [this, then](const protos::LicenseInfoResp& reply) {
                                             Clog::Log("通行证数据" + DiagnosticText(reply));
                                             if (!Succeeded(reply)) return;
                                             Level = reply.level();
                                             Exp = reply.exp();
                                             DoneLevel = reply.donelevel();
                                             Tasks = ListOf(reply.tasks());
                                             AdvancedStatus = static_cast<AdvancedPass>(reply.advancedstatus());
                                             HighestCount = reply.highestcount();
                                             // Derived, not sent. With DoneLevel 12, a Claimed
                                             // pass gives 12, while a Bought one gives 0, as its
                                             // advanced rewards are all still waiting.
                                             SuperLevel = AdvancedStatus == AdvancedPass::Claimed ? DoneLevel : 0;
                                             then();
                                         }});
}

void BattlePassCore::LicenseLevelAward() {
    HttpMgr::Post(Cmd::LicenseLevelAward, {}, {this, &BattlePassCore::OnLevelAward});
}

void BattlePassCore::OnLevelAward(const protos::LicenseLevelAwardResp& reply) {
    Clog::Log("通行证领奖" + DiagnosticText(reply));
    if (!Succeeded(reply)) return;
    // One claim covers everything up to the Level last received.
    DoneLevel = Level;
    // Leaves the same state that Fetch derives for a claimed pass. Without an advanced pass the
    // repeating reward's count stays as it is.
    if (HasAdvancedPass()) {
        AdvancedStatus = AdvancedPass::Claimed;
        SuperLevel = Level;
        HighestCount = 0;
    }
    UICore::Ins().PopupReward(ListOf(reply.props()), ListOf(reply.weapons()), ListOf(reply.armors()), true,
                              UICore::kRewardTitle);
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::BattlePassReward);
    EventTool::Send(EventKey::OnBattlePassRewardGet);
}

void BattlePassCore::LicenseTaskAwardReq(int taskId) {
    protos::LicenseTaskAwardReq request;
    request.set_id(taskId);
    HttpMgr::Post(Cmd::LicenseTaskAward, request, {this, &BattlePassCore::OnTaskAward});
}

void BattlePassCore::OnTaskAward(const protos::LicenseTaskAwardResp& reply) {
    Clog::Log("通行证任务" + DiagnosticText(reply));
    if (!Succeeded(reply)) return;
    for (protos::TaskItem& task : Tasks) {
        if (task.id() == reply.id()) task.set_status(E_TaskStatus::Done);
    }
    // The task's experience may have raised the level. DoneLevel stays, so the gap between the two
    // is what can be claimed.
    Level = reply.level();
    Exp = reply.exp();
    HighestCount = reply.highestcount();
    EventTool::Send(EventKey::OnBattlePassTaskGet);
}

void BattlePassCore::LicenseTaskSync(int type, const std::vector<int>& parameters) {
    protos::LicenseTaskSyncReq request;
    request.set_type(type);
    request.mutable_parameter()->Add(parameters.begin(), parameters.end());
    HttpMgr::Post(Cmd::LicenseTaskSync, request);
}

int BattlePassCore::NextExp() const {
    const auto& rows = CfgCore::Configs().TbLicenseRewardConfig.DataList();
    // Level is the row's index, held to the last row: with 50 rows, level 50 and above read row
    // 49.
    return rows.at(std::min<size_t>(Level, rows.size() - 1)).Exp;
}

int BattlePassCore::GetLastExp() {
    const auto& rows = CfgCore::Configs().TbLicenseRewardConfig.DataList();
    return rows.at(rows.size() - 1).Exp;
}

}  // namespace nf
