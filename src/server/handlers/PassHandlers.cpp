// The season pass. Its tasks start again every day; its levels stay.
#include "server/handlers/Routes.h"
#include "server/rules/Calendar.h"

namespace nf::server {
namespace {

using namespace protos;

// Differs from 0 like any advanced status, so the checks for an advanced pass still hold after the
// first claim.
constexpr int kAdvancedAndClaimed = 2;

// The claimed list is asked first, because progress stays at its goal after a claim. With a goal
// of 3, progress 2 gives Disable and 3 gives Enable; once claimed, the task is Done.
E_TaskStatus StatusOf(const Account& account, const LicenseMissionConfig& task) {
    const saved::Today& today = account.state.today();
    if (Contains(today.claimed_tasks(), task.ID)) return E_TaskStatus::Done;
    return CountIn(today.task_progress(), task.ID) >= task.MissionNum.at(0) ? E_TaskStatus::Enable
                                                                            : E_TaskStatus::Disable;
}

// The last task of PassTasks is kept for the advanced pass. It is recognised by its address, so
// `task` must be the table's own row and not a copy.
bool CanClaim(const Account& account, const LicenseMissionConfig& task) {
    if (StatusOf(account, task) != E_TaskStatus::Enable) return false;
    return account.state.pass().advanced_status() != 0 || &task != account.catalog.PassTasks().back();
}

/// The last row is no level: each time its bar fills, its reward can be claimed once more.
void GainPassExp(Account& account, int64_t exp) {
    // The level is an index into these rows, and the experience is what has been gathered towards
    // the next level, not a lifetime total.
    const auto& rows = account.tables.TbLicenseRewardConfig.DataList();
    saved::Pass& pass = *account.state.mutable_pass();
    pass.set_exp(Raised(pass.exp(), exp));
    // One gain can fill several bars. If the first two rows need 100 and 150, a gain of 300 at
    // level 0 ends at level 2 with 50 left, provided the third row needs more than that. A row
    // that needs 0 stops the loop, which would otherwise go on without using up any experience.
    for (int needed; (needed = rows.at(pass.level()).Exp) > 0 && pass.exp() >= needed;) {
        pass.set_exp(pass.exp() - needed);
        // The level stops at the index of the last row: with 31 rows it ends at 30, and further
        // filled bars are counted in final_rewards.
        if (pass.level() + 1 < std::ssize(rows)) {
            pass.set_level(pass.level() + 1);
        } else {
            pass.set_final_rewards(pass.final_rewards() + 1);
        }
    }
}

template <class Reply>
void ReportLevel(const saved::Pass& pass, Reply& reply) {
    reply.set_level(pass.level());
    reply.set_exp(pass.exp());
    reply.set_highestcount(pass.final_rewards());
}

void OnLicenseInfo(Call& call, const NoBody&, LicenseInfoResp& reply) {
    const saved::Account& state = call.account->state;
    ReportLevel(state.pass(), reply);
    reply.set_donelevel(state.pass().claimed_level());
    reply.set_advancedstatus(state.pass().advanced_status());
    // What is left of the current one-day period, after which the tasks start again.
    reply.set_countdown(static_cast<int>(PeriodEnd(call.now, 1) - call.now));
    for (const LicenseMissionConfig* row : call.catalog.PassTasks()) {
        TaskItem& task = *reply.add_tasks();
        task.set_id(row->ID);
        task.set_progress(CountIn(state.today().task_progress(), row->ID));
        task.set_status(StatusOf(*call.account, *row));
    }
}

void OnLicenseTaskAward(Call& call, const LicenseTaskAwardReq& request, LicenseTaskAwardResp& reply) {
    const LicenseMissionConfig& task = RowOf(call.tables.TbLicenseMissionConfig, request.id());
    // Adding the task to the claimed list turns its status to Done, so a second request for it
    // fails here.
    Require(CanClaim(*call.account, task));
    call.account->state.mutable_today()->add_claimed_tasks(task.ID);
    // The amount of the first reward is taken as pass experience.
    GainPassExp(*call.account, task.MissionReward.at(0).RewardNum);
    reply.set_id(task.ID);
    ReportLevel(call.account->state.pass(), reply);
}

// Claims everything that is open in one go. Base and senior rewards have separate marks, so a
// player at level 5 who had claimed 5 base rewards before the pass became advanced still gets the
// senior rewards of those levels.
void OnLicenseLevelAward(Call& call, const NoBody&, LicenseLevelAwardResp& reply) {
    Account& account = *call.account;
    Require(HasPassRewardToClaim(account));
    saved::Pass& pass = *account.state.mutable_pass();
    const bool advanced = pass.advanced_status() != 0;
    const auto& rows = call.tables.TbLicenseRewardConfig.DataList();

    Loot loot;
    // Leaves out the last row, which is paid by the number of times its bar was filled and not by
    // level.
    for (const LicenseRewardConfig& row : std::span(rows).first(rows.size() - 1)) {
        if (row.Level > pass.level()) continue;
        if (row.Level > pass.claimed_level()) account.Grant(row.BaseReward, loot);
        if (advanced && row.Level > pass.claimed_advanced_level()) account.Grant(row.SeniorReward, loot);
    }
    // The marks move only after the loop, which compares against their old values.
    pass.set_claimed_level(pass.level());
    if (advanced) {
        // Without the advanced pass the count is left alone, so filled bars are kept until the
        // pass becomes advanced.
        for (int i = 0; i < pass.final_rewards(); ++i) account.Grant(rows.back().SeniorReward, loot);
        pass.set_final_rewards(0);
        pass.set_claimed_advanced_level(pass.level());
        pass.set_advanced_status(kAdvancedAndClaimed);
    }
    reply.set_donelevel(pass.level());
    Hand(loot, reply);
}

/// The server counts every other kind of task itself. Only advertisements can pass it unseen.
void OnLicenseTaskSync(Call& call, const LicenseTaskSyncReq& request, LicenseTaskSyncResp& reply) {
    Require(request.type() == static_cast<int>(AchieveFunction::ADs) && request.num() >= 0);
    // A report of 0 counts as one advertisement.
    AdvanceTasks(*call.account, AchieveFunction::ADs, 0, std::max(request.num(), 1));
    reply.set_type(request.type());
}

}  // namespace

// Moves today's progress of the tasks of this kind. A task without parameters accepts any subject;
// otherwise the subject must be among them, such as the star count that ClearChallenge passes.
void AdvanceTasks(Account& account, AchieveFunction kind, int subject, int amount) {
    for (const LicenseMissionConfig* task : account.catalog.PassTasks()) {
        if (task->MissionID != static_cast<int>(kind)) continue;
        if (!task->MissionParameter.empty() && !Contains(task->MissionParameter, subject)) continue;
        // The map creates a missing entry with 0, so the first step of the day needs no special
        // case.
        int& progress = (*account.state.mutable_today()->mutable_task_progress())[task->ID];
        // Held at the goal: with a goal of 3, progress 2 and an amount of 5 give 3.
        progress = std::min(Raised(progress, amount), task->MissionNum.at(0));
    }
}

// Asks the same CanClaim as the claim itself, so the advanced pass's task does not show up here
// for a player without it.
bool HasPassTaskToClaim(const Account& account) {
    const auto tasks = account.catalog.PassTasks();
    return std::any_of(tasks.begin(), tasks.end(), [&](const auto* task) { return CanClaim(account, *task); });
}

// Also the gate of OnLicenseLevelAward. Filled final bars count only with the advanced pass: at
// level 4 with 4 claimed and two bars filled, a basic pass has nothing to claim.
bool HasPassRewardToClaim(const Account& account) {
    const saved::Pass& pass = account.state.pass();
    if (pass.level() > pass.claimed_level()) return true;
    return pass.advanced_status() != 0 && (pass.level() > pass.claimed_advanced_level() || pass.final_rewards() > 0);
}

void AddPassRoutes(Routes& routes) {
    routes.Add(Cmd::LicenseInfo, OnLicenseInfo);
    routes.Add(Cmd::LicenseTaskAward, OnLicenseTaskAward);
    routes.Add(Cmd::LicenseLevelAward, OnLicenseLevelAward);
    routes.Add(Cmd::LicenseTaskSync, OnLicenseTaskSync);
}

}  // namespace nf::server
