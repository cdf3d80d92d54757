// The use buttons of the hospital's first floor, as a player at the desktop meets them: standing or crouched a step or
// two in front of the thing, and turning the view with the mouse until its middle is in the middle of the screen.
#include "app/DesktopFingers.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "ingame_ui/GameUIObjective.h"
#include "level/JourneyTest.h"
#include "level/LevelTip.h"
#include "level/LookPoint.h"
#include "level/gears/Doors.h"
#include "level/props/DropReward.h"
#include "player/PlayerCharacterCtrl.h"
#include "protocol/Messages.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

constexpr int kRecordsSafe = 10011131;
/// The box of rounds on the reception desk, beside the pistol and beyond it as the lobby sees them, and the theatre's
/// key on its trolley.
constexpr int kDeskRounds = 10011168, kTheatreKey = 10011163;
constexpr int kStoreRounds = 10011160, kPharmacyPowder = 10011158, kWardKey = 10011157, kMainSwitch = 10011140;
/// Half the depth of the safe's body, from its point to its door.
constexpr float kSafeHalfDepth = 0.275f;
/// Frames within which a button that is due has come up.
constexpr float kFewFrames = 10 * (1.0f / 60);

/// The way into the hospital at the top of the street's flight, and the lantern below it.
constexpr int kHospitalDoor = 10011020, kJunctionLantern = 10011006;

class UseButtonsAt : public JourneyTest {
protected:
    explicit UseButtonsAt(int revivePoint) {
        Engine::Get<DesktopFingers>();
        SkipTutorials();
        server.Arrange(kAccount, [revivePoint](server::Account& account) { account.SetRevivePoint(revivePoint); });
        LogIn();
        EnterGame();
        Settle();
    }

    /// Stands there facing the place, crouched or not, as the C key leaves the player.
    void StandAt(Vector3 place, Vector3 facing, bool crouched) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, YawOf(facing - place), 0}));
        if (PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching() != crouched) {
            InputFeed::SetKey(Key::C, true);
            Step();
            InputFeed::SetKey(Key::C, false);
        }
        Step(20);
        ASSERT_EQ(PlayerCore::Ins().Player()->CharacterCtrl()->IsCrouching(), crouched);
    }

    /// Moves the mouse until the middle of the view is on the point, learning on the way what a pixel turns.
    void LookWithTheMouse(Vector3 point) {
        float pixelsPerYaw = 2, pixelsPerPitch = -2;
        for (int tries = 0; tries < 40; ++tries) {
            const Vector3 want = point - EyePos(), now = Eye().GetTransform().Forward();
            const float yaw = Wrapped(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
            if (std::abs(yaw) < 1 && std::abs(pitch) < 1) return;
            InputFeed::MoveMouse({}, {std::clamp(yaw * pixelsPerYaw, -200.0f, 200.0f),
                                      std::clamp(pitch * pixelsPerPitch, -200.0f, 200.0f)});
            Step(2);
            const Vector3 after = Eye().GetTransform().Forward();
            Learn(pixelsPerYaw, yaw, Wrapped(YawOf(after) - YawOf(now)));
            Learn(pixelsPerPitch, pitch, PitchOf(after) - PitchOf(now));
        }
        Fail("the mouse would not bring {},{},{} to the middle", point.x, point.y, point.z);
    }

    static Transform& PlaceOfThing(int pointId) {
        return LevelCore::Ins().GetPoint(pointId)->Instance()->GetTransform();
    }

    void PressE() {
        InputFeed::SetKey(Key::E, true);
        InputFeed::SetKey(Key::E, false);
        Step(6);
    }

    static bool IsOnScreen(const UIBtnBase& button) {
        return Rect({}, Screen::Size()).Contains(UiRect::Of(button.GetObject()).ScreenRect().Center());
    }
};

class UseButtonsTest : public UseButtonsAt {
protected:
    UseButtonsTest() : UseButtonsAt(kArrival) {}
};

class StreetDoorTest : public UseButtonsAt {
protected:
    StreetDoorTest() : UseButtonsAt(kJunctionLantern) {}
};

// Up against the hospital's door, where its marker reads 0 m, as well as a stride off, and off its middle.
TEST_F(StreetDoorTest, TheHospitalDoorOffersItsButtonFromRightUpAgainstIt) {
    const struct {
        const char* what;
        /// Of the player from the door's point: how far in front of it, and how far to its right.
        float inFront, aside;
        bool crouched;
    } cases[] = {
        {"a stride off", 1.5f, 0, false},
        {"against it", 0.4f, 0, false},
        {"against it, to the right", 0.4f, 0.4f, false},
        {"against it, to the left", 0.4f, -0.4f, false},
        {"against it, crouched", 0.4f, 0.2f, true},
    };
    for (const auto& [what, inFront, aside, crouched] : cases) {
        const Transform& door = PlaceOfThing(kHospitalDoor);
        // From the flight's top, the side that its face looks to.
        const Vector3 stand = door.Position() + door.Forward() * inFront + door.Right() * aside;
        StandAt(stand, stand - door.Forward(), crouched);
        LookWithTheMouse(stand - door.Forward() + Vector3(0, EyePos().y - stand.y, 0));
        const bool offered = StepUntil([] { return static_cast<bool>(UseButtonOf(kHospitalDoor)); }, kFewFrames);
        if (!offered) Screenshot(OwnName("street-door-" + std::string(what)));
        EXPECT_TRUE(offered) << what << " from " << Me().x << "," << Me().z;
        if (offered) EXPECT_TRUE(IsOnScreen(*UseButtonOf(kHospitalDoor))) << what;
        if (offered && aside > 0 && !crouched) Screenshot("street-door-against");
    }
}

