// The leaderboards by touches: the groups and their boards, the rows of a board, likes, renames and the countdown.
#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "services/RankCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// Ids put into the reward reply by Open. A test that opens both expects kKills as a tab of the
// daily group and kStoryNormal as one of the weekly group.
constexpr int kKills = 1001;
constexpr int kStoryNormal = 2001;

// The uid is stored as text and the place goes into sort. The count is a plain number here, though
// the story boards show it as a time in seconds.
protos::RankInfo Record(int uid, const std::string& nick, int count, int place, int likes = 0) {
    protos::RankInfo record;
    record.set_uid(std::to_string(uid));
    record.set_nick(nick);
    record.set_count(count);
    record.set_sort(place);
    record.set_appreciation(likes);
    return record;
}

class RankUITest : public GameTest {
protected:
    // own is read after the login and the entry, so that Board can put the player's uid into the
    // records.
    RankUITest() {
        LogIn();
        EnterGame(true);
        own = Core::Ins().Uid();
    }

    /// The places 1 to 4, and the player unplaced.
    protos::RankResp Board(int ownCount = 0) const {
        // The player's record has place 0. The count decides how that is shown: with 0 the own row
        // says "-", with 5400 it says "100+".
        protos::RankResp board;
        board.set_errcode(ErrCode::Success);
        *board.add_ranklist() = Record(7001, "Mara", 4000, 1, 3);
        *board.add_ranklist() = Record(7002, "Ilse", 3000, 2);
        *board.add_ranklist() = Record(7003, "Tomas", 2000, 3);
        *board.add_ranklist() = Record(7004, "Oren", 1000, 4, 1);
        *board.mutable_self() = Record(own, "Ada", ownCount, 0);
        board.mutable_self()->set_signuser(-1);
        return board;
    }

    /// With only these boards open, ending that many seconds from now.
    void Open(const protos::RankResp& first, std::vector<int> openBoards = {}, int secondsLeft = 3600) {
        // With no ids no RankReward reply is queued, and secondsLeft then has no effect.
        if (!openBoards.empty()) {
            protos::RankRewardResp open;
            open.set_errcode(ErrCode::Success);
            for (const int id : openBoards) {
                protos::RankRewardInfo& info = *open.add_rewardinfo();
                info.set_id(id);
                // The end is an absolute server time, so it is worked out just before the panel
                // opens.
                info.set_endtime(TimeUtil::GetCurrentServerTime() + secondsLeft);
                for (const int reward : {11, 12, 13, 14}) info.add_rewardlist(reward);
            }
            server.ReplyNext(Cmd::RankReward, open);
        }
        // The replies must be queued before OpenRankUI, whose requests are to receive them.
        server.ReplyNext(Cmd::Rank, first);
        RankCore::Ins().OpenRankUI();
        Settle();
        // A failure here leaves Open only; the calling test goes on.
        ASSERT_TRUE(IsShown("RankUI"));
    }

    // The index starts at 0, so place 4 is Row(3).
    static Handle<SceneObject> Row(int index) {
        return TouchTarget("RankUI/Ranks/Viewport/Items").Get().ChildAt(index);
    }
    static int Rows() { return TouchTarget("RankUI/Ranks/Viewport/Items").Get().ChildCount(); }
    static std::string In(const Handle<SceneObject>& row, const std::string& path) {
        return TextOf(TouchTarget(row->Find(path)));
    }
    // A missing child counts as hidden, as does an active one under an inactive parent. A false
    // answer therefore does not prove that the path exists.
    static bool Shows(const Handle<SceneObject>& row, const std::string& path) {
        const Handle<SceneObject> part = row->Find(path);
        return part && part->IsActiveInHierarchy();
    }

    int own = 0;
};

