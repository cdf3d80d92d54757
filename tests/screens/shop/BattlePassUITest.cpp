/*
 * Drives the battle pass window by touches: the reward track, the purchase of the advanced pass
 * and the daily tasks. The account is arranged on the test server before the login, then the
 * window is opened through BattlePassCore, and results are read from the screen, from
 * BattlePassCore and from the requests counted by the server. Two further tests call the preview
 * and countdown calculations directly with chosen numbers.
 */
#include "screens/shop/BattlePassUI.h"

#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "screens/shop/BattlePassTask.h"
#include "server/rules/Account.h"
#include "services/BattlePassCore.h"
#include "services/RedPointCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr const char* kTrackItems = "BattlePassUI/RewardPanel/Track/Items";

class BattlePassUITest : public GameTest {
protected:
    /// At level 5 with the base rewards of levels 1 to 3 claimed.
    void OpenPassAtLevelFive(int advancedStatus = 0) {
        // This must come before LogIn, so that the client receives this state. Levels 4 and 5 are
        // then reached but unclaimed, and level 6 is not yet reached.
        server.Arrange(kAccount, [=](server::Account& account) {
            account.state.mutable_pass()->set_level(5);
            account.state.mutable_pass()->set_claimed_level(3);
            account.state.mutable_pass()->set_advanced_status(advancedStatus);
        });
        LogIn();
        BattlePassCore::Ins().OpenBattlePassUI();
        Settle();
        Advance(0.5f);
    }

    // Levels count from 1 and children from 0, so level 4 is child 3.
    static Handle<SceneObject> Level(int level) { return TouchTarget(kTrackItems).Get().ChildAt(level - 1); }
    static Handle<SceneObject> Part(int level, const char* path) { return Level(level)->Find(path); }
    void ConfirmPopups() {
        // The wait comes before every check, so that a popup which follows a confirmed one is
        // found too. The loop ends only when no popup is left: use it where each one has a Confirm
        // that closes it.
        for (Advance(0.4f), Settle(); UICore::Ins().CurrentPopup(); Advance(0.4f), Settle()) {
            touch.Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
        }
    }

    static BattlePassCore& State() { return BattlePassCore::Ins(); }
};

TEST_F(BattlePassUITest, WithoutTheAdvancedPassTheSeniorRewardsAreLockedAndOfferThePass) {
    OpenPassAtLevelFive();
    Screenshot("pass-track");
    // Scrolled near the first level to claim, with a whole column at the track's edge.
    const float edge = UiRect::Of(TouchTarget("BattlePassUI/Track/Viewport").Get()).ScreenRect().min.x;
    int cut = 0;
    for (int level = 1; level <= 10; ++level) {
        const Rect column = UiRect::Of(*Level(level)).ScreenRect();
        // Adds 1 for a column with more than a pixel on both sides of the edge. With the edge at
        // 100, a column from 60 to 199 is cut, and one that starts at 99.5 is not.
        cut += column.min.x < edge - 1 && column.max.x > edge + 1;
    }
    EXPECT_EQ(cut, 0) << "a column is cut by the track's edge";
    EXPECT_EQ(TextOf(Part(4, "Level")), "LV.4");
    for (int level : {4, 5}) {
        EXPECT_TRUE(Part(level, "Base")->GetComponent<UIBtnBase>()->CanClick()) << level;
        EXPECT_TRUE(IsShown(Part(level, "Senior/Cell1/Lock"))) << level;
    }
    EXPECT_FALSE(Part(3, "Base")->GetComponent<UIBtnBase>()->CanClick());
    EXPECT_TRUE(IsShown(Part(3, "Base/Cell/Claimed")));
    EXPECT_TRUE(IsShown(Part(6, "Mask")));
    EXPECT_TRUE(IsShown("BattlePassUI/BuyPass"));

    // A tap on a locked senior reward claims nothing but asks a question, and confirming it leads
    // to the offer of the pass.
    touch.Tap(Part(4, "Senior"));
    Settle();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(117012));
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    Advance(0.4f);
    ASSERT_TRUE(IsShown("AdvancePassPopup"));
    Screenshot("pass-advanced-offer");
}

