// The hospital's first floor, played as a returning player who has come in from the street: by the stick, the look
// area, the fire button and the buttons on usable things alone. The player's route is found on the floor's
// navigation mesh, as a player would find it with their eyes, and each stage leaves a picture in build/screens/.
#include <filesystem>

#include "enemies/EnemyBase.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/DeadUI.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/LookPoint.h"
#include "level/TheLevel.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kStreetDoorUsed = 10011021;
constexpr int kArrival = 10011100, kLobbySave = 10011101, kStaffSave = 10011102;
constexpr int kLobbyDoor = 10011110, kRecordsDoor = 10011111, kOfficeDoor = 10011115, kStaffDoor = 10011119;
constexpr int kScrubDoor = 10011121, kTheatreDoor = 10011122, kIsolationDoor = 10011124, kPowerDoor = 10011127;
constexpr int kPistol = 10011130, kRecordsCabinet = 10011131, kPowerSwitch = 10011140;
constexpr int kRecordsRounds = 10011150, kCabinetPills = 10011152, kIsolationKey = 10011159, kOfficeKey = 10011163;
constexpr int kLobbyPatient = 11013045, kWestWalker = 11013102, kTheatreNurse = 11013111;
constexpr int kGun = 1010201, kPipe = 1050201;
constexpr int kPistolRounds = 50501, kOfficeKeyItem = 50403, kIsolationKeyItem = 50406;

/// The lessons of the street, which a player who has reached the hospital has had, and the popups that they bring.
constexpr std::array kStreetLessons{1, 3, 4, 5, 6, 8, 9, 20, 21, 1000, 1001, 1002, 1003, 1004, 1005};

constexpr const char* kShotCutscene = "Timeline/TL_Vozu_Yujiananbao";

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