// The hint marks the door, and the door's button comes up where the view meets it: looking at the marker, both stay
// readable.
TEST_F(StreetDoorTest, TheHintsMarkerKeepsOffTheDoorsButton) {
    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    ASSERT_TRUE(tip && tip->mainTarget == kHospitalDoor);
    GameUITargetTip& marker = *Hud().objective->targetTip;
    marker.SetTarget(*LevelCore::Ins().GetPoint(kHospitalDoor), tip->mainOffset, tip->floorLangId);
    const Transform& door = PlaceOfThing(kHospitalDoor);
    for (const float away : {2.0f, 1.5f, 1.0f, 0.6f}) {
        const Vector3 stand = door.Position() + door.Forward() * away;
        StandAt(stand, stand - door.Forward(), false);
        // A player looks where the marker is.
        LookWithTheMouse(door.Position() + tip->mainOffset);
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UseButtonOf(kHospitalDoor)); }, kFewFrames)) << away;
        Step(5);
        ASSERT_TRUE(marker.GetObject().IsActiveInHierarchy());
        const Rect button = UiRect::Of(UseButtonOf(kHospitalDoor)->GetObject()).ScreenRect();
        for (const SceneObject* part : {&marker.GetObject(), marker.GetObject().Find("Distance").Get()}) {
            const Rect ours = UiRect::Of(*part).ScreenRect();
            const bool overlaps = ours.min.x < button.max.x && button.min.x < ours.max.x && ours.min.y < button.max.y &&
                                  button.min.y < ours.max.y;
            EXPECT_FALSE(overlaps) << part->Name() << " lies over the door's button from " << away << " m";
        }
        if (away == 1.5f) Screenshot("street-door-marker");
    }
}

TEST_F(StreetDoorTest, ThroughTheDoorTheStreetsObjectiveIsMet) {
    const Transform& door = PlaceOfThing(kHospitalDoor);
    const Vector3 stand = door.Position() + door.Forward() * 1.0f;
    StandAt(stand, stand - door.Forward(), false);
    LookWithTheMouse(stand - door.Forward() + Vector3(0, EyePos().y - stand.y, 0));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UseButtonOf(kHospitalDoor)); }, kFewFrames));
    PressE();
    Await("the hospital", [] { return SceneCore::Ins().IsCurScene("Scene2") && !LoadingUI::IsOpen(); }, 30);
    Settle();
    Step(30);
    Screenshot("hospital-arrival-objective");
    EXPECT_NE(TextOf("GameUI/TargetText"), Lang::Get(280101));

    // Quitting at once, before anything else is saved, the player comes back at the hospital's lantern with the
    // street behind them.
    Relaunch();
    LogIn();
    EnterGame();
    Settle();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene2"));
    EXPECT_NE(TextOf("GameUI/TargetText"), Lang::Get(280101));
}