TEST_F(RankUITest, ABoardShowsItsPlacesAndTakesOneLike) {
    Open(Board());
    EXPECT_EQ(TextOf("RankUI/Board/Title"), Lang::Get(279167));
    EXPECT_EQ(TextOf("RankUI/Heads/Value"), Lang::Get(279163));
    // Half a day, less the moments that opening took.
    EXPECT_THAT(TextOf("RankUI/Board/Ends"), testing::StartsWith(Lang::Get(121004) + " 11:59:"));
    ASSERT_EQ(Rows(), 4);

    // The podium has badges instead of numbers; the others and the unplaced player have numbers.
    EXPECT_FALSE(Shows(Row(0), "Place/Number"));
    EXPECT_FALSE(Shows(Row(2), "Place/Number"));
    EXPECT_EQ(In(Row(3), "Place/Number"), "4");
    EXPECT_EQ(In(Row(0), "Value"), "4000");
    EXPECT_EQ(In(Row(0), "Player/Name"), "Mara");
    EXPECT_EQ(In(Row(0), "Rewards/Slot1/Count"), "100");
    const Handle<SceneObject> self = TouchTarget("RankUI/Own").Get();
    EXPECT_EQ(In(self, "Place/Number"), "-");
    EXPECT_FALSE(Shows(self, "Rewards"));
    // The own row is narrower, beside the rename button: a like there would lie under its rewards.
    EXPECT_FALSE(Shows(self, "Likes"));
    // The pictures of the rewards load in the background.
    Advance(1);
    Screenshot("rewards-rank");

    protos::AppreciationResp liked;
    liked.set_errcode(ErrCode::Success);
    server.ReplyNext(Cmd::Appreciation, liked);
    touch.Tap(TouchTarget(Row(3)->Find("Likes/Like")));
    Settle();
    ASSERT_EQ(server.Requests(Cmd::Appreciation).size(), 1u);
    // The record held this uid as text, while the request holds it as a number.
    EXPECT_EQ(server.Requests(Cmd::Appreciation)[0].uid(), 7004);
    // The reply carries nothing but Success, so the 2 is not read from it: Oren's record came with
    // 1 like, and the tap adds 1.
    EXPECT_EQ(In(Row(3), "Likes/Count"), "2");
    EXPECT_TRUE(Shows(Row(3), "Likes/Liked"));
    // One like uses up the choice for the whole board: the rows that were not liked change from
    // Like to Spent.
    for (const Handle<SceneObject>& row : {Row(0), Row(1), Row(2)}) {
        EXPECT_TRUE(Shows(row, "Likes/Spent"));
        EXPECT_FALSE(Shows(row, "Likes/Like"));
    }
    EXPECT_FALSE(Shows(Row(3), "Likes/Like"));
}

TEST_F(RankUITest, GroupsShowOnlyTheirOpenBoards) {
    protos::RankResp story = Board(5400);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, which the weekly board must
    // show as 01:02:05.
    story.mutable_ranklist(0)->set_count(3725);
    Open(Board(), {kKills, kStoryNormal});
    EXPECT_TRUE(IsShown("RankUI/Kills"));
    EXPECT_FALSE(IsShown("RankUI/Assassinations"));
    // This board is open too, but its tab stays hidden while the daily group is chosen.
    EXPECT_FALSE(IsShown("RankUI/StoryNormal"));

    // The story boards rank times; the unplaced player with a time is beyond the places.
    server.ReplyNext(Cmd::Rank, story);
    touch.Tap("RankUI/Weekly");
    Settle();
    EXPECT_FALSE(IsShown("RankUI/Kills"));
    EXPECT_TRUE(IsShown("RankUI/StoryNormal"));
    EXPECT_FALSE(IsShown("RankUI/StoryHard"));
    EXPECT_EQ(TextOf("RankUI/Board/Title"), Lang::Get(279170));
    EXPECT_EQ(In(Row(0), "Value"), "01:02:05");
    EXPECT_EQ(In(TouchTarget("RankUI/Own").Get(), "Place/Number"), "100+");
    Screenshot("rewards-rank-weekly");

    // Back on the daily group, the board comes from what was fetched.
    touch.Tap("RankUI/Daily");
    Settle();
    EXPECT_EQ(TextOf("RankUI/Board/Title"), Lang::Get(279167));
    // One request for the kills and one for the story; a third would mean that going back had
    // fetched the first board again.
    EXPECT_EQ(server.Count(Cmd::Rank.id), 2);
}

