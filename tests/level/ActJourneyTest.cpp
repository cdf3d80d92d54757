// The first act as a new player plays it, the story's first chapter with its prologue, by touches alone against the
// development server: a visitor's first login, both openings and a lesson in each room of the street, the door into
// the hospital, the pistol, a key, fights, loot, a death and the revive, the west wards and the pharmacy's pills, the
// floor's first armour and its second gun with their lessons, the floor's power room, and a keepsake's way to the
// bedroom and the doll's way back,
// with the music and the air of each part, and an objective that leads on once the power is back, and to the lift
// once the player has been home.
// Half way and at the end the game is quit after a save and the player logs in again to the state the server kept.
// A screenshot of each stage goes to build/screens/.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Joystick.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUIObjective.h"
#include "level/JourneyTest.h"
#include "level/LevelTip.h"
#include "level/TheLevel.h"
#include "level/gears/HomeGears.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/LoginCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

// The street.
constexpr int kBayRevivePoint = 10011004, kPassageRevivePoint = 10011005, kJunctionRevivePoint = 10011006;
constexpr int kHospitalDoor = 10011020, kStreetDoorUsed = 10011021;
constexpr int kStoker = 11013075, kWasher = 11013076;
// The hospital's first floor, beyond what the journeys share.
constexpr int kStaffSave = 10011102;
constexpr int kOfficeDoor = 10011115, kStaffDoor = 10011119;
constexpr int kScrubDoor = 10011121, kTheatreDoor = 10011122, kIsolationDoor = 10011124, kPowerDoor = 10011127;
constexpr int kRecordsCabinet = 10011131, kStaffPhoto = 10011134, kWentHome = 10011135, kPowerSwitch = 10011140;
constexpr int kOfficeSafe = 10011133, kOfficeSafeRounds = 10011154, kWashroomDoor = 10011120,
              kWashroomRounds = 10011161;
constexpr int kDeskRounds = 10011168, kCabinetPills = 10011152, kIsolationKey = 10011159, kOfficeKey = 10011163;
constexpr int kOfficeKeyItem = 50403, kIsolationKeyItem = 50406;
constexpr int kFirstFloorLift = 10011170;
constexpr std::array kLifts{kFirstFloorLift, 10011171, 10011172};
// The pharmacy's chest, and its pills.
constexpr int kPharmacyChest = 10011132, kPharmacyPills = 10011153;
// The bedroom.
constexpr int kBedroomRevivePoint = 10000001, kDoll = 10000303;

/// Done by the half-way quit: the street's, the vestibule's page on the shop, and the pistol's with its page on harm.
constexpr std::array kLessons{TeachName::MoveRotateTeach,  TeachName::RuningTeach,     TeachName::CrouchTeach,
                              TeachName::MeleeAttackTeach, TeachName::AssMonsterTeach, TeachName::TipTeach,
                              TeachName::PopupRunTeach,    TeachName::ShotTeach,       TeachName::HurtTypeTeach};

class ActJourneyTest : public JourneyTest {
protected:
    /// What fights, finds and pills change in the player's pockets: the pistol's rounds, in the bag and in the
    /// magazine, the pills, and the scrap that kills leave.
    static std::map<int, int64_t> Carried() {
        std::map<int, int64_t> carried;
        for (const int id : {kPistolRounds, ItemId::Pill, ItemId::Silver, ItemId::ArmorMaterial}) {
            carried[id] = BagCore::Ins().GetItemNum(id);
        }
        const auto gun = WeaponCore::Ins().GetWeaponData(kGun);
        if (gun && gun->Level() > 0) carried[kPistolRounds] += gun->magazine;
        return carried;
    }

    /// The player's level, and the experience within it, that the kills have brought.
    static std::pair<int, int> Standing() {
        const PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
        return {attributes.playerLevel, attributes.curExp};
    }

    /// The music and the air that are heard, by the names of their sounds: "Unease WardTone".
    static std::string Heard() {
        const auto sound = [](const char* source) -> std::string {
            const Handle<AudioSource> playing = Scenes::FindObject(source)->GetComponent<AudioSource>();
            if (!playing->IsPlaying() || !playing->Clip()) return "-";
            // A sound's clips are named after it, and numbered: "Audio/Clips/WardTone_0".
            const std::string& path = playing->Clip()->Path();
            const size_t from = path.rfind('/') + 1;
            return path.substr(from, path.rfind('_') - from);
        };
        return sound("BGMSource") + " " + sound("EnvSource");
    }

