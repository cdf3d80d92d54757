// The test level, entered from the start as a player would: its areas, its points' messages, its scenes and its save.
#include "engine/scene/Transform.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/SceneCore.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "level/LevelTip.h"
#include "level/MapCore.h"
#include "level/TheLevel.h"
#include "level/Transport.h"
#include "level/TransportGears.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "services/RedPointCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// Interact on kCaller sends a message that turns kLeaver from Show to Hide and kComer to Show.
// kCaller is loaded around the start, kComer only around the cell, so one message reaches both a
// loaded and an unloaded area.
constexpr int kCaller = 900000101, kLeaver = 900000102, kComer = 900000103;
constexpr int kToAnnex = 900000201;
constexpr int kCellRevivePoint = 900000002;
// Standing here loads kComer's area and unloads kCaller's.
constexpr Vector3 kInCell{49, 0, 20};

// Every test begins logged in and inside the level, at its revive point. Tests that relaunch must
// log in and enter again themselves.
class LevelTest : public GameTest {
protected:
    void SetUp() override {
        LogIn();
        EnterGame(true);
    }

    // Throws on an unknown id, so the test fails with the id named instead of dereferencing an
    // empty handle. A point can be had here, with its status, even while its area is not loaded;
    // only its instance comes and goes.
    static LevelPoint& Point(int id) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(id);
        if (!point) throw std::runtime_error(fmt::format("no point {}", id));
        return *point;
    }
    static bool IsLoaded(int id) { return Point(id).IsLoaded(); }
    // The loaded check has to come first, because Instance() is dereferenced right after it.
    // Activity is read through the hierarchy, so a switched-off parent counts as hidden too.
    static bool IsShown(int id) { return IsLoaded(id) && Point(id).Instance()->GetObject().IsActiveInHierarchy(); }

    // Places the player there at once rather than walking. The steps afterwards give areas time to
    // load and unload and triggers time to fire, as the callers check the outcome straight away.
    void WalkTo(Vector3 place) {
        PlayerCore::Ins().PlayerTransport(place, {});
        Step(3);
    }
};

TEST_F(LevelTest, TheTestLevelIsEnteredAtItsRevivePointAndLoadsTheAreaAround) {
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelId(), kTestLevel);
    EXPECT_FALSE(LevelCore::Ins().CurEnemyLevel());
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("TestHall"));
    EXPECT_FALSE(UILocker::IsUILocked());

    const Vector3 start = Point(kTestRevivePoint).GetTransform().Position();
    // Compared with a tolerance of 1 cm, since the position has been through the player's own
    // movement.
    EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), start), 0.01f);
    EXPECT_TRUE(IsShown(kCaller));
    EXPECT_FALSE(IsLoaded(kComer));
    ASSERT_TRUE(LevelArea::CurArea());
    EXPECT_EQ(LevelArea::CurArea()->AreaId(), 1);
}

TEST_F(LevelTest, AreasLoadAndUnloadAsThePlayerComesAndGoes) {
    WalkTo(kInCell);
    EXPECT_FALSE(IsLoaded(kCaller));
    EXPECT_TRUE(IsLoaded(kComer));
    // It starts hidden: its behaviour is there, but switched off.
    EXPECT_FALSE(IsShown(kComer));

    WalkTo({20, 0, 15});
    EXPECT_TRUE(IsShown(kCaller));
    EXPECT_FALSE(IsLoaded(kComer));
}

TEST_F(LevelTest, PointsMessageOneAnotherAlsoInAreasThatAreNotLoaded) {
    Point(kCaller).MsgSender().TrySend(PointMotion::ContactTrigger);  // Not the motion that it sends on.
    // kLeaver is still shown, so a motion that the sender does not list changes nothing at the
    // receivers.
    EXPECT_EQ(Point(kLeaver).CurStatus(), PointStatus::Show);

    Point(kCaller).MsgSender().TrySend(PointMotion::Interact);
    EXPECT_EQ(Point(kLeaver).CurStatus(), PointStatus::Hide);
    EXPECT_FALSE(IsShown(kLeaver));
    // kComer's area is not loaded at this moment: the status is kept by the point and does not
    // wait for an instance.
    EXPECT_EQ(Point(kComer).CurStatus(), PointStatus::Show);

    // The same walk without the message finds kComer loaded but hidden. Here the status set
    // beforehand decides how the new instance appears.
    WalkTo(kInCell);
    EXPECT_TRUE(IsShown(kComer));
}

