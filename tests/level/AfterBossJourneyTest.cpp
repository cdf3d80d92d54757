// The hospital after its boss, played by touches alone against the development server, from where the roof's fight
// leaves the player: the story at its fourth step, on the fallen roof by its lantern. Down the slabs of the breach to
// the third floor, along its corridor to the lift and down to the first, round to the lobby and out of the blown-in
// front doors, across the burning forecourt into the porter's lodge, whose keepsake plays the player home and the
// bedroom's doll back, and through the quay's gate along the jetty to the boathouse's door, the way out, which takes
// the player over the water to the island's landing. The game is quit and the player logs in again at the start,
// mid-way, and at the end on the island, and finds what was done kept; the way home and back is played while the server
// misbehaves. The chapter is kept for the island's journey. A picture of each place goes to build/screens/scene3-*.png,
// and of the chapter's start and end to story-4-*.png.
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "ingame_ui/ElevatorUI.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/gears/HomeGears.h"
#include "services/Ids.h"

namespace nf {
namespace {

// The hospital after its boss.
constexpr int kLiftSave3 = 10011186, kLift3 = 10011172;
constexpr int kClimbedDown = 10011411, kWayOut = 10011412, kLeftByBoat = 10011413;
constexpr int kIslandArrival = 10011450;
constexpr int kLodgeShell = 10011269, kDoll = 10000303;
constexpr int kLandingGuard = 11043001, kCorridorPatient = 11043011, kBenchNurse = 11043021;
constexpr int kDoorPatient = 11043031, kSleepwalker = 11043032;
constexpr std::array kEnemies{kLandingGuard, kCorridorPatient, 11043012,    kBenchNurse,
                              11043022,      kDoorPatient,     kSleepwalker};
constexpr float kFloorHeight = 6;
/// Where a lift's car lets the player out on the first floor.
const Vector3 kLiftOut{18.3f, 0, 40.9f};

class AfterBossJourneyTest : public JourneyTest {
protected:
    static std::string Objective() {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }
    static int FloorOfPlayer() { return static_cast<int>(std::lround(Me().y / kFloorHeight)) + 1; }

    void FightOn(Vector3 goal, float within = 0.5f) {
        KillFighters(kEnemies);
        WalkTo(goal, within);
        KillFighters(kEnemies);
    }

    /// Kills the enemy, which is waiting on the way, from where the player stands.
    void Clear(int enemy) {
        if (!IsDead(enemy)) Kill(enemy);
        KillFighters(kEnemies);
    }

