// The bedroom computer by touches: a new story run at a chosen difficulty, and the challenges with their locks,
// rewards, sweeps and the way in.

#include <proto/Login.pb.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/gears/SimpleGears.h"
#include "level/points/LevelPoint.h"
#include "screens/rewards/ChallengeEnterUI.h"
#include "screens/rewards/SelectModeUI.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kBedroomRevivePoint = 10000001, kComputer = 10000301;
constexpr int kDayInSeconds = 86400;

class SelectModeUITest : public GameTest {
protected:
    /// One who has finished the story once and sits in the bedroom.
    void EnterBedroom(int highestCompleted) {
        server.Arrange(kAccount, [=](server::Account& account) {
            account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
            account.SetRevivePoint(kBedroomRevivePoint);
            account.state.mutable_story()->set_highest_completed(highestCompleted);
            account.state.mutable_story()->set_difficulty(highestCompleted);
        });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_TRUE(LevelCore::Ins().IsInBedroom());
    }

    void UseComputer() {
        LevelCore::Ins().GetPoint(kComputer)->Instance<BedRoomComputer_Gear>()->Interact();
        Settle();
    }

    static float ScaleOf(const char* card) { return TouchTarget(card).Find()->GetTransform().LocalScale().x; }

    std::vector<int> TrackedPoints() const {
        std::vector<int> points;
        for (const protos::EventDataReq& report : server.Requests(Cmd::EventData)) {
            points.insert(points.end(), report.points().begin(), report.points().end());
        }
        return points;
    }

    /// The last floating text.
    static std::string Toasted() {
        const Handle<SceneObject> root = UITools::FlyFontRoot();
        if (root->ChildCount() == 0) return {};
        return root->ChildAt(root->ChildCount() - 1)->GetComponentInChildren<Text>()->GetText();
    }
};

TEST_F(SelectModeUITest, TheComputerStartsANewRunAtTheChosenDifficulty) {
    EnterBedroom(1);
    ASSERT_EQ(LevelCore::Ins().CurUnlockedDifficult, 2);
    UseComputer();
    ASSERT_TRUE(IsShown("SelectModeUI"));
    Screenshot("rewards-select-mode");

    touch.Tap("SelectModeUI/Story");
    Settle();
    ASSERT_TRUE(IsShown("SelectDifficultUI"));
    // The highest open difficulty is chosen; the one below it is passed and the one above locked.
    EXPECT_TRUE(IsShown("SelectDifficultUI/Normal/Passed"));
    EXPECT_FALSE(IsShown("SelectDifficultUI/Hard/Passed"));
    EXPECT_TRUE(IsShown("SelectDifficultUI/Nightmare/Locked"));
    EXPECT_FLOAT_EQ(ScaleOf("SelectDifficultUI/Hard"), 1.1f);
    EXPECT_FLOAT_EQ(ScaleOf("SelectDifficultUI/Normal"), 0.95f);
    Screenshot("rewards-select-difficulty");

    // A locked card cannot be chosen.
    touch.Tap("SelectDifficultUI/Nightmare");
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf("SelectDifficultUI/Hard"), 1.1f);

    // Thinking better of it sends nothing.
    touch.Tap("SelectDifficultUI/Enter");
    Settle();
    ASSERT_TRUE(IsShown("CommonTextPopup"));
    touch.Tap("CommonTextPopup/Cancel");
    Settle();
    EXPECT_EQ(server.Count(Cmd::StartNewGame.id), 0);

    // A refused start leaves the player where they are.
    server.RefuseNext(Cmd::StartNewGame.id, ErrCode::ExceedLimit);
    touch.Tap("SelectDifficultUI/Enter");
    Settle();
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    EXPECT_TRUE(IsShown("SelectDifficultUI"));
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());

    touch.Tap("SelectDifficultUI/Enter");
    Settle();
    touch.Tap("CommonTextPopup/Confirm");
    Await("the new run", [] { return !LevelCore::Ins().IsInBedroom() && IsShown("GameUI"); });
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurLevel()->LevelId(), SelectDifficultUI::StartPoint(2) / 10000);
    EXPECT_EQ(Core::Ins().GameDifficulty(), 2);
    const auto requests = server.Requests(Cmd::StartNewGame);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().difficulty(), 2);
    // A start on the second difficulty is noted as such.
    EXPECT_THAT(TrackedPoints(), testing::Contains(65));
    EXPECT_THAT(TrackedPoints(), testing::Not(testing::Contains(67)));
}

TEST_F(SelectModeUITest, ANewcomerHasOnlyTheFirstDifficulty) {
    EnterBedroom(0);
    UseComputer();
    touch.Tap("SelectModeUI/Story");
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf("SelectDifficultUI/Normal"), 1.1f);
    for (const char* card : {"SelectDifficultUI/Normal", "SelectDifficultUI/Hard", "SelectDifficultUI/Nightmare"}) {
        EXPECT_FALSE(IsShown(std::string(card) + "/Passed")) << card;
    }
    EXPECT_TRUE(IsShown("SelectDifficultUI/Hard/Locked"));
    EXPECT_TRUE(IsShown("SelectDifficultUI/Nightmare/Locked"));
}