    /// Each opening played to its end: the server heard that the first began, that it was seen as the second began,
    /// and then that both were seen.
    void ExpectBothOpeningsSeen() {
        std::string tracked;
        for (const std::string& report : server.Reports("tracking")) tracked += report + "\n";
        for (const char* moment : {R"("Points":[5])", R"("Points":[6,7])", R"("Points":[8])"}) {
            EXPECT_NE(tracked.find(moment), std::string::npos) << moment << " in\n" << tracked;
        }
    }

    /// Turns from the thing just used to look across the room, and gives the gun time to come up again from the
    /// reload that follows a find.
    void LookAcross(Vector3 point) {
        LookAt(point);
        (void)StepUntil(
            [] {
                const PlayerWeaponBase* gun = PlayerCore::Ins().Player()->CurWeapon().Get();
                return !gun || gun->IsLoaded();
            },
            5);
        Step(30);
    }

    void PlayTheStreet();
    void PlayTheHospital();
    void GoHomeAndBack();
    void TheWestWards();
};

void ActJourneyTest::PlayTheStreet() {
    // A visitor's first login, and the way into the game, by the start screen's own buttons.
    Boot();
    Tap("StartUI/Visitor");
    if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Play");
    Await("both openings and the first lesson", [] { return Teaching(TeachName::MoveRotateTeach); }, 60);
    Settle();
    ExpectBothOpeningsSeen();
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene1"));
    Screenshot("act-01-forecourt");
    Screenshot("story-1-start");

    // Looking, then walking.
    const float look = 60 / Controls().rotateArea->Sensitive();
    touch.Drag(Controls().rotateArea, {look, 0});
    Await("the walking step", [] { return TimeTools::IsPause(); }, 5);
    const int stick = touch.Press(Controls().JoystickRepositionable);
    touch.MoveBy(stick, {0, 70});
    Advance(1.3f);
    touch.Release(stick);
    ExpectLearnt(TeachName::MoveRotateTeach);

    // Out of the forecourt by the sign, and into the alley, where sprinting is taught.
    Walk({{12, 0, -92}, {15.2f, 0, -89}});
    WalkInto(TeachName::RuningTeach, {19.5f, 0, -89});
    const int sprint = touch.Press(Controls().JoystickRepositionable);
    touch.MoveTo(sprint, Controls().runArea->ScreenRect().Center());
    Step(3);
    touch.Release(sprint);
    ExpectLearnt(TeachName::RuningTeach);
    EXPECT_EQ(Heard(), "Unease StreetWind");
    Screenshot("act-02-alley");

    // Down the alley to the bay, past its lantern, to the jammed shutter.
    Walk({{30, 0, -89}, {43, 0, -89}, {46.6f, 0, -89}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBayRevivePoint);
    WalkInto(TeachName::CrouchTeach, {49.5f, 0, -87.2f});
    Tap("CrouchTeach/Ok");
    Tap(Controls().crouchBtn);
    ExpectLearnt(TeachName::CrouchTeach);
    EXPECT_TRUE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());
    Screenshot("act-03-bay");

    // Under the shutter into the boiler room: the pipe, and the dead man who heard it.
    WalkInto(TeachName::MeleeAttackTeach, {49.5f, 0, -83.2f});
    Settle();
    Advance(1.2f);
    Screenshot("act-04-pipe");
    Advance(2);
    Await("the melee prompt",
          [] { return Controls().meleeBtn->GetObject().Parent().Get() == &TeachMaskUI::Instance()->GetObject(); });
    Advance(0.3f);
    Screenshot("act-04-melee-prompt");
    // The lesson has turned the view onto the stoker's face, whom the blow is for.
    const Vector2 stoker(Eye().WorldToScreenPoint(Enemy(kStoker).EnemyEye()->Position()));
    EXPECT_LT(glm::distance(stoker, Screen::Size() * 0.5f), Screen::Size().y * 0.1f)
        << "the stoker is at " << stoker.x << "," << stoker.y;
    Press(Controls().meleeBtn);
    ExpectLearnt(TeachName::MeleeAttackTeach);
    for (int blow = 0; blow < 40 && !IsDead(kStoker); ++blow) {
        TakeThePillLessonIfItCame();
        Face(Enemy(kStoker).GetTransform().Position());
        Press(Controls().meleeBtn);
        Advance(0.5f);
    }
    ASSERT_TRUE(IsDead(kStoker)) << "the pipe did not put him down";
    TakeThePillLessonIfItCame();
    EXPECT_GT(PlayerCore::Ins().PlayerAttr().Hp, 0);
    Screenshot("act-04-melee");

    // Standing again, through the boarded door to the passage, and to the laundry's door.
    Tap(Controls().crouchBtn);
    EXPECT_FALSE(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching());
    Walk({{47, 0, -78.4f}, {47, 0, -74}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kPassageRevivePoint);
    Walk({{47, 0, -68.4f}, {45.6f, 0, -67.7f}});
    WalkInto(TeachName::AssMonsterTeach, {43.8f, 0, -67.7f});
    Advance(2.5f);
    Screenshot("act-05-creep");

    // The cutscene leaves the player behind the one in the corner, and the lesson waits for its button.
    Await("the assassination prompt", [] { return IsShown("AssMonsterTeach/Ok"); }, 30);
    Screenshot("act-05-sneak");
    Tap("AssMonsterTeach/Ok");
    const Handle<GameUIAssBtn> strike = Hud().prompts->GetFirstShowAssBtn();
    ASSERT_TRUE(strike);
    EXPECT_EQ(&strike->Target().Get()->GetObject(), &Enemy(kWasher).GetObject());
    Tap(strike->assBtn);
    // The strike plays the kill as a cutscene, which holds the game until it ends.
    Await("the end of the one in the corner", [] { return IsDead(kWasher); }, 20);
    Await("the cutscene's end", [] { return !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 20);
    ExpectLearnt(TeachName::AssMonsterTeach);
    // The strike leaves the player facing the corner where the washer stood; the picture looks back into the room,
    // the way on, once the display has come back and the dead one's bar has gone.
    LookAt({42, EyePos().y, -71});
    Step(100);
    EXPECT_EQ(Heard(), "Unease BoilerHum");
    Screenshot("act-05-laundry");

    // To the junction, where the hint marks the one door of three that leads on.
    Walk({{42, 0, -71}, {38, 0, -68.6f}, {34.4f, 0, -67.7f}, {31.4f, 0, -67.7f}});
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kJunctionRevivePoint);
    WalkInto(TeachName::TipTeach, {29.6f, 0, -67.7f});
    Tap(Hud().objective->helpBtn);
    Tap("CommonADPopup/Confirm");
    ExpectLearnt(TeachName::TipTeach);
    ASSERT_TRUE(Hud().objective->targetTip->IsShown());
    Screenshot("act-06-hint");

    // Up the flight, and through the door into the hospital.
    Walk({{29.6f, 0, -65.3f}, {24.6f, 1.2f, -65.3f}, {21, 1.2f, -65.3f}, {18.6f, 1.2f, -65.3f}});
    EXPECT_NEAR(Me().y, 1.2f, 0.05f);
    Face(PlaceOf(kHospitalDoor) + Vector3(0, 1.2f, 0));
    const auto shownDoor = [] {
        for (const Handle<GameUIInteractBtn>& button : Hud().prompts->InteractBtnsCache()) {
            if (button && button->GetObject().IsActiveInHierarchy() && button->selfBtn &&
                button->selfBtn->GetObject().IsActiveInHierarchy()) {
                return button->selfBtn;
            }
        }
        return Handle<UIBtnBase>();
    };
    Await("the door's button", [&] { return static_cast<bool>(shownDoor()); }, 5);
    Screenshot("act-07-door");
    Tap(shownDoor());
    Await("the hospital", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); }, 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kArrival);
    EXPECT_LT(Flat(Me(), PlaceOf(kArrival)), 0.05f);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(UILocker::IsUILocked());
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    EXPECT_TRUE(!objective || objective->mainTarget != kHospitalDoor) << "the street's objective is met";
    EXPECT_FALSE(Hud().IsOnlyWalk());
    // The player arrives facing the lobby's doors from a step away; the picture looks along the vestibule instead,
    // at the noticeboard and the wheelchair. The walk on turns back by itself.
    LookAt({23, 1.1f, -3.4f});
    Step(30);
    Screenshot("act-08-vestibule");
}