TEST_F(UseButtonsTest, AThingLookedAtFromAStepOrTwoInFrontOffersItsButton) {
    const struct {
        const char* what;
        int point;
        /// From the thing's point: how far in front of it the player stands and how far to its right, and the height
        /// of its middle.
        float inFront, aside, middle;
        bool crouched;
    } cases[] = {
        // Through the lobby's doors, from the vestibule: crouched, as after the boiler room.
        {"lobby doors, crouched", kLobbyDoor, -1.8f, 0, 1.1f, true},
        {"lobby doors", kLobbyDoor, -1.6f, 0, 1.1f, false},
        // The records room's door, straight in front of it on the lobby's side.
        {"records door", kRecordsDoor, -1.5f, 0, 1.1f, false},
        {"records door, crouched", kRecordsDoor, -1.5f, 0, 1.1f, true},
        // Its safe sits on the floor in the corner by the files, which leave the floor free only a little to its
        // right. The eye looks well down on it, and is within reach of its door from 2 m.
        {"records safe", kRecordsSafe, kSafeHalfDepth + 1.4f, 0.35f, 0.35f, false},
        {"records safe, crouched", kRecordsSafe, kSafeHalfDepth + 1.4f, 0.35f, 0.35f, true},
        // A step further back, as a player stands who looks down at it across the room.
        {"records safe, a step back", kRecordsSafe, kSafeHalfDepth + 2.0f, 0.35f, 0.35f, false},
        // The desk's rounds, from the lobby: the eye looks across the pistol at them, low over it when crouched.
        {"desk rounds, from the lobby's side of the pistol", kDeskRounds, -1.5f, -1.5f, 0.03f, false},
        {"desk rounds, crouched at the desk", kDeskRounds, -1.0f, -0.5f, 0.03f, true},
        {"desk rounds, crouched by the pistol", kDeskRounds, -1.0f, -1.0f, 0.03f, true},
        // The key on the trolley, from the side of the theatre's door, a step or two off.
        {"theatre key, from the door's side", kTheatreKey, 0, 1.5f, 0, false},
        {"theatre key, crouched", kTheatreKey, -0.5f, 1.0f, 0, true},
        // The rounds on the store's crate, the pharmacy's powder on its counter, the key on Ward B's bedside cabinet
        // and the power room's main switch, each from a stride or two in front.
        {"store rounds", kStoreRounds, 1.5f, 0, 0, false},
        {"pharmacy powder", kPharmacyPowder, 1.5f, 0, 0, false},
        {"ward key", kWardKey, 1.3f, 0, 0, false},
        {"main switch", kMainSwitch, 1.5f, 0, 1.3f, false},
    };
    for (const auto& [what, point, inFront, aside, middle, crouched] : cases) {
        // A thing far from where the player came in is made once the player comes near it.
        if (const Handle<LevelPoint> far = LevelCore::Ins().GetPoint(point); !far->Instance()) {
            const Transform& there = far->GetTransform();
            PlayerCore::Ins().PlayerTransport(there.Position() + there.Forward() * std::abs(inFront), {});
            Step(120);
        }
        const Transform& thing = PlaceOfThing(point);
        const Vector3 centre = thing.Position() + Vector3(0, middle, 0);
        // On the floor, below a thing that lies on a desk.
        Vector3 stand = thing.Position() + thing.Forward() * inFront + thing.Right() * aside;
        stand.y = Me().y;
        StandAt(stand, centre, crouched);
        LookWithTheMouse(centre);
        EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(UseButtonOf(point)); }, kFewFrames))
            << what << " from " << Me().x << "," << Me().z;
    }
}

TEST_F(UseButtonsTest, ADoorsButtonStaysOnTheScreenAsThePlayerWalksUpToItLookingLevel) {
    const Transform& door = PlaceOfThing(kRecordsDoor);
    DoorRotate_Gear& gear = *LevelCore::Ins().GetPoint(kRecordsDoor)->Instance<DoorRotate_Gear>();
    // Metres from the door, on the lobby's side, down to as close as a player walks before reaching for it.
    for (const float away : {1.8f, 1.2f, 0.8f, 0.7f, 0.6f}) {
        StandAt(door.Position() - door.Forward() * away, door.Position(), false);
        LookWithTheMouse({door.Position().x, EyePos().y, door.Position().z});
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UseButtonOf(kRecordsDoor)); }, kFewFrames))
            << "no button from " << away << " m";
        EXPECT_TRUE(IsOnScreen(*UseButtonOf(kRecordsDoor))) << "from " << away << " m";
        if (away == 0.7f) Screenshot("records-door-near");

        PressE();
        Await("the door", [] { return StatusOf(kRecordsDoor) == PointStatus::On; }, 3);
        // Shut again, for the next step.
        Advance(1.5f);
        gear.Off();
        Advance(1.5f);
        ASSERT_EQ(StatusOf(kRecordsDoor), PointStatus::Off);
    }
}

TEST_F(UseButtonsTest, ADoorOffersItsButtonOnTheScreenToAPlayerAnywhereAtItWhoFacesIt) {
    const struct {
        const char* what;
        int door;
        /// Of the player from the door's point: how far in front of it, and how far to its right.
        float inFront, aside;
        bool crouched;
        /// On the side that the door's forward points to: coming back through it.
        bool beyond = false;
    } cases[] = {
        // The lobby's doors are a pair, which meet in the middle.
        {"lobby doors, centred", kLobbyDoor, 1.0f, 0, false},
        {"lobby doors, a shoulder to the right", kLobbyDoor, 0.8f, 0.4f, false},
        {"lobby doors, a shoulder to the left", kLobbyDoor, 0.8f, -0.4f, false},
        {"lobby doors, close and to the right", kLobbyDoor, 0.5f, 0.45f, false},
        {"lobby doors, from 1.8 m", kLobbyDoor, 1.8f, 0.3f, false},
        {"lobby doors, crouched and close", kLobbyDoor, 0.6f, 0.3f, true},
        {"records door, centred", kRecordsDoor, 1.0f, 0, false},
        {"records door, to the right", kRecordsDoor, 0.7f, 0.35f, false},
        {"records door, to the left", kRecordsDoor, 0.7f, -0.35f, false},
        {"records door, crouched and close", kRecordsDoor, 0.6f, 0, true},
        {"records door, crouched from 1.8 m", kRecordsDoor, 1.8f, 0, true},
        {"lobby doors, from beyond, centred", kLobbyDoor, 1.0f, 0, false, true},
        {"lobby doors, from beyond, to the left", kLobbyDoor, 0.8f, -0.4f, false, true},
        {"records door, from beyond, centred", kRecordsDoor, 1.0f, 0, false, true},
    };
    for (const auto& [what, door, inFront, aside, crouched, beyond] : cases) {
        const Transform& thing = PlaceOfThing(door);
        // Squarely facing it, looking level.
        const Vector3 towards = thing.Forward() * (beyond ? -1.0f : 1.0f);
        const Vector3 stand = thing.Position() - towards * inFront + thing.Right() * aside;
        StandAt(stand, stand + towards, crouched);
        LookWithTheMouse(stand + towards + Vector3(0, EyePos().y - stand.y, 0));
        const bool offered = StepUntil([&] { return static_cast<bool>(UseButtonOf(door)); }, kFewFrames);
        if (!offered || !IsOnScreen(*UseButtonOf(door))) Screenshot(OwnName(what));
        EXPECT_TRUE(offered) << what;
        if (!offered) continue;
        EXPECT_TRUE(IsOnScreen(*UseButtonOf(door))) << what;
    }
}