float YawOf(Vector3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float PitchOf(Vector3 direction) {
    return glm::degrees(std::atan2(direction.y, glm::length(Vector2(direction.x, direction.z))));
}

float Flat(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

class HospitalJourneyTest : public GameTest {
protected:
    HospitalJourneyTest() {
        // The lesson's own cutscene belongs to the street; a stand-in plays if the package has none.
        if (!std::filesystem::exists(BakedPackageDir() /
                                     Assets::Locate(std::string(kShotCutscene) + std::string(Template::kExtension)))) {
            WriteAsset(std::string(kShotCutscene) + std::string(Template::kExtension), R"({
                "TimelineShotTeach": {}, "AudioSource": {"spatialBlend": 0}, "TimelineAudioSource": {},
                "children": [{"name": "Eyes", "active": false, "position": [0, 1.7, 0],
                              "VirtualCamera": {"fieldOfView": 50, "priority": 10}}],
                "CutscenePlayer": {"shots": [{"camera": "Eyes"}], "signals": [[0.5, "OnComplete"]]}})");
        }
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int lesson : kStreetLessons) account.FinishTutorial(lesson);
            account.GiveWeapon(kPipe);
            account.Equip(kPipe);
            account.SetRevivePoint(kArrival);
            // The street's door, gone through: its marker's status ends the street's objective.
            (*account.state.mutable_run()->mutable_point_statuses())[kStreetDoorUsed] =
                static_cast<int>(PointStatus::Hide);
            // What the street's corpses gave up, for a pistol not yet found.
            account.GiveItem(kPistolRounds, 24);
        });
    }

    static Camera& Eye() { return *Camera::Main(); }
    static Vector3 EyePos() { return Eye().GetTransform().Position(); }
    static Vector3 Me() { return PlayerCore::Ins().GetPlayerPos(); }
    static GameUI& Hud() { return *GameUI::Get(); }

    /// Swipes the look area until the middle of the view is on the point.
    void LookAt(Vector3 point, float tolerance = 2) {
        for (int tries = 0; tries < 40; ++tries) {
            AwaitInput();
            const Vector3 want = point - EyePos(), now = Eye().GetTransform().Forward();
            const float yaw = Wrap(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
            if (std::abs(yaw) < tolerance && std::abs(pitch) < tolerance) return;
            const int eye = touch.Press(TouchTarget(Hud().controls->rotateArea));
            touch.MoveBy(eye,
                         {std::clamp(yaw * yawGain, -300.0f, 300.0f), std::clamp(pitch * pitchGain, -200.0f, 200.0f)});
            touch.Release(eye);
            const Vector3 after = Eye().GetTransform().Forward();
            Learn(yawGain, yaw, Wrap(YawOf(after) - YawOf(now)));
            Learn(pitchGain, pitch, PitchOf(after) - PitchOf(now));
        }
        Fail("cannot look at {},{},{}", point.x, point.y, point.z);
    }

    /// A revive point or a save holds the input for as long as the server takes to answer.
    void AwaitInput() {
        Await("the input", [] { return !UILocker::IsUILocked(); }, 10);
    }

    /// From what a swipe did, the pixels that a degree takes.
    static void Learn(float& gain, float asked, float got) {
        if (std::abs(asked) < 1 || std::abs(got) < 0.2f) return;
        const float measured = gain * asked / got;
        if (std::isfinite(measured)) gain = std::clamp(measured, -40.0f, 40.0f);
    }

    /// Walks along the floor's shortest way to the point, by the stick, turning with the look area as it goes.
    void WalkTo(Vector3 goal, float within = 0.5f) {
        const NavPath path = Navigation::FindPath(Me(), goal);
        if (path.status == PathStatus::Invalid) Fail("no way to {},{},{}", goal.x, goal.y, goal.z);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const bool last = i + 1 == path.corners.size();
            WalkStraight(path.corners[i], last ? within : 0.4f);
        }
        if (Flat(Me(), goal) > within + 0.3f) Fail("stopped short of {},{},{}", goal.x, goal.y, goal.z);
    }

    void WalkStraight(Vector3 corner, float within) {
        float best = Flat(Me(), corner), since = 0;
        while (Flat(Me(), corner) > within) {
            const Vector3 ahead{corner.x, EyePos().y, corner.z};
            LookAt(ahead, 4);
            AwaitInput();
            const int stick = touch.Press(TouchTarget("GameUI/Stick"));
            touch.MoveBy(stick, {0, 90});
            for (int frame = 0; frame < 8 && Flat(Me(), corner) > within; ++frame) Step();
            touch.Release(stick);
            const float now = Flat(Me(), corner);
            since = now < best - 0.05f ? 0 : since + 8 * kFrame;
            best = std::min(best, now);
            if (since > 3) Fail("stuck at {},{} on the way to {},{}", Me().x, Me().z, corner.x, corner.z);
        }
    }

    /// The button on the point's object, once the player is near enough and looks at it.
    static Handle<UIBtnBase> UseButtonOf(int pointId) {
        for (const Handle<GameUIInteractBtn>& button : Hud().prompts->InteractBtnsCache()) {
            if (!button || !button->GetObject().IsActiveInHierarchy() || !button->lookPoint) continue;
            if (button->lookPoint->Target()->UnitId() != pointId || !button->lookPoint->IsInInteractDistance())
                continue;
            if (button->selfBtn && button->selfBtn->GetObject().IsActiveInHierarchy()) return button->selfBtn;
        }
        return {};
    }

    /// Looks at the point's thing and taps its button.
    void Use(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        if (!point || !point->IsLoaded()) Fail("{} is not there", pointId);
        const Handle<LookPoint> look = point->Instance()->GetObject().GetComponentInChildren<LookPoint>();
        if (!look) Fail("{} has nothing to look at", pointId);
        LookAt(look->GetTransform().Position());
        if (!StepUntil([pointId] { return static_cast<bool>(UseButtonOf(pointId)); }, 3)) {
            Screenshot("hospital-stuck");
            Fail("no button on {} from {},{}", pointId, Me().x, Me().z);
        }
        touch.Tap(TouchTarget(UseButtonOf(pointId)));
    }

    /// Uses a door, and waits until it has swung open. A locked one opens the bag, where its key is used.
    void OpenDoor(int pointId, bool withKey = false) {
        Use(pointId);
        if (withKey) {
            Await("the bag", [] { return IsShown("BagUI/Use"); }, 5);
            Screenshot("hospital-key");
            touch.Tap("BagUI/Use");
        }
        Await("the door " + std::to_string(pointId), [pointId] { return StatusOf(pointId) == PointStatus::On; }, 5);
        Step(30);
    }

    /// Picks up the prop, waits for the server to have it, and closes the window that a first find opens.
    void PickUp(int pointId) {
        Use(pointId);
        Await(
            "the pick-up of " + std::to_string(pointId),
            [pointId] { return StatusOf(pointId) == PointStatus::Destroy; }, 5);
        Step(30);
        if (UICore::Ins().IsUIOpened("ItemDetailUI")) {
            Screenshot("hospital-found");
            touch.Tap("ItemDetailUI/Back");
        }
        Await("the display", [] { return !UICore::Ins().IsUIOpened("ItemDetailUI") && !UILocker::IsUILocked(); }, 5);
    }

    static Handle<EnemyBase> EnemyAt(int pointId) {
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(pointId);
        return point && point->IsLoaded() ? point->Instance<EnemyBase>() : nullptr;
    }

    /// Aims at the enemy's chest and fires, shot after shot, until it is down.
    void Kill(int pointId) {
        const Handle<EnemyBase> enemy = EnemyAt(pointId);
        if (!enemy) Fail("enemy {} is not there", pointId);
        for (int shots = 0; !enemy->IsDead(); ++shots) {
            if (shots > 60) Fail("enemy {} outlived 60 shots", pointId);
            if (PlayerCore::Ins().IsPlayerDead()) Fail("killed by enemy {}", pointId);
            LookAt(enemy->GetTransform().Position() + Vector3(0, 1.3f, 0), 3);
            const int trigger = touch.Press(TouchTarget(Hud().controls->attackBtn));
            Step(14);
            touch.Release(trigger);
            Step(10);
        }
        Step(60);
    }

    /// Whether the way there is open and short: a shut door or a wall keeps the fight away.
    static bool CanReach(Vector3 place) {
        const NavPath path = Navigation::FindPath(Me(), place);
        if (path.status != PathStatus::Complete) return false;
        float length = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length < 14;
    }

    /// Every enemy that is fighting the player and can get at them.
    void KillFighters() {
        for (int round = 0; round < 8 && LevelCore::Ins().GetAllEnterFightEnemyCount() > 0; ++round) {
            for (const int id : {kLobbyPatient, kWestWalker, 11013103, 11013104, 11013105, 11013106, 11013110,
                                 kTheatreNurse, 11013112, 11013113, 11013114, 11013115, 11013116}) {
                const Handle<EnemyBase> enemy = EnemyAt(id);
                if (enemy && !enemy->IsDead() && enemy->EnemyStateEnum() != EnemyState::Idle &&
                    CanReach(enemy->GetTransform().Position())) {
                    Kill(id);
                }
            }
        }
    }

    /// Walks on, dealing with whatever comes for the player on the way.
    void FightTo(Vector3 goal, float within = 0.5f) {
        KillFighters();
        WalkTo(goal, within);
        KillFighters();
    }

    static PointStatus StatusOf(int pointId) {
        const LevelCore& level = LevelCore::Ins();
        const Handle<LevelPoint> point =
            LevelOfPoint(pointId) == 1101 ? level.GetEnemy(pointId) : level.GetPoint(pointId);
        if (!point) Fail("there is no point {}", pointId);
        return point->CurStatus();
    }
    static Vector3 PlaceOf(int pointId) { return LevelCore::Ins().GetPoint(pointId)->GetTransform().Position(); }

    float yawGain = 4, pitchGain = -4;
};