void ActJourneyTest::PlayTheHospital() {
    // Through the swing doors into the lobby, and the pistol on the reception desk with its lesson.
    GoToTheReceptionDesk(true);
    // Crossing the vestibule has brought the page on the shop, which the walk read through, and the shop's button.
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::PopupRunTeach));
    EXPECT_TRUE(Hud().menu->shopBtn->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(Heard(), "Unease LobbyTone");
    TakeThePistol(true);
    Screenshot("act-10-armed");

    // The first fight, among the waiting room's pillars.
    Kill(kLobbyPatient);
    EXPECT_EQ(StatusOf(kLobbyPatient), PointStatus::Destroy);
    Screenshot("act-11-first-kill");
    // The rounds beside where the pistol lay.
    PickUp(kDeskRounds);

    // The lantern by the corridor's arch, and the records room behind reception, with its rounds.
    FightTo({18.5f, 0, 10.6f});
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    FightTo(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kRecordsDoor);
    FightTo({31.6f, 0, 8.3f});
    const int rounds = BagCore::Ins().GetItemNum(kPistolRounds);
    PickUp(kRecordsRounds);
    EXPECT_GT(BagCore::Ins().GetItemNum(kPistolRounds), rounds);

    // Half way: the pick-up has saved what changed since the street, the door gone through with it. After quitting,
    // the visitor wakes at the lobby's lantern, with the lessons, the pistol, its rounds and the floor as they were.
    Settle();
    const std::initializer_list<int> early{kStreetDoorUsed, kLobbyDoor,   kPistol,
                                           kLobbyPatient,   kRecordsDoor, kRecordsRounds};
    const std::map<int, int> before = Statuses(early);
    const std::map<int, int64_t> carriedBefore = Carried();
    const std::pair<int, int> standingBefore = Standing();
    ComeBack("Scene2");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLobbySave);
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    EXPECT_EQ(Statuses(early), before);
    EXPECT_EQ(Carried(), carriedBefore);
    EXPECT_EQ(Standing(), standingBefore) << "the level and the experience";
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(kGun)->Level(), 0);
    for (const TeachName lesson : kLessons) EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << int(lesson);
    EXPECT_FALSE(AnyLesson());
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    EXPECT_TRUE(!objective || objective->mainTarget != kHospitalDoor) << "the street's objective stays met";
    Screenshot("act-12-again");

    // The records room's cabinet. A door that comes back open still blocks the floor's map of ways, which is drawn
    // for enemies, so the player walks through it by eye.
    FightTo(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0));
    WalkStraight(PlaceOf(kRecordsDoor) + Vector3(1.3f, 0, 0), 0.4f);
    FightTo({29.8f, 0, 10.6f});
    // The cabinet and its pills on a rough line: the drawer opens once, and the pills are had once.
    OnARoughLine(1, [&] {
        Use(kRecordsCabinet);
        Await("the cabinet", [] { return StatusOf(kRecordsCabinet) == PointStatus::On; }, 5 + serverSlack);
        Step(20);
        PickUp(kCabinetPills);
    });
    EXPECT_EQ(Heard(), "Unease WardTone");
    // Past the open drawer, into the room: its shelves, its table and its lamp.
    LookAcross({33, 1.2f, 7});
    Screenshot("act-13-records");

    // The ward corridor's walker: the player lets it win, and comes to again at the lantern.
    WalkStraight(PlaceOf(kRecordsDoor) + Vector3(-1.3f, 0, 0), 0.4f);
    WalkTo({9.75f, 0, 16.5f});
    // Its first blow brings up the pill lesson, unless the stoker landed one before he went down.
    Await(
        "the walker's first blow",
        [] { return PlayerCore::Ins().IsPlayerDead() || Teaching(TeachName::TakePillTeach); }, 120);
    TakeThePillLessonIfItCame();
    Await("the walker's attack", [] { return PlayerCore::Ins().IsPlayerDead(); }, 120);
    Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
    Screenshot("act-14-dead");
    touch.Tap("DeadUI/Continue");
    Await("the revive", [] { return !LoadingUI::IsOpen() && !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 30);
    Settle();
    EXPECT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
    EXPECT_EQ(StatusOf(kLobbyPatient), PointStatus::Destroy) << "the dead stay dead";
    // The picture waits for the display to have faded in and the weapon to be in hand again.
    Advance(1.5f);
    Screenshot("act-15-revived");

    // This time the walker goes down; then up the ward corridor to the theatre, for the office's key.
    FightTo({9.75f, 0, 16.5f});
    if (!IsDead(kWestWalker)) Kill(kWestWalker);
    TheWestWards();
    FightTo({9.75f, 0, 33.25f});
    FightTo(PlaceOf(kScrubDoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kScrubDoor);
    FightTo(PlaceOf(kTheatreDoor) + Vector3(1.4f, 0, 0));
    OpenDoor(kTheatreDoor);
    FightTo({2.6f, 0, 34.6f});
    if (!IsDead(kTheatreNurse)) Kill(kTheatreNurse);
    EXPECT_EQ(Heard(), "Unease TheatreTone");
    Screenshot("act-16-theatre");
    FightTo({1.4f, 0, 36.2f});
    PickUp(kOfficeKey);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kOfficeKeyItem), 1);
    // The floor's first armour, in the theatre's corner, with its lesson.
    PutOnTheSmock("act-16");

    // The next objective is the office's door, across the floor: the hint marks it.
    touch.Tap(TouchTarget(Hud().objective->helpBtn));
    Await("the hint's offer", [] { return IsShown("CommonADPopup/Confirm"); }, 5);
    touch.Tap("CommonADPopup/Confirm");
    Await("the hint", [] { return Hud().objective->targetTip->IsShown() && !TimeTools::IsPause(); }, 30);
    Screenshot("act-17-hint");

    // Round by the north and east corridors to the director's office, which the key opens.
    FightTo({9.75f, 0, 33.25f});
    FightTo({30.25f, 0, 31});
    FightTo({30.25f, 0, 14});
    FightTo(PlaceOf(kOfficeDoor) + Vector3(0, 0, -1.3f));
    OpenDoor(kOfficeDoor, true);
    FightTo({24.2f, 0, 18.9f});
    PickUp(kIsolationKey);
    // The second gun, by the sofa, with the wheel's lesson.
    TakeTheSecondGun("act-18");
    // The safe behind the desk holds the rounds that the guard of the isolation wing will take.
    FightTo({26.7f, 0, 21.8f});
    Use(kOfficeSafe);
    Await("the safe", [] { return StatusOf(kOfficeSafe) == PointStatus::On; }, 5);
    Step(20);
    const int spare = BagCore::Ins().GetItemNum(kPistolRounds);
    PickUp(kOfficeSafeRounds);
    EXPECT_GT(BagCore::Ins().GetItemNum(kPistolRounds), spare);
    // From the safe, back across the office: the desk, its lamp and the sofa.
    LookAcross({21, 1.2f, 21});
    Screenshot("act-18-office");

    // The staff room's lantern.
    FightTo({30.25f, 0, 27.2f});
    FightTo(PlaceOf(kStaffDoor) + Vector3(1.3f, 0, 0));
    OpenDoor(kStaffDoor);
    FightTo({26.5f, 0, 27.2f});
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kStaffSave);
    Screenshot("act-19-staff");

    // On to the isolation wing, its guard, and the power room at its end.
    FightTo({30.25f, 0, 27.2f});
    FightTo({30.25f, 0, 33.25f});
    FightTo(PlaceOf(kIsolationDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kIsolationDoor, true);
    FightTo({35, 0, 33.25f});
    EXPECT_EQ(Heard(), "Unease IsolationTone");
    Screenshot("act-20-isolation");
    FightTo(PlaceOf(kPowerDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kPowerDoor);
    FightTo({54.5f, 0, 33.25f});
    FightTo(PlaceOf(kPowerSwitch) + Vector3(-1.4f, 0, 0));
    Use(kPowerSwitch);
    Await("the power", [] { return StatusOf(kPowerSwitch) == PointStatus::On; }, 5);
    // Its lamp has turned from red to green, and the lift's panel far away is lit. Seen from a step back, with the
    // fuse boxes beside it and the whole of the warning above it, turned a little aside so that the warning is clear
    // of the objective and the menu's buttons.
    WalkStraight(PlaceOf(kPowerSwitch) + Vector3(-3.2f, 0, 0), 0.3f);
    LookAt(PlaceOf(kPowerSwitch) + Vector3(0, 2.0f, 0.5f));
    Step(30);
    EXPECT_TRUE(LevelContainer::SpecialObject(1).IsActiveSelf());
    EXPECT_FALSE(LevelContainer::SpecialObject(0).IsActiveSelf());
    // The switch has taken the story to its second step, and woken the lift of every floor.
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 2);
    for (const int lift : kLifts) EXPECT_EQ(StatusOf(lift), PointStatus::Show) << lift;
    // With the power on, the objective is the way home.
    const LevelTipUnit* home = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->mainTarget, kStaffPhoto);
    ASSERT_TRUE(IsShown("GameUI/Help/TargetText"));
    EXPECT_EQ(TextOf("GameUI/Help/TargetText"), "Go home by the photograph in the staff room");
    Screenshot("act-21-power");
}