TEST_F(LevelTest, WalkingPastARevivePointsLanternMakesItThePlayersOnce) {
    constexpr Vector3 kAtTheLantern{16, 0, 4};
    // Drops what login and entry have sent, so the counts below cover this walk alone.
    server.ForgetRequests();
    WalkTo(kAtTheLantern);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kTestRevivePoint);

    // Leaves the lantern and comes back to it. The second pass must send nothing, so both counts
    // stay at 1.
    WalkTo({20, 0, 15});
    WalkTo(kAtTheLantern);
    Settle();
    EXPECT_EQ(server.Count(Cmd::RevivePointSync.id), 1);
    EXPECT_EQ(server.Count(Cmd::IndexSync.id), 1) << "the deaths and the time so far are reported with it";
}

TEST_F(LevelTest, ChangedStatusesOutlastASaveAndANewLogin) {
    Point(kCaller).MsgSender().TrySend(PointMotion::Interact);
    LevelCore::Ins().levelSaveCache.SendSaveToServer();
    // Must be checked before Settle: the save holds the UI lock while its reply is outstanding.
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();

    // The client starts afresh while the test server keeps its account, so the statuses checked
    // below can only have come back through the save.
    Relaunch();
    LogIn();
    EnterGame(true);
    EXPECT_EQ(Point(kLeaver).CurStatus(), PointStatus::Hide);
    EXPECT_FALSE(IsShown(kLeaver));
    EXPECT_EQ(Point(kComer).CurStatus(), PointStatus::Show);
    // Sending a message leaves the sender's own status as it was.
    EXPECT_EQ(Point(kCaller).CurStatus(), PointStatus::Show);
}

TEST_F(LevelTest, ChangedStatusesAreSavedWithANewRevivePointAndOutlastANewLogin) {
    Point(kCaller).MsgSender().TrySend(PointMotion::Interact);
    bool travelled = false;
    // Nothing here calls SendSaveToServer: the changed statuses have to travel with the change of
    // revive point, which is why exactly one LevelSync is expected below.
    Transport::Start("test", kCellRevivePoint,
                     Transport::Arrive(kCellRevivePoint, {}, Action<>::Unowned([&] { travelled = true; })));
    // The callback alone is not enough to wait for, as the UI may still be locked when it runs.
    Await("the journey", [&] { return travelled && !UILocker::IsUILocked(); });
    EXPECT_EQ(server.Count(Cmd::LevelSync.id), 1);
    EXPECT_FALSE(LevelCore::Ins().levelSaveCache.HasUnsentChanges());

    Relaunch();
    LogIn();
    EnterGame(true);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kCellRevivePoint);
    // Asks LevelCore by id, which gives the status as a plain int, hence the cast.
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kLeaver), static_cast<int>(PointStatus::Hide));
}

TEST_F(LevelTest, AMessageTakesThePlayerToAPointInAnotherSceneOfTheSameLevel) {
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    Point(kToAnnex).MsgSender().TrySend(PointMotion::Interact);
    Await("the annex", [] { return SceneCore::Ins().IsCurScene("TestHallAnnex") && !UILocker::IsUILocked(); });
    Step(3);

    // The scene is another, but the level object must be the very same one: a journey within a
    // level does not rebuild it.
    EXPECT_EQ(LevelCore::Ins().CurLevel(), level);
    EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), Point(kCellRevivePoint).GetTransform().Position()),
              0.01f);
    // Arriving by a change of scene loads the area around the player and drops the one left
    // behind, as walking does.
    EXPECT_TRUE(IsLoaded(kComer));
    EXPECT_FALSE(IsLoaded(kCaller));
}

TEST_F(LevelTest, ATransportGoesOnlyWhereTheServerAgreesAndAlwaysLetsGo) {
    const int before = LevelCore::Ins().CurRevivePointUnitId;
    // Refuses one request only, so the second attempt below gets through.
    server.RefuseNext(Cmd::RevivePointSync.id, ErrCode::OperationFrequent);
    bool travelled = false;
    Transport::Start("test", kCellRevivePoint,
                     Transport::Arrive(kCellRevivePoint, {}, Action<>::Unowned([&] { travelled = true; })));
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    // After a refusal the arrival callback has not run and the revive point is unchanged.
    EXPECT_FALSE(travelled);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, before);

    // The same journey again. It succeeds only if the refused one left nothing locked or half
    // begun.
    Transport::Start("test", kCellRevivePoint,
                     Transport::Arrive(kCellRevivePoint, {}, Action<>::Unowned([&] { travelled = true; })));
    Await("the journey", [&] { return travelled && !UILocker::IsUILocked(); });
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("TestHallAnnex"));
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kCellRevivePoint);
    // The refused attempt must not have shifted the pair of current and last revive points either.
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, before);
}