TEST_F(BattlePassUITest, BuyingThePassThenOneClaimTakesEveryLevelReached) {
    OpenPassAtLevelFive();
    touch.Tap("BattlePassUI/BuyPass");
    Settle();
    Advance(0.4f);
    touch.Tap("AdvancePassPopup/First/Buy");
    // The purchase finishes in its own time, so the test waits for the status itself before it
    // deals with the popups.
    Await("the store", [] { return BattlePassCore::Ins().AdvancedStatus == AdvancedPass::Bought; });
    ConfirmPopups();
    EXPECT_FALSE(IsShown("AdvancePassPopup"));
    EXPECT_FALSE(IsShown("BattlePassUI/BuyPass"));
    EXPECT_FALSE(IsShown(Part(5, "Senior/Cell1/Lock")));
    EXPECT_TRUE(IsShown(Part(5, "Senior/Cell1/Light")));

    touch.Tap(Part(5, "Senior"));
    ConfirmPopups();
    // The tap was on the senior side, yet the base rewards are taken as well: the claimed base
    // level rises from 3 to 5.
    EXPECT_EQ(State().DoneLevel, 5);
    EXPECT_EQ(State().SuperLevel, 5);
    EXPECT_EQ(State().AdvancedStatus, AdvancedPass::Claimed);
    EXPECT_TRUE(IsShown(Part(5, "Senior/Cell1/Claimed")));
    EXPECT_FALSE(Part(5, "Base")->GetComponent<UIBtnBase>()->CanClick());
}

TEST_F(BattlePassUITest, ThePreviewShowsTheNextTenthLevel) {
    struct Case {
        float viewport, contentX;
        int level;
    };
    // A level is 139 wide. A viewport of 12 levels from the start gives 20; 1200 shows about 8.6
    // levels and gives 10; the same view scrolled by 45 levels ends near 53.6 and gives 60. A
    // viewport without width gives 0.
    for (const Case& c : {Case{12 * 139.0f, 0, 20}, Case{1200, 0, 10}, Case{1200, -139 * 45.0f, 60}, Case{0, 0, 0}}) {
        EXPECT_EQ(BattlePassReward::PreviewLevelFor(c.viewport, c.contentX), c.level)
            << c.viewport << " " << c.contentX;
    }
}

TEST_F(BattlePassUITest, TasksAreClaimedOneByOneAndTheSuperTaskNeedsThePass) {
    server.Arrange(kAccount, [this](server::Account& account) {
        saved::Today& today = *account.state.mutable_today();
        // Whole days, by integer division of the seconds, so that the progress below counts for
        // today.
        today.set_day(server.Now() / 86400);
        (*today.mutable_task_progress())[1] = 20;  // done
        (*today.mutable_task_progress())[8] = 1;   // the super task, done
    });
    LogIn();
    BattlePassCore::Ins().OpenBattlePassUI();
    Settle();
    touch.Tap("BattlePassUI/TasksTab");
    Settle();
    Advance(0.3f);
    Screenshot("pass-tasks");
    const std::string first = "BattlePassUI/TaskPanel/Tasks/Items";
    const Handle<SceneObject> row = TouchTarget(first).Get().ChildAt(0);
    EXPECT_EQ(TextOf(row->Find("Progress/Now")), "20");
    EXPECT_EQ(TextOf(row->Find("Progress/Max")), "/20");
    EXPECT_TRUE(IsShown(row->Find("Get/Dot")));
    EXPECT_TRUE(IsShown("BattlePassUI/Super/Get"));
    // The super task is done and keeps its button, but has no dot, as it cannot be claimed without
    // the pass.
    EXPECT_FALSE(IsShown("BattlePassUI/Super/Get/Dot"));

    touch.Tap("BattlePassUI/Super/Get");
    Settle();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(117012));
    touch.Tap("CommonTextPopup/Cancel");
    Settle();
    EXPECT_EQ(server.Count(Cmd::LicenseTaskAward.id), 0);

    // The red point is opened by hand, so that finding it closed at the end shows that the claim
    // closed it.
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::BattlePass);
    touch.Tap(row->Find("Get"));
    Settle();
    Advance(0.3f);
    EXPECT_FALSE(IsShown(row->Find("Get")));
    EXPECT_TRUE(IsShown(row->Find("Claimed")));
    EXPECT_EQ(State().Exp, 40);
    // The super task alone is left, and it cannot be claimed without the pass.
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::BattlePass));
}

TEST_F(BattlePassUITest, TheResetCountdownRunsToTheNextMidnight) {
    Boot();
    // A whole multiple of 86400, namely 20460 days, and so exactly a midnight in UTC.
    constexpr int64_t kMidnight = 1'767'744'000;
    struct Case {
        int64_t now;
        std::chrono::seconds left;
    };
    // Midnight itself already belongs to the new day: 24 hours are left, not zero. An hour later
    // it is 23.
    for (const Case& c : {Case{kMidnight - 30, std::chrono::seconds(30)}, Case{kMidnight, std::chrono::hours(24)},
                          Case{kMidnight + 3600, std::chrono::hours(23)}}) {
        EXPECT_THAT(BattlePassTask::ResetText(c.now), testing::HasSubstr(TimeUtil::ToTimeShow(c.left))) << c.now;
    }
}

}  // namespace
}  // namespace nf
