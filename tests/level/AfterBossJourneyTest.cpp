// The hospital after its boss, played by touches alone against the development server, from where the roof's fight
// leaves the player: the story at its fourth step, on the fallen roof by its lantern. Down the slabs of the breach to
// the third floor, along its corridor to the lift and down to the first, round to the lobby and out of the blown-in
// front doors, across the burning forecourt into the porter's lodge, whose keepsake plays the player home and the
// bedroom's doll back, and through the quay's gate along the jetty to the boathouse's door, the way out, which takes
// the player over the water to the island's landing. Mid-way the game is quit and the player logs in again, to the
// fourth step in the hospital after its boss, and at the end to the island, with what was done kept. A picture of
// each place goes to build/screens/scene3-*.png.
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "ingame_ui/ElevatorUI.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/gears/HomeGears.h"
#include "services/Ids.h"

namespace nf {
namespace {

// What the earlier chapters leave: the pistol, the power on and the lifts awake, the lobby's doors open.
constexpr int kBedroomRevivePoint = 10000001, kStreetDoorUsed = 10011021, kWentHome = 10011135;
constexpr int kOfficeDoor = 10011115, kStaffDoor = 10011119, kIsolationDoor = 10011124, kPowerDoor = 10011127;
constexpr int kOfficeKey = 10011163, kDirectorsCard = 10011159, kDeskRounds = 10011168, kStoneKey = 10011198;
constexpr int kPowerSwitch = 10011140, kLift1 = 10011170, kLift2 = 10011171, kLift3 = 10011172;
constexpr int kLiftSave3 = 10011186, kArrived2 = 10011183, kArrived3 = 10011197;
constexpr int kStoneButton = 10019002, kKeySlot = 10011185;
constexpr int kBasementLift = 10011300, kArrivedBasement = 10011312, kMortuaryShutter = 10011303;
constexpr int kRoofDoor = 10011351, kBossLives = 10011357, kCorridorGlass = 10011276;
constexpr int kShotgun = 1030201, kShells = 50503;
// The hospital after its boss.
constexpr int kRoofSave = 10011400, kClimbedDown = 10011411, kWayOut = 10011412, kLeftByBoat = 10011413;
constexpr int kIslandArrival = 10011450;
constexpr int kLodgeBook = 10011269, kDoll = 10000303;
constexpr int kLandingGuard = 11043001, kCorridorPatient = 11043011, kBenchNurse = 11043021;
constexpr int kDoorPatient = 11043031, kSleepwalker = 11043032;
constexpr std::array kEnemies{kLandingGuard, kCorridorPatient, 11043012,    kBenchNurse,
                              11043022,      kDoorPatient,     kSleepwalker};
constexpr float kFloorHeight = 6;
/// Where a lift's car lets the player out on the first floor.
const Vector3 kLiftOut{18.3f, 0, 40.9f};

class AfterBossJourneyTest : public JourneyTest {
protected:
    static int StoryStep() { return LevelCore::Ins().levelSaveCache.GetGameProgress(); }
    static int FloorOfPlayer() { return static_cast<int>(std::lround(Me().y / kFloorHeight)) + 1; }
    static std::string Objective() {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }

    /// The account as the roof's fight leaves it: the fourth step, the player by the fallen roof's lantern, with the
    /// guns and what is left of the rounds, and every earlier chapter's doors, lifts and mechanisms as they were left.
    void ComeToTheRoofAfterItsBoss() {
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) {
            account.SetRevivePoint(kRoofSave);
            account.state.mutable_story()->set_last_revive_point(kBedroomRevivePoint);
            account.GiveWeapon(kGun);
            account.GiveWeapon(kShotgun);
            account.GiveItem(kPistolRounds, 60);
            account.GiveItem(kShells, 16);
            account.GiveItem(ItemId::Pill, 3);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(4);
            auto& statuses = *run.mutable_point_statuses();
            for (const int taken : {kPistol, kDeskRounds, kOfficeKey, kDirectorsCard, kStoneKey}) {
                statuses[taken] = static_cast<int>(PointStatus::Destroy);
            }
            for (const int open : {kLobbyDoor, kOfficeDoor, kStaffDoor, kIsolationDoor, kPowerDoor, kPowerSwitch,
                                   kStoneButton, kKeySlot, kMortuaryShutter}) {
                statuses[open] = static_cast<int>(PointStatus::On);
            }
            for (const int lift : {kLift1, kLift2, kLift3, kBasementLift}) {
                statuses[lift] = static_cast<int>(PointStatus::Show);
            }
            for (const int done : {kStreetDoorUsed, kWentHome, kArrived2, kArrived3, kArrivedBasement}) {
                statuses[done] = static_cast<int>(PointStatus::Hide);
            }
            // The roof: its door given, and its boss dead, whose fall broke the third floor's glass screen.
            statuses[kRoofDoor] = static_cast<int>(PointStatus::On);
            for (const int gone : {kBossLives, kCorridorGlass}) statuses[gone] = static_cast<int>(PointStatus::Hide);
        });
        LogIn();
        EnterGame();
        Settle();
    }

    /// Quits, logs in again, and enters the story by the start screen's button, in that scene.
    void ComeBack(std::string scene = "Scene3") {
        Relaunch();
        LogIn();
        Tap("StartUI/Play");
        Await("the story again", [&] { return SceneCore::Ins().IsCurScene(scene) && !LoadingUI::IsOpen(); }, 30);
        Settle();
    }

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
        Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
        Await("the ride", [] { return FloorOfPlayer() == 1 && !UILocker::IsUILocked() && !TimeTools::IsPause(); }, 30);
        Settle();
        EXPECT_LT(Flat(Me(), kLiftOut), 0.6f);
    }
};

TEST_F(AfterBossJourneyTest, FromTheFallenRoofDownThroughTheBreachAndOutToTheJettyAndAllOfItAfterQuitting) {
    ComeToTheRoofAfterItsBoss();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene3"));
    ASSERT_EQ(StoryStep(), 4);
    EXPECT_LT(Flat(Me(), PlaceOf(kRoofSave)), 1.0f);
    EXPECT_GT(Me().y, 17.5f) << "on the roof";
    EXPECT_EQ(Objective(), "Climb down through the collapse");
    LookAt({40.5f, 17, 32});
    Screenshot("scene3-01-roof");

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
    ComeBack();
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave3);
    EXPECT_EQ(FloorOfPlayer(), 3);
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kClimbedDown), static_cast<int>(PointStatus::Hide));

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
    Await("the lobby's lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLobbySave; }, 5);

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
    WalkInSightOf(LookPlaceOf(kLodgeBook));
    LookAt(LookPlaceOf(kLodgeBook));
    Screenshot("scene3-09-lodge");
    // The shell plays the player home; the doll on the bed brings them back to the lobby's lantern, in the hospital
    // after its boss.
    Use(kLodgeBook);
    Await(
        "the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !UILocker::IsUILocked() && !LoadingUI::IsOpen(); },
        60);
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
        PlayerWoShiModel_Gear::kCrySeconds + 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    EXPECT_EQ(StoryStep(), 4);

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
    server.Arrange(kAccount, [](server::Account& account) { EXPECT_EQ(account.state.run().progress(), 4); });
    Screenshot("scene3-12-again");
}

}  // namespace
}  // namespace nf