TEST(ChallengeChanceTest, AWeightCountsAgainstItsOwnGroupOnly) {
    const std::vector<RewardMissionObj> lines{{1, 1, 1, 50101, 1}, {1, 1, 1, 50102, 1},  {2, 1, 1, 50103, 1},
                                              {1, 2, 1, 50104, 1}, {19, 3, 1, 50105, 1}, {1, 3, 1, 50106, 1}};
    const std::vector<std::string> expected{"25%", "25%", "50%", "100%", "95%", "05%"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(ChallengeEnterUI::Chance(lines, lines[i]), expected[i]) << i;
}

class ChallengeEnterUITest : public SelectModeUITest {
protected:
    /// Every challenge of the first difficulty passed, and the first of the second.
    void Arrange(bool monthCard) {
        server.Arrange(kAccount, [=, this](server::Account& account) {
            for (const int id : {101, 102, 103, 104, 105, 106, 107, 201})
                account.state.mutable_challenges()->add_passed(id);
            if (monthCard) account.state.mutable_shop()->set_month_card_end(server.Now() + 10 * kDayInSeconds);
        });
        EnterBedroom(1);
        // A month card's holder is first offered the day's reward.
        if (monthCard) {
            Await("the card's reward", [] { return IsShown("VipCardRewardPopup/Claim"); }, 10);
            touch.Tap("VipCardRewardPopup/Claim");
            Settle();
        }
        UseComputer();
        touch.Tap("SelectModeUI/Challenge");
        Settle();
        ASSERT_TRUE(IsShown("ChallengeEnterUI"));
    }

    static bool Chosen(const char* button) { return IsShown(std::string("ChallengeEnterUI/") + button + "/Chosen"); }
};

TEST_F(ChallengeEnterUITest, OpensOnTheHighestOpenDifficultyAndSweepsAPassedChallenge) {
    Arrange(true);
    EXPECT_TRUE(Chosen("D2"));
    EXPECT_TRUE(IsShown("ChallengeEnterUI/D1/Done"));
    EXPECT_FALSE(IsShown("ChallengeEnterUI/D2/Locked"));
    EXPECT_TRUE(IsShown("ChallengeEnterUI/D3/Locked"));
    // The first challenge is passed: no first-clear rewards, and the card's sweep.
    EXPECT_TRUE(IsShown("ChallengeEnterUI/Challenges/Done"));
    EXPECT_FALSE(IsShown("ChallengeEnterUI/First/R1"));
    EXPECT_TRUE(IsShown("ChallengeEnterUI/Normal/R4"));
    EXPECT_EQ(TextOf("ChallengeEnterUI/SweepOpen/Count"), fmt::format("0/{}", ChallengeEnterUI::SweepLimit()));
    Screenshot("rewards-challenges");

    // A locked difficulty keeps the choice as it was, and says why.
    touch.Tap("ChallengeEnterUI/D3");
    Settle();
    EXPECT_TRUE(Chosen("D2"));
    EXPECT_FALSE(Chosen("D3"));
    EXPECT_EQ(Toasted(), Lang::Get(110027));

    touch.Tap("ChallengeEnterUI/SeniorBtn");
    Settle();
    EXPECT_TRUE(IsShown("ChallengeEnterUI/Senior/Panel/Cells/R2"));
    Screenshot("rewards-challenge-card-rewards");
    touch.Tap("ChallengeEnterUI/Senior/Close");
    Settle();

    // A refused sweep gives nothing and counts nothing.
    server.RefuseNext(Cmd::Sweep.id, ErrCode::ExceedLimit);
    touch.Tap("ChallengeEnterUI/Sweep");
    Settle();
    EXPECT_EQ(LevelCore::Ins().SweepNum, 0);
    EXPECT_FALSE(IsShown("CommonRewardPopup"));
    EXPECT_FALSE(UILocker::IsUILocked());

    touch.Tap("ChallengeEnterUI/Sweep");
    Settle();
    EXPECT_EQ(LevelCore::Ins().SweepNum, 1);
    EXPECT_EQ(TextOf("ChallengeEnterUI/SweepOpen/Count"), fmt::format("1/{}", ChallengeEnterUI::SweepLimit()));
    EXPECT_TRUE(IsShown("CommonRewardPopup"));
}

TEST_F(ChallengeEnterUITest, WithoutAMonthCardOrAPassNothingCanBeSwept) {
    Arrange(false);
    EXPECT_TRUE(IsShown("ChallengeEnterUI/SweepClosed"));
    EXPECT_FALSE(TouchTarget("ChallengeEnterUI/Sweep").Find()->GetComponent<UIBtnBase>()->CanClick());
    // The second challenge is open but not passed: its first-clear rewards show.
    const Handle<SceneObject> second = TouchTarget("ChallengeEnterUI/Challenges/Viewport/Items").Get().ChildAt(1);
    touch.Tap(second);
    Settle();
    EXPECT_TRUE(IsShown("ChallengeEnterUI/First/R2"));
    EXPECT_FALSE(IsShown(second->Find("Done")));
    EXPECT_TRUE(IsShown("ChallengeEnterUI/SweepClosed"));

    // A refused start is noted for a challenge of the second difficulty, and leaves the player in the bedroom.
    server.RefuseNext(Cmd::StartChallengeTask.id, ErrCode::ExceedLimit);
    touch.Tap("ChallengeEnterUI/Start");
    Settle();
    EXPECT_TRUE(IsShown("ChallengeEnterUI"));
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(server.Count(Cmd::StartChallengeTask.id), 1);
    EXPECT_THAT(TrackedPoints(), testing::Contains(70));
}

}  // namespace
}  // namespace nf
