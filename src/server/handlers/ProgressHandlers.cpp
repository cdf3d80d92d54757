// The way through the story, the tutorials and the challenges.
#include "server/handlers/Routes.h"

namespace nf::server {
namespace {

using namespace protos;

// Starts at 1 because 0 stands for no outcome yet. OnSyncBackType checks a range from the first to
// the last value, so the values must stay without gaps.
enum BackType { kStoryCompleted = 1, kDied, kByComputer };

constexpr int kFailureNoticeShown = 2;
constexpr int kLeavesWithTheRun = 1;

/// These requests are nothing but the reports that ride along with them.
template <class Request, class Reply>
void OnReportOnly(Call&, const Request&, Reply&) {}

void OnProgressSync(Call& call, const ProgressSyncReq& request, ProgressSyncResp&) {
    // A report names the step after a finished one, so it is valid if some row's Progress is one
    // less: a row with 4 lets 5 through.
    const auto nextStep = [](const GameProgressConfig& row) { return row.Progress + 1; };
    Found(FindBy(call.tables.TbGameProgressConfig.DataList(), nextStep, request.gameprogress()), ErrCode::CfgNotFound);
    saved::Run& run = *call.account->state.mutable_run();
    // A late or repeated report of an earlier step does not move the run back.
    run.set_progress(std::max(run.progress(), request.gameprogress()));
}

void OnRevivePointSync(Call& call, const RevivePointSyncReq& request, RevivePointSyncResp&) {
    Require(LevelOfPoint(request.id()) > 0);
    call.account->SetRevivePoint(request.id());
}

void OnUnlockMap(Call& call, const UnlockMapReq& request, UnlockMapResp&) {
    Require(request.id() > 0);
    // Kept with the story and not with the run, so opened areas remain when OnSyncBackType clears
    // the run.
    AddOnce(call.account->state.mutable_story()->mutable_map_areas(), request.id());
}

void OnBeginnerTask(Call& call, const BeginnerTaskReq& request, BeginnerTaskResp&) {
    Require(request.taskid() >= 0);
    call.account->FinishTutorial(request.taskid());
}

// Must come before any use of difficulty - 1 as an index, as for the start points and the
// completion records.
void RequireDifficulty(int difficulty) {
    Require(difficulty >= 1 && difficulty <= kDifficulties);
}

void OnStartNewGame(Call& call, const StartNewGameReq& request, StartNewGameResp&) {
    saved::Story& story = *call.account->state.mutable_story();
    RequireDifficulty(request.difficulty());
    // A difficulty opens once the one below it is completed: with none completed only 1 is
    // allowed, with 2 completed anything up to 3.
    Require(request.difficulty() <= story.highest_completed() + 1, ErrCode::ExceedLimit);
    call.account->SetRevivePoint(call.catalog.startPoints.at(request.difficulty() - 1));
    story.set_difficulty(request.difficulty());
    story.set_back_type(0);

    // What challenges added since the last run ended is no part of this one's record.
    saved::Run& run = *call.account->state.mutable_run();
    // Clears the four counters one by one, because clearing the whole run would also lose its
    // progress.
    run.clear_deaths();
    run.clear_seconds();
    run.clear_kills();
    run.clear_bullets();
}

// Reads the time from the run, so it has to be called before the run is cleared.
void CompleteStory(Call& call, int difficulty) {
    saved::Account& state = call.account->state;
    // Completing an easier difficulty again does not lock the harder ones.
    state.mutable_story()->set_highest_completed(std::max(state.story().highest_completed(), difficulty));
    const int seconds = state.run().seconds();
    // Protobuf does not create the entry here, so the account must already hold a completion
    // record for this difficulty.
    UserLevelInfo& record = *state.mutable_statistics()->mutable_completions(difficulty - 1);
    // Before the first completion the stored minimum is no real time, so the count decides. Times
    // of 900, 1000 and 800 leave a minimum of 900, 900 and 800.
    if (record.passtimes() == 0 || seconds < record.mintime()) record.set_mintime(seconds);
    record.set_lasttime(seconds);
    record.set_passtimes(record.passtimes() + 1);
    RankStoryTime(call, difficulty, seconds);
}

// Ends a run in a fixed order: report its counters, book the outcome, then clear the run and take
// away the items that belong to it.
void OnSyncBackType(Call& call, const SyncBackTypeReq& request, SyncBackTypeResp& reply) {
    Require(request.type() >= kStoryCompleted && request.type() <= kByComputer);
    RequireDifficulty(request.difficulty());
    saved::Account& state = call.account->state;
    // Copied into the reply now, since clear_run further down wipes them.
    reply.set_deadtimes(state.run().deaths());
    reply.set_passtimes(state.run().seconds());
    reply.set_killnum(state.run().kills());
    reply.set_consumesbullets(state.run().bullets());
    if (request.type() == kStoryCompleted) CompleteStory(call, request.difficulty());
    // Must precede set_running(false) below, because AbandonChallenge records a failure only while
    // the challenge is still running. The other two outcomes end a challenge without a failure
    // notice.
    if (request.type() == kDied) AbandonChallenge(*call.account);

    state.mutable_challenges()->set_running(false);
    state.mutable_story()->set_back_type(request.type());
    state.clear_run();
    state.mutable_run()->set_progress(1);
    const auto leaves = [&](int64_t id) {
        return call.tables.TbItemConfig[static_cast<int>(id)].CleanType == kLeavesWithTheRun;
    };
    RemoveIf(state.mutable_items(), [&](const PropItem& item) { return leaves(item.id()); });
    // The ids still waiting to be announced go too, or the game could be told of an item the
    // player no longer has.
    RemoveIf(state.mutable_unannounced_items(), leaves);
}

// Opens the way for one OnChallengeTaskReward, which requires this flag and clears it.
void OnStartChallengeTask(Call& call, const NoBody&, StartChallengeTaskResp&) {
    call.account->state.mutable_challenges()->set_running(true);
}

void OnChallengeTaskStatus(Call& call, const ChallengeTaskStatusReq& request, ChallengeTaskStatusResp&) {
    Require(request.type() == kFailureNoticeShown);
    call.account->state.mutable_challenges()->set_running(false);
    call.account->state.mutable_challenges()->set_failure_unseen(false);
}

/// One line of each group, by weight.
void GrantLines(Account& account, const std::vector<RewardMissionObj>& lines, Loot& loot) {
    // The groups in the order of their first line, each listed once, so that each gets a single
    // roll.
    std::vector<int> groups;
    for (const RewardMissionObj& line : lines) {
        if (!Contains(groups, line.Type)) groups.push_back(line.Type);
    }
    for (const int group : groups) {
        // Lines of other groups get weight 0 to keep them out of this roll. With weights 30 and 70
        // in group 1 and 10 in group 2, one of the first two is won and then the third.
        const auto* won =
            account.dice.Pick(lines, [&](const auto& line) { return line.Type == group ? line.Weight : 0; });
        if (won) account.Grant({{{KindOfId(won->RewardID), won->RewardID, won->RewardNum}}}, loot);
    }
}

// Shared by a played challenge and a sweep. A sweep requires the challenge to have been passed, so
// it does not bring the first-time reward.
Loot ClearChallenge(Account& account, const ChallengeConfig& challenge) {
    Loot loot;
    auto& passed = *account.state.mutable_challenges()->mutable_passed();
    if (!Contains(passed, challenge.ID)) GrantLines(account, challenge.TaskFirstReward, loot);
    GrantLines(account, challenge.TaskNormalReward, loot);
    if (account.HasMonthCard()) GrantLines(account, challenge.TaskSeniorReward, loot);
    // Must follow the check for the first-time reward, which would otherwise not be paid even on
    // the first pass.
    AddOnce(&passed, challenge.ID);
    AdvanceTasks(account, AchieveFunction::CompleteChallengeTask, challenge.Star);
    return loot;
}

void OnChallengeTaskReward(Call& call, const ChallengeTaskRewardReq& request, ChallengeTaskRewardResp& reply) {
    saved::Account& state = call.account->state;
    const ChallengeConfig& challenge = RowOf(call.tables.TbChallengeConfig, request.taskid());
    Require(state.challenges().running());
    // Uses up the start, so one started challenge pays once.
    state.mutable_challenges()->set_running(false);
    state.mutable_statistics()->set_challenges(state.statistics().challenges() + 1);
    // Played challenges count for the statistics and the boards; sweeps do not.
    AddToBoards(call, Feat::Challenges);
    Hand(ClearChallenge(*call.account, challenge), reply);
}

void OnSweep(Call& call, const SweepReq& request, SweepResp& reply) {
    saved::Account& state = call.account->state;
    const ChallengeConfig& challenge = RowOf(call.tables.TbChallengeConfig, request.taskid());
    Require(Contains(state.challenges().passed(), challenge.ID));
    Require(call.account->HasMonthCard(), ErrCode::MonthCardNotFound);
    // With a limit of 3, sweeps pass at counts 0, 1 and 2, and the fourth is refused.
    Require(state.today().sweeps() < call.catalog.sweepsPerDay, ErrCode::ExceedLimit);
    state.mutable_today()->set_sweeps(state.today().sweeps() + 1);
    Hand(ClearChallenge(*call.account, challenge), reply);
}

}  // namespace

// The flag has to be read before it is cleared. With no challenge running, a failure notice from
// earlier stays as it is.
void AbandonChallenge(Account& account) {
    saved::Challenges& challenges = *account.state.mutable_challenges();
    if (challenges.running()) challenges.set_failure_unseen(true);
    challenges.set_running(false);
}

void AddProgressRoutes(Routes& routes) {
    routes.Add(Cmd::LevelSync, OnReportOnly<LevelSyncReq, LevelSyncResp>);
    routes.Add(Cmd::BulletSync, OnReportOnly<BulletSyncReq, BulletSyncResp>);
    routes.Add(Cmd::ProgressSync, OnProgressSync);
    routes.Add(Cmd::RevivePointSync, OnRevivePointSync);
    routes.Add(Cmd::UnlockMap, OnUnlockMap);
    routes.Add(Cmd::BeginnerTask, OnBeginnerTask);
    routes.Add(Cmd::StartNewGame, OnStartNewGame);
    routes.Add(Cmd::SyncBackType, OnSyncBackType);
    routes.Add(Cmd::StartChallengeTask, OnStartChallengeTask);
    routes.Add(Cmd::ChallengeTaskStatus, OnChallengeTaskStatus);
    routes.Add(Cmd::ChallengeTaskReward, OnChallengeTaskReward);
    routes.Add(Cmd::Sweep, OnSweep);
}

}  // namespace nf::server
