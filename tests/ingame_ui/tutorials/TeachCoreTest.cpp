/*
 * Checks how tutorials are queued, saved and shown, by driving the TeachCore singleton, the one
 * mask and a bare TeachBase in a logged-in game. A name arrives through AddTeach or a TeachEvent
 * and may wait in a list; TryTeach sends a waiting name out again as a TeachEvent. Finished
 * tutorials come from the server's account data or from a successful save, and they decide which
 * names are passed over. The later tests cover what a running lesson touches: the mask, the
 * controls lifted over it, and the clean state left after a failure.
 */
#include "ingame_ui/tutorials/TeachCore.h"

#include "engine/ui/Canvas.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachBase.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// A type of its own gives the test its own Engine::Get entry, so the handler, which captures
// nothing, and the test body reach the same list.
struct Heard : std::vector<std::string> {};

class TeachCoreTest : public GameTest {
protected:
    // GoogleTest builds a new fixture for each test, so every body starts after a login.
    TeachCoreTest() { LogIn(); }

    static TeachCore& Teaches() { return TeachCore::Ins(); }
};

TEST_F(TeachCoreTest, TheWaitingListReleasesOneUnfinishedNameAtATime) {
    const Heard& heard = Engine::Get<Heard>();
    EventTool::Reg(EventKey::TeachEvent, [](const std::string& name) { Engine::Get<Heard>().push_back(name); });
    // TalentTeach counts as finished before it is added. The list still takes it, once despite two
    // adds, because finished names are dropped on release and not on entry.
    Teaches().SyncTeachDataFromServer({static_cast<int>(TeachName::TalentTeach)});
    for (const char* name : {"TalentTeach", "ArsenalTeach", "TalentTeach", "EquipTeach"}) Teaches().AddTeach(name);
    EXPECT_EQ(Teaches().WaitingTeaches(), (std::vector<std::string>{"TalentTeach", "ArsenalTeach", "EquipTeach"}));

    // One call passes over the finished TalentTeach, sends ArsenalTeach and stops, which leaves
    // EquipTeach waiting.
    Teaches().TryTeach();
    EXPECT_EQ(heard, (std::vector<std::string>{"ArsenalTeach"}));
    Teaches().RemoveTeach("EquipTeach");
    Teaches().TryTeach();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(Teaches().WaitingTeaches().empty());
}

TEST_F(TeachCoreTest, ASaveHoldsTheGameUntilItsReplyAndRecordsOnlyASuccess) {
    std::vector<std::string> calls;
    // Holding back the reply leaves a moment in which the pause and the lock can be seen before
    // Settle lets it arrive.
    server.DelayNext(Cmd::BeginnerTask.id, 1);
    // The callbacks write to a local by reference, so each reply must be settled before the test
    // returns.
    Teaches().SaveOneTeach(1000, Action<>::Unowned([&calls] { calls.push_back("done"); }),
                           Action<>::Unowned([&calls] { calls.push_back("refused"); }));
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    EXPECT_TRUE(Teaches().IsTeachComplete(TeachName::KaiChangTimeline));

    server.RefuseNext(Cmd::BeginnerTask.id, ErrCode::ParamException);
    Teaches().SaveOneTeach(3, Action<>::Unowned([&calls] { calls.push_back("done"); }),
                           Action<>::Unowned([&calls] { calls.push_back("refused"); }));
    Settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "refused"}));
    EXPECT_FALSE(Teaches().IsTeachComplete(TeachName::RuningTeach));
    // The last reply was a refusal, so these two checks show that a failed save also gives up the
    // pause and the lock.
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(UILocker::IsUILocked());
}

TEST_F(TeachCoreTest, TheMaskIsOpenOnlyWhileItShowsAndSwallowsTouches) {
    const Handle<SceneObject> under =
        Spawn(R"({"UiRect": {"size": 200}, "Image": {"touchable": true}})", UITools::WinParent());
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    EXPECT_FALSE(mask->IsOpen());
    EXPECT_TRUE(Touches::CanReach(under));
    mask->OpenMask();
    EXPECT_FLOAT_EQ(mask->Alpha(), TeachMaskUI::kOpenAlpha);
    mask->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(mask->Alpha(), 1);
    // A negative alpha makes IsOpen false while GetCurrentIsShow stays true: the first depends on
    // visibility, the second on the mask being active.
    mask->SetAlpha(-1);
    EXPECT_FALSE(mask->IsOpen());
    EXPECT_TRUE(mask->GetCurrentIsShow());
    EXPECT_FALSE(Touches::CanReach(under)) << "a transparent mask still stops touches";

    // Opening must not turn touch blocking back on: a mask set to let touches through still does
    // so after OpenMask.
    mask->CloseMaskRaycastTarget();
    mask->OpenMask();
    EXPECT_TRUE(mask->IsOpen());
    EXPECT_TRUE(Touches::CanReach(under));
    mask->OpenMaskRaycastTarget();
    mask->CloseMask();
    EXPECT_FALSE(mask->IsOpen());
}