TEST_F(RankUITest, AGroupWithNoOpenBoardKeepsTheBoardShown) {
    Open(Board(), {kKills});
    touch.Tap("RankUI/Weekly");
    Settle();
    // The kills tab is hidden as well, because its group has been left, yet its board stays: the
    // title and the four rows below are still the daily ones.
    for (const char* tab : {"Kills", "StoryNormal", "StoryHard", "StoryNightmare", "Challenges"})
        EXPECT_FALSE(IsShown(fmt::format("RankUI/{}", tab))) << tab;
    EXPECT_EQ(TextOf("RankUI/Board/Title"), Lang::Get(279167));
    EXPECT_EQ(Rows(), 4);
}

TEST_F(RankUITest, TheCountdownEndsAtZero) {
    Open(Board(), {kKills}, 3);
    EXPECT_EQ(TextOf("RankUI/Board/Ends"), Lang::Get(121004) + " 00:00:03");
    // The extra tenth keeps each reading clear of the turn of a second. After 1.1 seconds the line
    // shows 2 left; after 3.2 in all the end has passed, and the line is hidden instead of
    // standing at zero.
    Advance(1.1f);
    EXPECT_EQ(TextOf("RankUI/Board/Ends"), Lang::Get(121004) + " 00:00:02");
    Advance(2.1f);
    EXPECT_FALSE(IsShown("RankUI/Board/Ends"));
}

TEST_F(RankUITest, ARefusedBoardLeavesThePanelEmpty) {
    // Open is not used here, since it would queue a successful board and expect it to be shown.
    server.RefuseNext(Cmd::Rank.id, ErrCode::ParamException);
    RankCore::Ins().OpenRankUI();
    Settle();
    ASSERT_TRUE(IsShown("RankUI"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(IsShown("RankUI/Own"));
}

TEST_F(RankUITest, ARenameReachesEveryRowOfThePlayer) {
    // The player's uid stands in two records, at place 2 and in the own row, so a single rename
    // has to change both. Mara's row has another uid and must keep its name.
    protos::RankResp board = Board(4500);
    *board.mutable_ranklist(1) = Record(own, "Ada", 3000, 2);
    Open(board);
    touch.Tap("RankUI/Rename");
    Settle();
    ASSERT_TRUE(IsShown("NickPopup"));
    touch.Type("NickPopup/Nick", "Nightowl");
    touch.Tap("NickPopup/Submit");
    Settle();
    EXPECT_FALSE(IsShown("NickPopup"));
    EXPECT_EQ(In(Row(1), "Player/Name"), "Nightowl");
    EXPECT_EQ(In(TouchTarget("RankUI/Own").Get(), "Player/Name"), "Nightowl");
    EXPECT_EQ(In(Row(0), "Player/Name"), "Mara");
}

TEST_F(RankUITest, TheHelpHasTwoPages) {
    Open(Board());
    touch.Tap("RankUI/Help");
    Settle();
    ASSERT_TRUE(IsShown("RankHelpPopup"));
    EXPECT_TRUE(IsShown("RankHelpPopup/Rules"));
    touch.Tap("RankHelpPopup/RewardsTab");
    // One Step without Settle: the pages are expected to have changed places by then.
    Step();
    EXPECT_FALSE(IsShown("RankHelpPopup/Rules"));
    EXPECT_TRUE(IsShown("RankHelpPopup/Rewards"));
    // The On mark must move with the page, so both tabs are checked.
    EXPECT_TRUE(IsShown("RankHelpPopup/RewardsTab/On"));
    EXPECT_FALSE(IsShown("RankHelpPopup/RulesTab/On"));
    Screenshot("rewards-rank-help");
    touch.Tap("RankHelpPopup/Close");
    Settle();
    EXPECT_FALSE(IsShown("RankHelpPopup"));
}

}  // namespace
}  // namespace nf