// A stride from the wall beside the records door, turned to look at its middle: the view meets the door more than 2 m
// off, but the player is nearer the door than that, so its ring is a button, and E opens it.
TEST_F(UseButtonsTest, ADoorLookedAtAslantFromAStrideAwayIsUsable) {
    const Transform& door = PlaceOfThing(kRecordsDoor);
    const LookPoint& point = *door.GetObject().GetComponentInChildren<LookPoint>();
    const Vector3 middle = point.PlacedPosition();
    const Vector3 stand = Vector3(middle.x, 0, middle.z) - door.Forward() * 1.5f + door.Right() * 1.3f;
    StandAt(stand, middle, false);
    LookWithTheMouse(middle);
    ASSERT_GT(glm::distance(EyePos(), middle), LookPoint::interDistance) << "the view should meet the door far off";
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(UseButtonOf(kRecordsDoor)); }, kFewFrames));
    PressE();
    Await("the door", [] { return StatusOf(kRecordsDoor) == PointStatus::On; }, 3);
}

// Out of reach of the lobby's doors, looking at them off their middle, the ring that says they are there stands on
// their middle and not at the crosshair, where it would pass for a thing to use; within reach, the button is at the
// crosshair.
TEST_F(UseButtonsTest, ADoorOutOfReachShowsItsRingOnItsMiddleAndWithinReachItsButtonWhereTheViewMeetsIt) {
    const Transform& door = PlaceOfThing(kLobbyDoor);
    const LookPoint& point = *door.GetObject().GetComponentInChildren<LookPoint>();
    const Vector3 middle = point.PlacedPosition();
    const Vector2 centre = Screen::Size() * 0.5f;
    for (const float away : {2.6f, 1.2f}) {
        const Vector3 stand = Vector3(middle.x, Me().y, middle.z) - door.Forward() * away;
        StandAt(stand, middle, false);
        LookWithTheMouse(middle + door.Right() * 0.6f + Vector3(0, EyePos().y - middle.y, 0));
        Step(5);
        const auto prompts = Hud().prompts->InteractBtnsCache();
        const auto mine = std::ranges::find_if(prompts, [&](const Handle<GameUIInteractBtn>& prompt) {
            return prompt && prompt->lookPoint.Get() == &point;
        });
        ASSERT_NE(mine, prompts.end()) << away << " m: not even a ring";
        const SceneObject& ring = *(*mine)->GetObject().Find("Circle");
        ASSERT_TRUE(ring.IsActiveInHierarchy()) << away << " m";
        const float offMiddle = glm::distance(UiRect::Of(ring).ScreenRect().Center(), centre);
        if (away > LookPoint::interDistance) {
            EXPECT_FALSE(UseButtonOf(kLobbyDoor)) << "a button out of reach";
            EXPECT_GT(offMiddle, 40) << "the ring sits at the crosshair, out of reach";
        } else {
            ASSERT_TRUE(UseButtonOf(kLobbyDoor));
            EXPECT_LT(offMiddle, 10) << "within reach the button is where the view meets the door";
        }
    }
}

// The director's office is locked; with its key in the bag, its door's button opens the bag at the key's Use.
TEST_F(UseButtonsTest, TheLockedOfficeDoorOpensTheBagAtItsKeyFromWhereAPlayerStandsAtIt) {
    constexpr int kOfficeDoor = 10011115, kOfficeKeyItem = 50403;
    BagCore::Ins().AddItemLocal(kOfficeKeyItem, 1);
    const struct {
        const char* what;
        float inFront, aside;
        bool crouched;
    } cases[] = {
        {"office door, centred", 1.0f, 0, false},          {"office door, close", 0.6f, 0, false},
        {"office door, to the right", 0.8f, 0.35f, false}, {"office door, to the left", 0.8f, -0.35f, false},
        {"office door, from 1.6 m", 1.6f, 0, false},       {"office door, crouched", 0.8f, 0, true},
    };
    for (const auto& [what, inFront, aside, crouched] : cases) {
        if (!LevelCore::Ins().GetPoint(kOfficeDoor)->Instance()) {
            PlayerCore::Ins().PlayerTransport({24.5f, 0, 13.5f}, {});
            Step(120);
        }
        const Transform& thing = PlaceOfThing(kOfficeDoor);
        // From the corridor, the side that its forward points away from.
        const Vector3 stand = thing.Position() - thing.Forward() * inFront + thing.Right() * aside;
        StandAt(stand, stand + thing.Forward(), crouched);
        LookWithTheMouse(stand + thing.Forward() + Vector3(0, EyePos().y - stand.y, 0));
        const bool offered = StepUntil([&] { return static_cast<bool>(UseButtonOf(kOfficeDoor)); }, kFewFrames);
        if (!offered) Screenshot(OwnName(what));
        ASSERT_TRUE(offered) << what;
        EXPECT_TRUE(IsOnScreen(*UseButtonOf(kOfficeDoor))) << what;
        PressE();
        EXPECT_TRUE(StepUntil([] { return IsShown("BagUI/Use"); }, 2)) << what;
        UICore::Ins().Back();
        Step(10);
    }
}