void ActJourneyTest::TheWestWards() {
    // The wards off the corridor's west side, and the pills in the pharmacy's chest.
    ThroughTheWestWards();
    WalkInSightOf(LookPlaceOf(kPharmacyChest));
    Use(kPharmacyChest);
    Await("the chest", [] { return StatusOf(kPharmacyChest) == PointStatus::On; }, 5 + serverSlack);
    Step(20);
    PickUp(kPharmacyPills);
    Screenshot("act-15-pharmacy");
    FightTo(PlaceOf(kPharmacyDoorPoint) + Vector3(-1.3f, 0, 0));
}

void ActJourneyTest::GoHomeAndBack() {
    // Back to the staff room, where a photograph from home stands in the corner by the cabinets.
    FightTo({54.5f, 0, 33.25f});
    FightTo({30.25f, 0, 33.25f});
    // On the way, the washroom off the east corridor, and the rounds on its shelf: the pick-up saves the level with
    // the power that the switch gave.
    FightTo(PlaceOf(kWashroomDoor) + Vector3(-1.3f, 0, 0));
    OpenDoor(kWashroomDoor);
    FightTo({34.6f, 0, 20.2f});
    KillFighters(kFloorEnemies);
    PickUp(kWashroomRounds);
    Screenshot("act-22-washroom");
    WalkStraight(PlaceOf(kWashroomDoor) + Vector3(-1.3f, 0, 0), 0.4f);
    FightTo(PlaceOf(kStaffDoor) + Vector3(1.3f, 0, 0));
    if (StatusOf(kStaffDoor) != PointStatus::On) OpenDoor(kStaffDoor);
    WalkStraight(PlaceOf(kStaffDoor) + Vector3(-1.3f, 0, 0), 0.4f);
    FightTo(PlaceOf(kStaffPhoto) + Vector3(-0.85f, 0, 0.85f), 0.3f);
    LookAt(LookPlaceOf(kStaffPhoto));
    Screenshot("act-23-keepsake");
    Use(kStaffPhoto);
    Await(
        "the bedroom", [] { return LevelCore::Ins().IsInBedroom() && !UILocker::IsUILocked() && !LoadingUI::IsOpen(); },
        60);
    Settle();
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene12"));
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kStaffSave);
    EXPECT_EQ(Heard(), "Refuge BedroomTone");
    Screenshot("act-24-bedroom");

    // The doll on the bed cries, and the player is back at the staff room's lantern.
    WalkTo(PlaceOf(kDoll) + Vector3(1.2f, 0, 0), 0.4f);
    Use(kDoll);
    const Handle<PlayerWoShiModel_Gear> doll = LevelCore::Ins().GetPoint(kDoll)->Instance<PlayerWoShiModel_Gear>();
    ASSERT_TRUE(doll);
    Screenshot("act-25-doll");
    Await(
        "the staff room again",
        [] {
            return SceneCore::Ins().IsCurScene("Scene2") && !LevelCore::Ins().IsInBedroom() &&
                   !UILocker::IsUILocked() && !LoadingUI::IsOpen();
        },
        PlayerWoShiModel_Gear::kCrySeconds + 30);
    Settle();
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kStaffSave);
    EXPECT_LT(Flat(Me(), PlaceOf(kStaffSave)), 1.0f);
    EXPECT_FALSE(Hud().IsOnlyWalk());
    EXPECT_FALSE(UITools::Mask()->GetObject().IsActiveInHierarchy()) << "the black has faded away";
    EXPECT_EQ(Heard(), "Unease WardTone");
    // Home and back, the objective no longer sends the player home again, but up in the lift that the power woke.
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->mainTarget, kFirstFloorLift);
    EXPECT_EQ(TextOf("GameUI/Help/TargetText"), "Take the lift up to the second floor");
    Screenshot("act-26-back");
}