    /// From the lift hall of the player's floor down to the first, by the panel and both cutscenes.
    void RideDownToTheFirstFloor(int lift) {
        const Vector3 front = kLiftOut + Vector3(1.9f, kFloorHeight * (FloorOfPlayer() - 1), -0.3f);
        FightOn(front, 0.3f);
        Use(lift);
        Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor1"); }, 5);
        Screenshot("scene3-05-lift-panel");
        touch.Tap("ElevatorUI/Floor1");
        Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5 + serverSlack);
        Await(
            "the ride", [] { return FloorOfPlayer() == 1 && !UILocker::IsUILocked() && !TimeTools::IsPause(); },
            30 + serverSlack);
        Settle();
        EXPECT_LT(Flat(Me(), kLiftOut), 0.6f);
    }
};

TEST_F(AfterBossJourneyTest, FromTheFallenRoofDownThroughTheBreachAndOutToTheJettyAndAllOfItAfterQuitting) {
    // Where the roof's journey left the visitor, and, after a quit and a login, the same.
    ComeFrom("3");
    ComeIn("Scene3");
    ExpectTheSameAfterComingBack("Scene3");
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene3"));
    ASSERT_EQ(StoryStep(), 4);
    // At the lantern of the roof's that the fight left lit.
    EXPECT_LT(Flat(Me(), PlaceOf(LevelCore::Ins().CurRevivePointUnitId)), 1.0f);
    EXPECT_GT(Me().y, 17.5f) << "on the roof";
    EXPECT_EQ(Objective(), "Climb down through the collapse");
    LookAt({40.5f, 17, 32});
    Screenshot("story-4-start");

    // Over the roof to its broken edge, and down the slabs, past the guard who came up to look.
    FightOn({34.8f, 18, 32});
    LookAt({43.5f, 14, 31});
    Screenshot("scene3-02-breach-top");
    FightOn({37.5f, 18, 32}, 0.4f);
    FightOn({45, 15, 30.6f}, 0.5f);
    Clear(kLandingGuard);
    FightOn({45.9f, 15, 33.6f}, 0.5f);
    FightOn({39.5f, 12, 34.2f}, 0.5f);
    LookAt({45.5f, 14, 31});
    Screenshot("scene3-03-breach-foot");
    Await("the foot reached", [] { return StatusOf(kClimbedDown) == PointStatus::Hide; }, 5);
    EXPECT_EQ(Objective(), "Get out of the hospital, down to the water");

    // The third floor's corridor, west to its lift hall, whose lantern the player lights on the way to the lift.
    FightOn({34, 12, 33.3f});
    LookAt({20, 13.5f, 33.3f});
    Screenshot("scene3-04-third-floor");
    FightOn({20, 12, 33.4f});
    FightOn({20, 12, 37.6f});
    FightOn(kLiftOut + Vector3(0, 2 * kFloorHeight, 0), 0.4f);
    Await("the lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLiftSave3; }, 5);

    // Mid-way: quit, and come back to the third floor in the hospital after its boss, its breach climbed.
    Settle();
    ComeBack("Scene3");
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave3);
    EXPECT_EQ(FloorOfPlayer(), 3);
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kClimbedDown), static_cast<int>(PointStatus::Hide));

    // From here to the lobby's lantern again after the way home, the server delays, drops, repeats, garbles and
    // refuses replies.
    OnARoughLine(4, [&] {
        // Down by the lift, and round the ring of corridors to the lobby, where the night nurse walks among the fires.
        RideDownToTheFirstFloor(kLift3);
        FightOn({20, 0, 33.3f});
        FightOn({10, 0, 33.3f});
        FightOn({9.75f, 0, 14});
        FightOn({20, 0, 13.6f});
        LookAt({16, 1, 5});
        Screenshot("scene3-06-lobby");
        Clear(kBenchNurse);
        FightOn({20, 0, 9.5f});
        Await(
            "the lobby's lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLobbySave; }, 5 + serverSlack);

        // Out of the front doors, which the fall blew in, on to the burning forecourt.
        FightOn({20, 0, -1.5f});
        LookAt({20, 1.5f, -10});
        Screenshot("scene3-07-front-doors");
        FightOn({20, 0, -6});
        Clear(kDoorPatient);
        Clear(kSleepwalker);
        LookAt({24, 1.5f, -11});
        Screenshot("scene3-08-forecourt");

        // The porter's lodge, a quiet room off the forecourt: a shell from home on its shelf offers the way home.
        FightOn({11.2f, 0, -9});
        FightOn({8, 0, -9});
        WalkInSightOf(LookPlaceOf(kLodgeShell));
        LookAt(LookPlaceOf(kLodgeShell));
        Screenshot("scene3-09-lodge");
        // The shell plays the player home; the doll on the bed brings them back to the lobby's lantern, in the hospital
        // after its boss.
        Use(kLodgeShell);
        Await(
            "the bedroom",
            [] { return LevelCore::Ins().IsInBedroom() && !UILocker::IsUILocked() && !LoadingUI::IsOpen(); },
            60 + serverSlack);
        Settle();
        EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kLobbySave);
        WalkTo(PlaceOf(kDoll) + Vector3(1.2f, 0, 0), 0.4f);
        Use(kDoll);
        Await(
            "the lobby again",
            [] {
                return SceneCore::Ins().IsCurScene("Scene3") && !LevelCore::Ins().IsInBedroom() &&
                       !UILocker::IsUILocked() && !LoadingUI::IsOpen();
            },
            PlayerWoShiModel_Gear::kCrySeconds + 30 + serverSlack);
        Settle();
        EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
        EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
        EXPECT_EQ(StoryStep(), 4);
    });

    // Out again, through the quay's gate to the jetty's end, where the objective points.
    FightOn({20, 0, -6});
    FightOn({20, 0, -18});
    FightOn(PlaceOf(kWayOut) + Vector3(0, 0, 6.5f), 0.5f);
    LookAt(PlaceOf(kWayOut) + Vector3(0, 2, 0));
    Screenshot("scene3-10-jetty");
    // The boathouse's door: through it to the boat, and over the water to the island's landing.
    FightOn(PlaceOf(kWayOut) + Vector3(0, 0, 1.4f), 0.4f);
    Use(kWayOut);
    Await(
        "the island",
        [] {
            return SceneCore::Ins().IsCurScene("Scene4") && !UILocker::IsUILocked() && !LoadingUI::IsOpen() &&
                   !TimeTools::IsPause();
        },
        30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kIslandArrival);
    EXPECT_LT(Flat(Me(), PlaceOf(kIslandArrival)), 1.0f);
    EXPECT_EQ(StatusOf(kLeftByBoat), PointStatus::Hide);
    const Vector3 ahead = PlayerCore::Ins().Player()->GetTransform().Forward();
    LookAt(EyePos() + Vector3(ahead.x, 0, ahead.z) * 10.0f);
    Screenshot("scene3-11-island");

    // The end: quit, and come back on the island's landing, at the fourth step, with the enemies that were killed gone.
    ComeBack("Scene4");
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kIslandArrival);
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kLeftByBoat), static_cast<int>(PointStatus::Hide));
    for (const int enemy : {kLandingGuard, kBenchNurse, kDoorPatient, kSleepwalker}) {
        EXPECT_EQ(LevelCore::Ins().GetPointStatus(enemy), static_cast<int>(PointStatus::Destroy)) << enemy;
    }
    server.Arrange(Visitor(), [](server::Account& account) { EXPECT_EQ(account.state.run().progress(), 4); });
    ChapterPicture("story-4-end");
    Keep("4");
}

}  // namespace
}  // namespace nf