TEST_F(LevelTest, ADoorLeadsToTheCellsSceneAndTheWayBackReturnsOnceToWhereThePlayerCameFrom) {
    constexpr int kAnnexDoor = 900000301;
    constexpr Vector3 kOnTheWayBack{47, 0, 22.9f};
    // Makes the hall's revive point the current one, so the door has a known place to lead back
    // to. Settle lets this request finish before the door sends its own.
    LevelCore::Ins().ChangeRevivePoint(kTestRevivePoint, {});
    Settle();
    // Stands 1.5 m in front of the door, towards lower z.
    WalkTo(Point(kAnnexDoor).GetTransform().Position() + Vector3(0, 0, -1.5f));

    EXPECT_EQ(Point(kAnnexDoor).Instance<BlackLoadingTransport_Gear>()->Interact(), InteractResult::Success);
    Await("the cell", [] { return SceneCore::Ins().IsCurScene("TestHallAnnex") && !UILocker::IsUILocked(); });
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kCellRevivePoint);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kTestRevivePoint);

    // The requests of the setup and of the door's journey would otherwise be counted with the way
    // back.
    server.ForgetRequests();
    // Steps onto the way back, off it and on again before waiting for the journey. The second
    // entry must not start another one, so a single RevivePointSync is expected.
    WalkTo(kOnTheWayBack);
    WalkTo(kInCell);
    WalkTo(kOnTheWayBack);
    Await("the hall", [] { return SceneCore::Ins().IsCurScene("TestHall") && !UILocker::IsUILocked(); });
    EXPECT_EQ(server.Count(Cmd::RevivePointSync.id), 1);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kTestRevivePoint);
    EXPECT_LT(glm::distance(PlayerCore::Ins().GetPlayerPos(), Point(kTestRevivePoint).GetTransform().Position()),
              0.01f);
    EXPECT_TRUE(IsShown(kCaller));
}

TEST_F(LevelTest, TheEndOfTheStoryUnlocksTheNextDifficultyAndLeavesTheRunsChangesBehind) {
    Point(kCaller).MsgSender().TrySend(PointMotion::Interact);
    // The run is played at 2, which is also the highest difficulty unlocked; completing it
    // therefore raises the unlocked one to 3, while the record keeps the 2 that was played.
    Core::Ins().SetGameDifficulty(2);
    LevelCore::Ins().CurUnlockedDifficult = 2;
    bool called = false;
    LevelCore::Ins().BackToBedroom(BackMethod::Completed, Action<>::Unowned([&] { called = true; }));
    Await("the reply", [&] { return called; });
    Settle();

    EXPECT_EQ(LevelCore::Ins().CurUnlockedDifficult, 3);
    EXPECT_EQ(LevelCore::Ins().gameRecord.Difficult, 2);
    EXPECT_EQ(LevelCore::Ins().backBedRoomMode, BackMethod::Completed);
    EXPECT_TRUE(LevelCore::Ins().IsInBedroom());
    // The message at the start had changed kLeaver. Once the run is over, its cached status is
    // gone and nothing is left to be sent.
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetCache(kLeaver), std::nullopt);
    EXPECT_TRUE(LevelCore::Ins().levelSaveCache.GetLevelItemReq().saves().empty());
}

TEST_F(LevelTest, AGearFarAwayOrOnAnotherFloorIsHiddenUntilThePlayerComesBack) {
    constexpr int kAnnexDoor = 900000301;
    // Reads the door's own active flag, which the culling switches. The point must stay loaded
    // throughout, since its instance is dereferenced.
    const auto culled = [] { return !Point(kAnnexDoor).Instance()->GetObject().IsActiveSelf(); };
    WalkTo({28, 0, 26});
    ASSERT_TRUE(IsLoaded(kAnnexDoor));
    EXPECT_FALSE(culled());
    WalkTo({0.5f, 0, 0.5f});  // Over 40 m away.
    EXPECT_TRUE(culled());
    // The player stands where the hall lets them: no one hovers under its roof.
    WalkTo({12, 6, 26});  // On top of the pillar: near, but 6 m above it.
    EXPECT_TRUE(culled());
    WalkTo({1.6f, 2, 27.5f});  // On the gallery, 2 m above it.
    EXPECT_FALSE(culled());
}

TEST_F(LevelTest, AMapAreaIsToldToTheServerOnTheFirstVisitOnly) {
    constexpr Vector3 kInPassage{46, 0, 5.5f};
    constexpr int kPassageArea = 9001;
    server.ForgetRequests();
    WalkTo(kInPassage);
    // Leaves the passage so that the next walk is a real second visit, which must send no further
    // UnlockMap.
    WalkTo({20, 0, 15});
    WalkTo(kInPassage);
    Settle();
    EXPECT_TRUE(MapCore::Ins().IsAreaUnlock(kPassageArea));
    EXPECT_EQ(server.Count(Cmd::UnlockMap.id), 1);

    Relaunch();
    LogIn();
    // Checked before the level is entered, so the unlocked area must come back with the login
    // alone.
    EXPECT_TRUE(MapCore::Ins().IsAreaUnlock(kPassageArea));
    EnterGame(true);
    server.ForgetRequests();
    WalkTo(kInPassage);
    Settle();
    EXPECT_EQ(server.Count(Cmd::UnlockMap.id), 0);
}