TEST_F(TeachCoreTest, ALiftedControlGoesBackToItsPlaceInItsParent) {
    // Lifted sits between two siblings, so its index 1 differs from both the first place, 0, and
    // the last, 2; a return to either end would be noticed.
    const Handle<SceneObject> panel = Spawn(R"({"UiRect": {}, "children": [
        {"name": "First", "UiRect": {"size": 100}}, {"name": "Lifted", "UiRect": {"at": "TopLeft", "size": 100}, "Image": {"touchable": true}},
        {"name": "Last", "UiRect": {"size": 100}}]})",
                                            UITools::WinParent());
    const Handle<SceneObject> lifted = panel->Find("Lifted");
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    mask->OpenMask();
    const Ref<TeachBase> teach = New<TeachBase>();

    teach->SetTeachParent(*lifted, mask->GetObject());
    EXPECT_EQ(lifted->Parent().Get(), &mask->GetObject());
    EXPECT_EQ(lifted->SiblingIndex(), 0);
    EXPECT_TRUE(Touches::CanReach(lifted));
    teach->ReturnTeachParent(*lifted);
    EXPECT_EQ(lifted->Parent(), panel);
    EXPECT_EQ(lifted->SiblingIndex(), 1);
    EXPECT_FALSE(Touches::CanReach(lifted));

    // The other way to raise a control: it keeps its parent, and a sorting order puts it above the
    // mask.
    TeachBase::AddTeachCanvas(*lifted, true);
    EXPECT_EQ(lifted->GetComponent<SortOverride>()->order, TeachBase::kTeachCanvasOrder);
    EXPECT_TRUE(Touches::CanReach(lifted));
    TeachBase::RemoveTeachCanvas(*lifted);
    // The removal is checked only after a frame has run, whereas the added canvas counts at once.
    Step();
    EXPECT_FALSE(Touches::CanReach(lifted));
    mask->CloseMask();
}

TEST_F(TeachCoreTest, OnlyUnfinishedTutorialsHearTheirTriggers) {
    // The wheel's lesson waits for the display, which is not shown here.
    EventTool::Send(EventKey::TeachEvent, std::string("WeaponSelectTeach"));
    EXPECT_EQ(Teaches().WaitingTeaches(), std::vector<std::string>{"WeaponSelectTeach"});
    EXPECT_FALSE(Teaches().CurTeaching());
    // The crouch lesson ignores a trigger away from the display, and leaves no trace.
    EventTool::Send(EventKey::TeachEvent, std::string("CrouchTeach"));
    EXPECT_FALSE(Teaches().CurTeaching());
    EXPECT_FALSE(Teaches().IsTeachRunning(TeachName::CrouchTeach));

    server.Arrange(kAccount, [](server::Account& account) {
        for (int id : {1, 3, 4, 5, 6, 8, 9, 11, 14, 20, 21}) account.FinishTutorial(id);
    });
    // Arrange changes the account on the server; logging in again brings the finished ids to the
    // client.
    LogIn();
    EventTool::Send(EventKey::TeachEvent, std::string("WeaponSelectTeach"));
    EXPECT_TRUE(Teaches().WaitingTeaches().empty());
}

TEST_F(TeachCoreTest, ATutorialThatCannotRunItsStepLeavesNothingBehind) {
    // The failure comes out of Send itself, so the lesson's start runs inside that call and the
    // state can be checked straight afterwards.
    EXPECT_THAT([] { EventTool::Send(EventKey::TeachEvent, std::string("TipTeach")); }, FailsWith("heads-up display"));
    EXPECT_FALSE(Teaches().CurTeaching());
    EXPECT_FALSE(Teaches().IsTeachRunning(TeachName::TipTeach));
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(TeachMaskUI::Instance()->GetCurrentIsShow());
    // Lifted controls become children of the mask, so a count of zero means that none was left
    // there.
    EXPECT_EQ(TeachMaskUI::Instance()->GetObject().ChildCount(), 0);
}

}  // namespace
}  // namespace nf