TEST_F(HospitalJourneyTest, TheFirstFloorPlaysFromTheVestibuleToThePowerRoom) {
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene2"));
    ASSERT_TRUE(LevelArea::CurArea());
    EXPECT_EQ(LevelArea::CurArea()->AreaId(), 2);
    EXPECT_FALSE(Hud().IsOnlyWalk());
    Screenshot("hospital-1-vestibule");

    // Through the swing doors into the lobby, and the pistol on the reception desk.
    WalkTo(PlaceOf(kLobbyDoor) + Vector3(0, 0, -1.2f));
    Use(kLobbyDoor);
    Await("the lobby's doors", [] { return StatusOf(kLobbyDoor) == PointStatus::On; }, 5);
    WalkTo(PlaceOf(kPistol) + Vector3(-1.1f, 0, -0.4f));
    Screenshot("hospital-2-lobby");

    // Taking the pistol starts the shooting lesson: the weapon comes, then the lesson asks to aim, then to fire.
    Use(kPistol);
    Await("the pistol", [] { return WeaponCore::Ins().GetWeaponData(kGun)->Level() > 0; });
    // Each step lifts its button above the lesson's mask.
    Await("the lesson's aim", [] { return IsShown("TeachMaskUI/Aim") && Touches::CanReach("TeachMaskUI/Aim"); }, 20);
    Screenshot("hospital-3-lesson");
    touch.Tap("TeachMaskUI/Aim");
    Await(
        "the lesson's trigger", [] { return IsShown("TeachMaskUI/Fire") && Touches::CanReach("TeachMaskUI/Fire"); }, 5);
    touch.Tap("TeachMaskUI/Fire");
    Await("the end of the lesson", [] { return !IsShown("TeachMaskUI") && !TimeTools::IsPause(); }, 10);
    EXPECT_EQ(StatusOf(kPistol), PointStatus::Destroy);
    Screenshot("hospital-3-armed");

    // The first fight, among the waiting room's pillars.
    Kill(kLobbyPatient);
    EXPECT_EQ(StatusOf(kLobbyPatient), PointStatus::Destroy);
    Screenshot("hospital-4-first-kill");

    // The lantern by the corridor's arch, and the records room behind reception, with its cabinet.
    FightTo({18.5f, 0, 10.6f});
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    FightTo(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kRecordsDoor);
    FightTo({31.6f, 0, 8.3f});
    const int rounds = BagCore::Ins().GetItemNum(kPistolRounds);
    PickUp(kRecordsRounds);
    EXPECT_GT(BagCore::Ins().GetItemNum(kPistolRounds), rounds);
    FightTo({29.8f, 0, 10.6f});
    Use(kRecordsCabinet);
    Await("the cabinet", [] { return StatusOf(kRecordsCabinet) == PointStatus::On; }, 5);
    Step(20);
    PickUp(kCabinetPills);
    Screenshot("hospital-5-records");

    // The ward corridor's walker: the player lets it win, and comes to again at the lantern.
    FightTo(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0));
    WalkTo({9.75f, 0, 16.5f});
    Await("the walker's attack", [] { return PlayerCore::Ins().IsPlayerDead(); }, 120);
    Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
    Screenshot("hospital-6-dead");
    touch.Tap("DeadUI/Continue");
    Await("the revive", [] { return !LoadingUI::IsOpen() && !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 30);
    Settle();
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    EXPECT_EQ(StatusOf(kLobbyPatient), PointStatus::Destroy) << "the dead stay dead";
    Screenshot("hospital-7-revived");

    // This time the walker goes down; then up the ward corridor to the theatre, for the office's key.
    FightTo({9.75f, 0, 16.5f});
    if (const Handle<EnemyBase> walker = EnemyAt(kWestWalker); walker && !walker->IsDead()) Kill(kWestWalker);
    FightTo({9.75f, 0, 33.25f});
    FightTo(PlaceOf(kScrubDoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kScrubDoor);
    FightTo(PlaceOf(kTheatreDoor) + Vector3(1.4f, 0, 0));
    OpenDoor(kTheatreDoor);
    FightTo({2.6f, 0, 34.6f});
    if (const Handle<EnemyBase> nurse = EnemyAt(kTheatreNurse); nurse && !nurse->IsDead()) Kill(kTheatreNurse);
    Screenshot("hospital-8-theatre");
    FightTo({1.4f, 0, 36.2f});
    PickUp(kOfficeKey);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kOfficeKeyItem), 1);

    // The next objective is the office's door, across the floor: the hint marks it.
    touch.Tap(TouchTarget(Hud().objective->helpBtn));
    Await("the hint's offer", [] { return IsShown("CommonADPopup/Confirm"); }, 5);
    touch.Tap("CommonADPopup/Confirm");
    Await("the hint", [] { return Hud().objective->targetTip->IsShown() && !TimeTools::IsPause(); }, 30);
    Screenshot("hospital-8-hint");

    // Round by the north and east corridors to the director's office, which the key opens.
    FightTo({9.75f, 0, 33.25f});
    FightTo({30.25f, 0, 31});
    FightTo({30.25f, 0, 14});
    FightTo(PlaceOf(kOfficeDoor) + Vector3(0, 0, -1.3f));
    OpenDoor(kOfficeDoor, true);
    FightTo({24.2f, 0, 18.9f});
    PickUp(kIsolationKey);
    Screenshot("hospital-9-office");

    // The staff room's lantern, where the player will come to after the next login.
    FightTo({30.25f, 0, 27.2f});
    FightTo(PlaceOf(kStaffDoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kStaffDoor);
    FightTo({26.5f, 0, 27.2f});
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kStaffSave);
    Screenshot("hospital-10-staff");

    // What the level save holds comes back after quitting and logging in again.
    Settle();
    const std::vector<int> kept{kLobbyDoor,  kPistol,       kRecordsRounds, kCabinetPills,  kOfficeKey,
                                kOfficeDoor, kIsolationKey, kLobbyPatient,  kIsolationDoor, kPowerSwitch};
    std::map<int, int> saved;
    for (const int id : kept) saved[id] = LevelCore::Ins().GetPointStatus(id);
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kStaffSave);
    EXPECT_LT(Flat(Me(), PlaceOf(kStaffSave)), 1.0f);
    for (const int id : kept) EXPECT_EQ(LevelCore::Ins().GetPointStatus(id), saved[id]) << id;
    EXPECT_EQ(BagCore::Ins().GetItemNum(kIsolationKeyItem), 1);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(kGun)->Level(), 0);
    Screenshot("hospital-11-again");

    // The staff room's door was opened after the last save, so it is shut again.
    EXPECT_EQ(StatusOf(kStaffDoor), PointStatus::Off);
    FightTo(PlaceOf(kStaffDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kStaffDoor);

    // On to the isolation wing, its guard, and the power room at its end.
    FightTo({30.25f, 0, 27.2f});
    FightTo({30.25f, 0, 33.25f});
    FightTo(PlaceOf(kIsolationDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kIsolationDoor, true);
    FightTo({35, 0, 33.25f});
    Screenshot("hospital-12-isolation");
    FightTo(PlaceOf(kPowerDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kPowerDoor);
    FightTo({54.5f, 0, 33.25f});
    FightTo(PlaceOf(kPowerSwitch) + Vector3(-1.4f, 0, 0));
    Use(kPowerSwitch);
    Await("the power", [] { return StatusOf(kPowerSwitch) == PointStatus::On; }, 5);
    // Its lamp has turned from red to green, and the lift's panel far away is lit.
    LookAt(PlaceOf(kPowerSwitch) + Vector3(0, 1.9f, 0));
    Step(30);
    EXPECT_TRUE(LevelContainer::SpecialObject(1).IsActiveSelf());
    EXPECT_FALSE(LevelContainer::SpecialObject(0).IsActiveSelf());
    Screenshot("hospital-13-power");
}

}  // namespace
}  // namespace nf