TEST_F(UseButtonsTest, AThingOnTheFloorIsOfferedFromAStrideAwayLookingDownAtIt) {
    protos::DropItem herb;
    herb.set_uuid(1);
    herb.set_propid(50303);
    herb.set_propnum(1);
    const Vector3 start = Me();
    LevelCore::Ins().GenDrop(herb, start + PlayerCore::Ins().Player()->GetTransform().Forward() * 1.5f);
    Advance(3);
    const Handle<DropReward> drop = Scenes::FindAll<DropReward>().front();
    const Vector3 lying = drop->GetTransform().Position();
    // Back towards where the player came in, where the floor is clear.
    const Vector3 back = glm::normalize(Vector3(start.x - lying.x, 0, start.z - lying.z));
    const struct {
        float away;
        bool crouched;
        bool offered;
    } cases[] = {
        {0.6f, false, true},
        {1.0f, false, true},
        {1.5f, false, true},
        {1.5f, true, true},
        // A good way off: walked up to first.
        {2.6f, false, false},
    };
    for (const auto& [away, crouched, offered] : cases) {
        StandAt(Vector3(lying.x, start.y, lying.z) + back * away, lying, crouched);
        LookWithTheMouse(drop->GetObject().GetComponentInChildren<LookPoint>()->GetTransform().Position());
        const auto button = [&] {
            return static_cast<bool>(UseButtonOf([&](const InteractiveObj& thing) { return &thing == drop.Get(); }));
        };
        EXPECT_EQ(StepUntil(button, kFewFrames), offered) << away << " m" << (crouched ? ", crouched" : "");
    }
}

// A pill on the floor, looked down at from a stride or less, with pills in the bag: its button and label keep clear of
// the display's own buttons, the pill's among them.
TEST_F(UseButtonsTest, AFloorThingsButtonAndLabelKeepClearOfTheDisplaysButtons) {
    BagCore::Ins().AddItemLocal(50201, 2);
    EventTool::Send(EventKey::OnRefreshBtn);
    protos::DropItem pill;
    pill.set_uuid(1);
    pill.set_propid(50201);
    pill.set_propnum(1);
    const Vector3 start = Me();
    LevelCore::Ins().GenDrop(pill, start + PlayerCore::Ins().Player()->GetTransform().Forward() * 1.5f);
    Advance(3);
    const Handle<DropReward> drop = Scenes::FindAll<DropReward>().front();
    const Vector3 lying = drop->GetTransform().Position();
    const Vector3 back = glm::normalize(Vector3(start.x - lying.x, 0, start.z - lying.z));
    const auto button = [&] { return UseButtonOf([&](const InteractiveObj& thing) { return &thing == drop.Get(); }); };
    for (const float away : {0.6f, 1.0f, 1.5f}) {
        StandAt(Vector3(lying.x, start.y, lying.z) + back * away, lying, false);
        LookWithTheMouse(drop->GetObject().GetComponentInChildren<LookPoint>()->GetTransform().Position());
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(button()); }, kFewFrames)) << away << " m";
        Step(5);  // the buttons follow the view a frame behind it
        SceneObject& prompt = *button()->GetObject().Parent();
        if (away == 1.0f) Screenshot("use-floor-pill");
        // What the view is on shows its button near the middle of the screen, so none of the display's own stands
        // there.
        const Vector2 size = Screen::Size();
        const Rect middle{size * Vector2(0.3f, 0.25f), size * Vector2(0.7f, 0.75f)};
        for (const char* control : {"Pill", "Fire", "Fire2", "Melee", "Aim", "Reload", "Crouch", "WheelBtn", "Stick"}) {
            const TouchTarget target("GameUI/" + std::string(control));
            if (!target.Find() || !target.Get().IsActiveInHierarchy()) continue;
            const SceneObject& shown = target.Get();
            const Rect theirs = UiRect::Of(shown).ScreenRect();
            EXPECT_FALSE(middle.Contains(theirs.Center())) << control << " stands in the middle of the view";
            for (const char* part : {"Use", "Tip"}) {
                if (!prompt.Find(part)->IsActiveInHierarchy()) continue;
                const Rect ours = UiRect::Of(*prompt.Find(part)).ScreenRect();
                const bool overlaps = ours.min.x < theirs.max.x && theirs.min.x < ours.max.x &&
                                      ours.min.y < theirs.max.y && theirs.min.y < ours.max.y;
                EXPECT_FALSE(overlaps) << "the " << part << " of the pill's prompt lies over " << control << ", from "
                                       << away << " m";
            }
        }
    }
}