TEST_F(LevelTest, TheHospitalsSupportAreaAsksForARatingOnceTheServerHasHeard) {
    constexpr int kSupportArea = 220, kSecondFloor = 217;
    server.ForgetRequests();
    MapCore::Ins().EnterArea(kSupportArea);
    // The request is out but unanswered, so the rating must not be open yet.
    EXPECT_FALSE(UICore::Ins().IsUIOpened("SuppotUI"));
    Settle();
    EXPECT_TRUE(UICore::Ins().IsUIOpened("SuppotUI"));

    // Entered twice with no reply in between: the repeat must not be sent. The total of 2 is one
    // request for each area.
    MapCore::Ins().EnterArea(kSecondFloor);
    MapCore::Ins().EnterArea(kSecondFloor);
    Settle();
    EXPECT_EQ(server.Count(Cmd::UnlockMap.id), 2);
}

TEST_F(LevelTest, ARefusedSweepIsNeitherCountedNorAnnounced) {
    int announced = 0;
    // Kept in a variable because the same action is needed again to unregister it. It refers to a
    // local, so it must be unregistered before the test returns.
    const Action<> count = Action<>::Unowned([&] { ++announced; });
    EventTool::Reg(EventKey::OnChallengeSweep, count);
    const int before = LevelCore::Ins().SweepNum;
    server.RefuseNext(Cmd::Sweep.id, ErrCode::ExceedLimit);
    LevelCore::Ins().SweepChallenge(1);
    Settle();
    EXPECT_EQ(LevelCore::Ins().SweepNum, before);
    EXPECT_EQ(announced, 0);
    EventTool::UnReg(EventKey::OnChallengeSweep, count);
}

TEST_F(LevelTest, TheObjectiveIsTheFirstWhoseTargetsAreAsItWantsAndANewOneRaisesItsDot) {
    // The first entry wants kLeaver shown; the second wants kComer shown and kLeaver hidden. Just
    // one of them fits before the message, and just the other after it.
    WriteAsset("LevelTip/LevelTip.json", R"({"allDifficults": {"1": [
        {"mainTarget": 900000102, "mainStatus": "Show"},
        {"mainTarget": 900000103, "mainStatus": "Show", "extraTarget": 900000102, "extraStatus": "Hide"}]}})");
    // The asset is written after SetUp has already started the game, so the game is started again
    // with it in place.
    Relaunch();
    LogIn();
    EnterGame(true);
    Core::Ins().SetGameDifficulty(1);

    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->mainTarget, kLeaver);
    // With the dot closed, asking again for an unchanged objective must not raise it.
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::MainPrompt);
    LevelCore::Ins().GetCurTip();
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::MainPrompt));

    // Hides kLeaver and shows kComer, so the first entry no longer fits, the second does, and the
    // new objective raises the dot again.
    Point(kCaller).MsgSender().TrySend(PointMotion::Interact);
    tip = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->mainTarget, kComer);
    EXPECT_TRUE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::MainPrompt));
}

TEST_F(LevelTest, ARevivePointWithoutASceneForTheStepLeavesInputFree) {
    // No scene belongs to this revive point at progress 7, so the load below gives up with the
    // expected error. It must still release the input lock on that way out.
    LevelCore::Ins().levelSaveCache.SyncGameProgress(7);
    ExpectError("没找到对应进度7的关卡，复活点id是:900000001");
    Scheduler::Start(LevelCore::Ins().LoadLevelAndSceneByRevivePointAndMovePlayer(kTestRevivePoint, false));
    Step(3);
    EXPECT_FALSE(UILocker::IsUILocked());
}

TEST_F(LevelTest, ALevelChangeToANameIsRefused) {
    MsgUnit_Send unit{.messageId = 1};
    // Sender and receiver share message id 1, so the action is reached; it is its argument, a name
    // where a number is needed, that gets it refused.
    MsgUnit_Receive receive{.messageId = 1,
                            .messageActions = {{.action = PointAction::LoadLevel, .actionArgs = "hall"}}};
    const Ref<CommonMsgReceiver> receiver = New<CommonMsgReceiver>();
    receiver->messageReceives.push_back(receive);
    ExpectError("LoadLevel needs a revive point's id, not \"hall\"");
    receiver->OnReceiveMessage(unit, {});
    Step(3);
    EXPECT_EQ(LevelCore::Ins().CurLevel()->LevelId(), kTestLevel);
}

}  // namespace
}  // namespace nf