TEST_F(ActJourneyTest, AVisitorWhoQuitsDuringTheFirstLessonIsTaughtItAgainOnTheNextLogin) {
    Boot();
    Tap("StartUI/Visitor");
    if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Play");
    Await("both openings and the first lesson", [] { return Teaching(TeachName::MoveRotateTeach); }, 60);
    Settle();
    ExpectBothOpeningsSeen();
    touch.Drag(Controls().rotateArea, {60 / Controls().rotateArea->Sensitive(), 0});
    Await("the walking step", [] { return TimeTools::IsPause(); }, 5);

    Relaunch();
    Settle();
    if (IsShown("StartUI/Visitor")) Tap("StartUI/Visitor");
    if (IsShown("CommonTextPopup/Confirm")) Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Play");
    Await("the first lesson again", [] { return Teaching(TeachName::MoveRotateTeach); }, 30);
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene1"));
    touch.Drag(Controls().rotateArea, {60 / Controls().rotateArea->Sensitive(), 0});
    Await("the walking step", [] { return TimeTools::IsPause(); }, 5);
    const int stick = touch.Press(Controls().JoystickRepositionable);
    touch.MoveBy(stick, {0, 70});
    Advance(1.3f);
    touch.Release(stick);
    ExpectLearnt(TeachName::MoveRotateTeach);
}