/// Counts the taps that a button takes.
struct Taps : Object {
    explicit Taps(UIBtnBase& button) {
        button.AddListener({this, [this] { ++count; }});
    }
    int count = 0;
};

TEST_F(UseButtonsTest, ETakesWhatTheViewIsOnNotAnEnemyOutToTheSide) {
    const Transform& door = PlaceOfThing(kRecordsDoor);
    const Vector3 stand = door.Position() - door.Forward() * 1.5f, middle = door.Position() + Vector3(0, 1.1f, 0);
    EnemyBase& patient = Enemy(kLobbyPatient);
    const struct {
        const char* where;
        /// Of the patient, from the player: across and along the view.
        float aside, ahead;
        bool onScreen;
    } cases[] = {
        {"beyond the view's edge", 1.0f, 0.35f, false},
        {"at the side of the view", 0.6f, 0.9f, true},
    };
    for (const auto& [where, aside, ahead, onScreen] : cases) {
        // Unwary, with its back to the player and within reach of an assassination, beside the records door.
        const Vector3 at = stand + door.Right() * aside + door.Forward() * ahead;
        patient.GetTransform().SetPosition(at);
        patient.GetTransform().SetEuler({0, YawOf(at - stand), 0});
        StandAt(stand, middle, false);
        LookWithTheMouse(middle);
        Step(20);
        const Handle<GameUIAssBtn> mark = Hud().prompts->GetFirstShowAssBtn();
        const Handle<UIBtnBase> use = UseButtonOf(kRecordsDoor);
        ASSERT_TRUE(mark && use) << where;
        const Vector2 markAt = UiRect::Of(mark->assBtn->GetObject()).ScreenRect().Center();
        ASSERT_EQ(Rect({}, Screen::Size()).Contains(markAt), onScreen) << where << ": " << markAt.x << "," << markAt.y;
        const auto taps = New<Taps>(*use), strikes = New<Taps>(*mark->assBtn);
        PressE();
        EXPECT_EQ(taps->count, 1) << where;
        EXPECT_EQ(strikes->count, 0) << where;
    }

    // Turned to the patient, E strikes.
    LookWithTheMouse(patient.CenterPoint());
    Step(20);
    const Handle<GameUIAssBtn> mark = Hud().prompts->GetFirstShowAssBtn();
    ASSERT_TRUE(mark);
    const auto strikes = New<Taps>(*mark->assBtn);
    PressE();
    EXPECT_EQ(strikes->count, 1);
}

TEST_F(UseButtonsTest, ETakesTheThingThatTheCrosshairIsOnOfTwoSideBySide) {
    // The pistol on the reception desk, and the rounds beside it, both offered from where the lobby comes to the desk.
    const Vector3 stand = PlaceOfThing(kPistol).Position() + Vector3(-1.1f, 0, -0.4f);
    const struct {
        const char* what;
        int point, other;
    } cases[] = {{"the rounds", kDeskRounds, kPistol}, {"the pistol", kPistol, kDeskRounds}};
    for (const auto& [what, point, other] : cases) {
        StandAt({stand.x, Me().y, stand.z}, PlaceOfThing(point).Position(), false);
        // On the thing itself, as the eye sees it: the middle of its collider.
        const Collider& body = *PlaceOfThing(point).GetObject().GetComponent<Collider>();
        LookWithTheMouse(body.WorldBounds().Center());
        ASSERT_TRUE(StepUntil([&] { return UseButtonOf(point) && UseButtonOf(other); }, kFewFrames))
            << what << ": both are offered";
        EXPECT_EQ(DesktopFingers::LookedAt(*Hud().prompts), &UseButtonOf(point)->GetObject())
            << "E would take the wrong one of the two, looking at " << what;
    }
}

// The pistol and the rounds beside it, seen from the lobby with the view turned so that they lie low in the middle, low
// to the right by the melee button, high to the right under the top bar, high to the left by the health bar and the
// objective, and low to the left by the stick: their buttons and labels never lie over one another, the display's own
// buttons, its readouts or the line that says what the pointer does.
TEST_F(UseButtonsTest, TheDesksButtonsAndLabelsKeepClearOfEachOtherAndOfTheDisplay) {
    const Vector3 stand = PlaceOfThing(kPistol).Position() + Vector3(-1.1f, 0, -0.4f);
    const Vector3 between = (PlaceOfThing(kPistol).Position() + PlaceOfThing(kDeskRounds).Position()) * 0.5f;
    StandAt({stand.x, Me().y, stand.z}, between, false);
    const struct {
        const char* where;
        float up, right;  ///< Of the view's middle from the things, in metres.
    } cases[] = {{"low in the middle", 0.45f, 0},
                 {"low to the right", 0.4f, -0.5f},
                 {"high to the right", -0.35f, -0.55f},
                 {"high to the left", -0.55f, 0.55f},
                 {"low to the left", 0.35f, 0.55f}};
    for (const auto& [where, up, right] : cases) {
        const Vector3 across = glm::normalize(glm::cross(Vector3(0, 1, 0), between - EyePos()));
        LookWithTheMouse(between + Vector3(0, up, 0) + across * right);
        ASSERT_TRUE(StepUntil([] { return UseButtonOf(kPistol) && UseButtonOf(kDeskRounds); }, kFewFrames)) << where;
        Step(3);  // the buttons follow the view a frame behind it
        Screenshot(OwnName(std::string("desk buttons ") + where));

        std::vector<std::pair<std::string, Rect>> ours, theirs;
        for (const int point : {kPistol, kDeskRounds}) {
            SceneObject& prompt = *UseButtonOf(point)->GetObject().Parent();
            for (const char* part : {"Use", "Tip"}) {
                const SceneObject& shown = *prompt.Find(part);
                if (shown.IsActiveInHierarchy())
                    ours.emplace_back(std::to_string(point) + " " + part, UiRect::Of(shown).ScreenRect());
            }
        }
        // What a player sees: the top bar's panel of further buttons is there while shut, but wholly faded out.
        const auto seen = [](const SceneObject& part) {
            float alpha = 1;
            for (const SceneObject* at = &part; at; at = at->Parent().Get()) {
                if (const Handle<CanvasGroup> group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
            }
            return part.IsActiveInHierarchy() && alpha > 0.05f;
        };
        const SceneObject& display = Hud().NormalArea();
        for (const Handle<Button>& button : display.GetComponentsInChildren<Button>()) {
            if (button->GetObject().IsInside(Hud().prompts->GetObject()) || !seen(button->GetObject())) continue;
            theirs.emplace_back(button->GetObject().Name(), UiRect::Of(button->GetObject()).ScreenRect());
        }
        for (const char* control : {"Fire", "Fire2", "Melee"}) {
            const TouchTarget target("GameUI/" + std::string(control));
            if (target.Find() && target.Get().IsActiveInHierarchy())
                theirs.emplace_back(control, UiRect::Of(target.Get()).ScreenRect());
        }
        theirs.emplace_back("the pointer's line", UiRect::Of(TouchTarget("PointerState").Get()).ScreenRect());
        for (const char* readout : {"Health", "StaminaBar", "Target"}) {
            const TouchTarget target("GameUI/" + std::string(readout));
            if (target.Find() && seen(target.Get()))
                theirs.emplace_back(readout, UiRect::Of(target.Get()).ScreenRect());
        }
        const auto overlap = [](const Rect& a, const Rect& b) {
            return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        };
        for (size_t one = 0; one < ours.size(); ++one) {
            const auto& [name, rect] = ours[one];
            EXPECT_TRUE(Rect({}, Screen::Size()).Contains(rect.Center())) << name << ", " << where;
            for (const auto& [other, theirRect] : theirs) {
                EXPECT_FALSE(overlap(rect, theirRect)) << name << " lies over " << other << ", " << where;
            }
            for (size_t two = one + 1; two < ours.size(); ++two) {
                if (ours[two].first.substr(0, 8) == name.substr(0, 8)) continue;  // a button and its own label
                EXPECT_FALSE(overlap(rect, ours[two].second))
                    << name << " lies over " << ours[two].first << ", " << where;
            }
        }
    }
}

TEST_F(UseButtonsTest, TheUseAndStrikeButtonsStandOverWhatTheyAreFor) {
    const Transform& door = PlaceOfThing(kRecordsDoor);
    const Vector3 stand = door.Position() - door.Forward() * 1.5f, middle = door.Position() + Vector3(0, 1.1f, 0);
    // Unwary, with its back to the player, to the side of the view beside the records door.
    EnemyBase& patient = Enemy(kLobbyPatient);
    const Vector3 at = stand + door.Right() * 0.6f + door.Forward() * 0.9f;
    patient.GetTransform().SetPosition(at);
    patient.GetTransform().SetEuler({0, YawOf(at - stand), 0});
    StandAt(stand, middle, false);
    LookWithTheMouse(middle);
    Step(20);
    const Handle<UIBtnBase> use = UseButtonOf(kRecordsDoor);
    const Handle<GameUIAssBtn> mark = Hud().prompts->GetFirstShowAssBtn();
    ASSERT_TRUE(use && mark);
    const Handle<GameUIInteractBtn> prompt = use->GetObject().GetComponentInParent<GameUIInteractBtn>();
    ASSERT_TRUE(prompt && prompt->lookPoint);

    const auto pixelOf = [](Vector3 world) { return Vector2(Camera::Main()->WorldToScreenPoint(world)); };
    const struct {
        const char* what;
        const SceneObject& button;
        Vector2 wanted;
    } cases[] = {
        {"the door's use button", use->GetObject(), pixelOf(prompt->lookPoint->GetTransform().Position())},
        {"the door's ring", *prompt->GetObject().Find("Circle"), pixelOf(prompt->lookPoint->GetTransform().Position())},
        {"the patient's strike button", mark->assBtn->GetObject(), pixelOf(patient.CenterPoint())},
    };
    for (const auto& [what, button, wanted] : cases) {
        const Vector2 centre = UiRect::Of(button).ScreenRect().Center();
        EXPECT_LT(glm::distance(centre, wanted), 1.5f)
            << what << " is at " << centre.x << "," << centre.y << ", its point at " << wanted.x << "," << wanted.y;
    }
}

TEST_F(UseButtonsTest, ADoorShutOnAPlayerInItsWayLetsHimStepOutAndThenBlocks) {
    const struct {
        const char* what;
        int point;
        /// Of the door's point, across its frame: where the player stands in the doorway.
        float aside;
        const char* leaf;
    } cases[] = {
        {"the records door", kRecordsDoor, 0, "Leaf"},
        {"the lobby's doors", kLobbyDoor, -0.5f, "Left/Leaf"},
    };
    for (const auto& [what, point, aside, leafPath] : cases) {
        const Transform& door = PlaceOfThing(point);
        GearBase& gear = *LevelCore::Ins().GetPoint(point)->Instance<GearBase>();
        const Handle<Collider> leaf = gear.GetObject().Find(leafPath)->GetComponent<Collider>();
        ASSERT_TRUE(leaf) << what;
        if (gear.Status() != PointStatus::On) gear.Interact();
        Advance(1.5f);
        ASSERT_EQ(gear.Status(), PointStatus::On) << what;

        // In the doorway, a little before where the leaf shuts, facing through it; the door shuts on him.
        const Vector3 in = door.Position() + door.Right() * aside - door.Forward() * 0.1f;
        StandAt(in, in + door.Forward() * 3.0f, false);
        gear.Interact();
        Advance(1.5f);
        ASSERT_EQ(gear.Status(), PointStatus::Off) << what;
        EXPECT_TRUE(leaf->IsTrigger()) << what << ": the leaf shut solid around the player";

        // He walks on, through the leaf, and the leaf blocks again behind him.
        const Vector3 from = Me();
        InputFeed::SetKey(Key::W, true);
        Advance(0.8f);
        InputFeed::SetKey(Key::W, false);
        Step(5);
        EXPECT_GT(glm::dot(Me() - from, door.Forward()), 0.4f) << what << ": held in the doorway";
        EXPECT_FALSE(leaf->IsTrigger()) << what << ": the leaf lets anyone through";

        // Turned round, he walks into the shut door and stops at it.
        StandAt(Me(), Me() - door.Forward(), false);
        InputFeed::SetKey(Key::W, true);
        Advance(1.0f);
        InputFeed::SetKey(Key::W, false);
        EXPECT_GT(glm::dot(Me() - door.Position(), door.Forward()), 0.3f) << what << ": walked through the shut door";
    }
}

// Standing before an open door and looking through it, say at an enemy coming on, the door's ring stays with its
// swung leaf and off the middle of the view; once shut, it is back where the view meets the door.
TEST_F(UseButtonsTest, AnOpenDoorsRingStaysWithItsLeafAndOffWhatIsSeenThroughIt) {
    const struct {
        const char* what;
        int point;
    } cases[] = {
        {"the records door", kRecordsDoor},
        {"the lobby's doors", kLobbyDoor},
    };
    // How far the ring's point lies from the line of the view.
    const auto offTheView = [](const LookPoint& look) {
        const Vector3 towards = look.GetTransform().Position() - EyePos(), view = Eye().GetTransform().Forward();
        return glm::length(towards - view * glm::dot(towards, view));
    };
    for (const auto& [what, point] : cases) {
        const Transform& door = PlaceOfThing(point);
        GearBase& gear = *LevelCore::Ins().GetPoint(point)->Instance<GearBase>();
        if (gear.Status() != PointStatus::On) gear.Interact();
        Advance(1.5f);
        ASSERT_EQ(gear.Status(), PointStatus::On) << what;

        const Vector3 stand = door.Position() - door.Forward() * 1.2f;
        StandAt(stand, door.Position(), false);
        LookWithTheMouse(door.Position() + door.Forward() * 3.0f + Vector3(0, EyePos().y - stand.y, 0));
        Step(3);
        const LookPoint& look = *gear.GetObject().GetComponentInChildren<LookPoint>();
        EXPECT_GT(offTheView(look), 0.35f) << what << ": the ring is in the doorway";
        if (point == kRecordsDoor) Screenshot("records-door-open");

        gear.Interact();
        Advance(1.5f);
        ASSERT_EQ(gear.Status(), PointStatus::Off) << what;
        LookWithTheMouse(door.Position() + door.Right() * 0.2f + Vector3(0, EyePos().y - stand.y, 0));
        EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(UseButtonOf(point)); }, kFewFrames)) << what;
        EXPECT_LT(offTheView(look), 0.1f) << what << ": the ring is off where the view meets the shut door";
    }
}

}  // namespace
}  // namespace nf