// The story's first chapter, with the prologue: the chain's next journey plays on from what this one keeps.
TEST_F(ActJourneyTest, ANewVisitorPlaysTheActByTouchesAloneAndFindsItAsTheyLeftItAfterQuitting) {
    StartTheStory();
    PlayTheStreet();
    // The street as it leaves the player at the hospital's door, where the hand-over's journey starts.
    KeepOnTheWay("0");
    PlayTheHospital();
    GoHomeAndBack();

    // The end: the washroom's pick-up saved the level, and the way home saved that it was taken as it moved the
    // revive point, so all of it comes back after quitting and logging in again.
    const std::initializer_list<int> kept{kStreetDoorUsed, kLobbyDoor,  kPistol,       kRecordsRounds,    kCabinetPills,
                                          kOfficeKey,      kOfficeDoor, kIsolationKey, kLobbyPatient,     kWestWalker,
                                          kTheatreNurse,   kStaffPhoto, kOfficeSafe,   kOfficeSafeRounds, kStaffDoor,
                                          kIsolationDoor,  kPowerDoor,  kPowerSwitch,  kWentHome,         kLifts[0],
                                          kLifts[1],       kLifts[2]};
    const std::map<int, int> saved = Statuses(kept);
    const int officeKeys = BagCore::Ins().GetItemNum(kOfficeKeyItem);
    const int isolationKeys = BagCore::Ins().GetItemNum(kIsolationKeyItem);
    const std::map<int, int64_t> carried = Carried();
    const std::pair<int, int> standing = Standing();
    ComeBack("Scene2");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kStaffSave);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_LT(Flat(Me(), PlaceOf(kStaffSave)), 1.0f);
    EXPECT_EQ(Statuses(kept), saved);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kOfficeKeyItem), officeKeys);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kIsolationKeyItem), isolationKeys);
    EXPECT_EQ(Carried(), carried) << "rounds, pills and scrap";
    EXPECT_EQ(Standing(), standing) << "the level and the experience";
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetGameProgress(), 2) << "the story's step";
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(kGun)->Level(), 0);
    for (const TeachName lesson : kLessons) EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(lesson)) << int(lesson);
    // The walker's blows have brought up the pill lesson by now, if the stoker's did not.
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::TakePillTeach));
    const LevelTipUnit* objective = LevelCore::Ins().GetCurTip();
    EXPECT_TRUE(!objective || objective->mainTarget != kStaffPhoto) << "the way home is the objective again";
    // The upper floors' journey starts where this one ends: what it arranges, the server holds now.
    server.Arrange(Visitor(), [](server::Account& account) {
        EXPECT_EQ(account.state.story().revive_point(), ActsEnd::kRevivePoint);
        EXPECT_EQ(account.state.story().last_revive_point(), ActsEnd::kLastRevivePoint);
        EXPECT_EQ(account.state.run().progress(), ActsEnd::kStep);
        const auto& statuses = account.state.run().point_statuses();
        for (const auto& [point, status] : ActsEnd::Statuses()) {
            const auto kept = statuses.find(point);
            ASSERT_NE(kept, statuses.end()) << point;
            EXPECT_EQ(kept->second, static_cast<int>(status)) << point;
        }
    });
    // The empty magazine is reloaded on the way in; the picture waits for the arm to be out of the way.
    Step(60);
    Screenshot("act-27-again");
    ChapterPicture("story-1-end");
    Keep("1");
}

}  // namespace
}  // namespace nf
