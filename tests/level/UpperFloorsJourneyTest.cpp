// The hospital's upper floors, the story's second chapter, played on from what the act's journey kept of its visitor,
// by touches alone against the development server: the story at its second step, the staff room's lantern lit, the
// power on and home visited. The lift up to the second floor, its rooms, the records terminal whose board, drawn in one
// stroke, raises the on-call room's shutter, and its stairwell's bolt, the lift down to the first floor, the stairs
// back up and the lift on to the third, the stone key in the playroom, the intern in the linen room, talked to, the
// key's slot in the chapel and the button that takes the story to its third step. Mid-chapter and at the end the game
// is quit and the player logs in again to the step, the floor, the things carried and the statuses that the server
// kept. A screenshot of each room entered goes to build/screens/.
#include "engine/scene/Scenes.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/ElevatorUI.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/talk/NPCTalkUI.h"
#include "ingame_ui/talk/OneDrawGameUI.h"
#include "level/JourneyTest.h"
#include "level/LevelTip.h"
#include "level/TheLevel.h"
#include "services/Ids.h"

namespace nf {
namespace {

// The power room's switch, and the point that takes the story to its second step.
constexpr int kPowerSwitch = 10011140, kStoryStep2 = 10019001;
// The lifts, and the floors above.
constexpr int kLift1 = 10011170, kLift2 = 10011171, kLift3 = 10011172;
constexpr int kLiftSave2 = 10011173, kLiftSave3 = 10011186, kArrived2 = 10011183, kArrived3 = 10011197;
constexpr int kWardCDoor = 10011174, kConsultADoor = 10011175, kConsultBDoor = 10011176, kArchiveDoor = 10011177;
constexpr int kWardDDoor = 10011179, kStairDoor1 = 10011123, kStairDoor2 = 10011180, kStairBolt2 = 10011181;
constexpr int kPlayroomDoor = 10011192, kChapelDoor = 10011189, kChildrensWardDoor = 10011187;
constexpr int kQuietRoomDoor = 10011193, kLinenDoor = 10011188;
/// The staff card on the intern's table, and the reader by the quiet room's door that it opens.
constexpr int kStaffCard = 10011272, kQuietRoomReader = 10011273;
/// The records room's terminal, the on-call room's shutter that its board raises, and the intern in the linen room.
constexpr int kTerminal = 10011220, kShutter = 10011221, kIntern = 10011232;
constexpr int kStoneKey = 10011198, kKeySlot = 10011185, kStoneButton = 10019002;
/// What the second floor's rooms keep for whoever comes up armed.
constexpr int kWardCPill = 10011184, kConsultingRounds = 10011236, kArchiveRounds = 10011237;
constexpr int kSecondFloorMap = 10011202, kThirdFloorMap = 10011203;
constexpr int kStoneKeyItem = 50409, kSecondFloorMapItem = 50420, kThirdFloorMapItem = 50421;
/// Where a lift's car lets the player out on each floor.
constexpr float kFloorHeight = 6;
const Vector3 kLiftOut{18.3f, 0, 40.9f};

class UpperFloorsJourneyTest : public JourneyTest {
protected:
    static Vector3 OnFloor(int floor, Vector3 place) { return place + Vector3(0, kFloorHeight * (floor - 1), 0); }
    static int FloorOfPlayer() { return static_cast<int>(std::lround(Me().y / kFloorHeight)) + 1; }
    static int StoryStep() { return LevelCore::Ins().levelSaveCache.GetGameProgress(); }

    static std::map<int, int64_t> Carried() {
        std::map<int, int64_t> carried;
        for (const int id : {kPistolRounds, ItemId::Pill, kStoneKeyItem, kSecondFloorMapItem, kThirdFloorMapItem}) {
            carried[id] = BagCore::Ins().GetItemNum(id);
        }
        // The rounds in the magazine too: which of them the bag or the magazine holds after a reload, which the
        // server is not told of, is not kept.
        const auto gun = WeaponCore::Ins().GetWeaponData(kGun);
        if (gun && gun->Level() > 0) carried[kPistolRounds] += gun->magazine;
        return carried;
    }

    /// The objective's text on the heads-up display, or nothing.
    static std::string Objective() {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }

    /// The message that the use button of the point shows, once it has been tapped.
    static std::string MessageOf(int pointId) {
        for (const Handle<GameUIInteractBtn>& button : Hud().prompts->InteractBtnsCache()) {
            if (!button || !button->lookPoint || button->lookPoint->Target()->UnitId() != pointId) continue;
            const Handle<SceneObject> message = button->GetObject().FindDescendant("Message");
            if (message && message->IsActiveInHierarchy()) return TextOf(TouchTarget(message));
        }
        return {};
    }

    /// Opens the map, which shows the player's floor with the player on it, takes its picture and closes it.
    void LookAtTheMap(const std::string& floor, const std::string& picture) {
        Tap(Hud().menu->mapBtn);
        Await("the map", [] { return UICore::Ins().IsUIOpened("MapUI"); }, 5);
        Advance(0.5f);
        EXPECT_TRUE(IsShown("MapUI/" + floor + "/Here")) << floor;
        EXPECT_TRUE(IsShown("MapUI/Picture")) << "the floor's picture, not its lock";
        EXPECT_TRUE(IsShown("MapUI/Arrow"));
        Screenshot("upper-" + picture);
        Tap("MapUI/Back");
        Await("the game again", [] { return !UICore::Ins().IsUIOpened("MapUI") && !TimeTools::IsPause(); }, 5);
    }

    static OneDrawGameUI& Board() { return *UITools::UIRoot()->GetComponentInChildren<OneDrawGameUI>(); }
    static NPCTalkUI& Talk() { return *UITools::NPCTalk(); }

    /// One finger down on the board's first node, slid from node to node through the rest, and lifted.
    void DrawThrough(std::initializer_list<int> ids) {
        const auto at = [](int id) {
            const Handle<OneDrawGameNode> node = Board().NodeOf(id);
            if (!node) Fail("the board has no node {}", id);
            return Touches::PointOn(TouchTarget(node));
        };
        Vector2 from = at(*ids.begin());
        const int finger = touch.PressAt(from);
        for (auto id = ids.begin() + 1; id != ids.end(); ++id) {
            const Vector2 to = at(*id);
            for (int slide = 1; slide <= 4; ++slide) touch.MoveTo(finger, glm::mix(from, to, slide / 4.0f));
            from = to;
        }
        touch.Release(finger);
    }

    /// Hurries the line that she is saying with a tap on the panel, and reads it.
    void HearOut(int text) {
        if (Talk().IsTyping()) touch.Tap("NPCTalkUI/Next");
        Await("the line", [] { return !Talk().IsTyping(); }, 10);
        EXPECT_EQ(Talk().ShownText(), Lang::Get(text));
    }

    /// Every enemy of the layer of this step that fights the player and can get at them, killed as the act does.
    void FightOn(Vector3 goal, float within = 0.5f) {
        std::vector<int> enemies;
        if (const Handle<TheLevel> layer = LevelCore::Ins().CurEnemyLevel()) {
            for (const Handle<LevelPointEnemy>& enemy : layer->AllEnemies()) enemies.push_back(enemy->PointId());
        }
        KillFighters(enemies);
        WalkTo(goal, within);
        KillFighters(enemies);
    }

    /// Through a door off a corridor, a look round the room and its picture, what it has to be found picked up, and
    /// out again.
    void VisitRoom(int door, Vector3 before, Vector3 inside, const std::string& picture,
                   std::initializer_list<int> finds = {}) {
        FightOn(before, 0.4f);
        if (StatusOf(door) != PointStatus::On) OpenDoor(door);
        FightOn(inside, 0.5f);
        Screenshot("upper-" + picture);
        for (const int find : finds) {
            WalkInSightOf(LookPlaceOf(find));
            PickUp(find);
        }
        FightOn(before, 0.5f);
    }

    /// From in front of this floor's lift: its panel, the floor chosen, both cutscenes, and the player let out of the
    /// car of that floor, where its lantern is lit.
    void Ride(int lift, int to, int lantern, const std::string& picture) {
        const int from = FloorOfPlayer();
        FightOn(OnFloor(from, kLiftOut + Vector3(1.9f, 0, -0.3f)), 0.3f);
        Use(lift);
        Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor2"); }, 5 + serverSlack);
        const char* const buttons[] = {"", "ElevatorUI/Floor1", "ElevatorUI/Floor2", "ElevatorUI/Floor3"};
        EXPECT_TRUE(IsShown(std::string(buttons[from]) + "/Here")) << "the panel masks its own floor";
        if (!picture.empty()) Screenshot("upper-" + picture);
        touch.Tap(buttons[to]);
        Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
        if (!picture.empty()) {
            Advance(1.6f);
            Screenshot("upper-" + picture + "-boarding");
        }
        Await(
            "the ride", [to] { return FloorOfPlayer() == to && !UILocker::IsUILocked() && !TimeTools::IsPause(); }, 30);
        Settle();
        EXPECT_LT(Flat(Me(), kLiftOut), 0.6f);
        Await("the lantern", [lantern] { return LevelCore::Ins().CurRevivePointUnitId == lantern; }, 5 + serverSlack);
    }
};

TEST_F(UpperFloorsJourneyTest, FromTheActsEndUpToTheChapelWhoseButtonTakesTheStoryOnAndAllOfItAfterQuitting) {
    // The story's second chapter, on from where the first left the visitor.
    ComeFrom("1");
    ComeIn("Scene2");
    ChapterPicture("story-2-start");
    ExpectTheSameAfterComingBack("Scene2");
    ASSERT_EQ(StoryStep(), 2);
    EXPECT_LT(Flat(Me(), PlaceOf(ActsEnd::kRevivePoint)), 1.0f);
    EXPECT_EQ(Objective(), "Take the lift up to the second floor");

    // Round by the east and north corridors to the lift hall, where the panel that the power lit calls the car.
    FightOn({30.25f, 0, 27.2f});
    FightOn({30.25f, 0, 33.25f});
    FightOn({20, 0, 33.25f});
    FightOn({20, 0, 37.5f});
    EXPECT_TRUE(LevelContainer::SpecialObject(1).IsActiveSelf()) << "the panel is lit";
    LookAt(LookPlaceOf(kLift1));
    Screenshot("upper-01-lift-hall");
    // The basement has no lift to go to: the panel's button says so, and the player stays.
    FightOn(OnFloor(1, kLiftOut + Vector3(1.9f, 0, -0.3f)), 0.3f);
    Use(kLift1);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Basement"); }, 5);
    touch.Tap("ElevatorUI/Basement");
    Await(
        "the panel closed", [] { return !UICore::Ins().IsUIOpened(ElevatorUI::kName) && !UILocker::IsUILocked(); }, 5);
    EXPECT_EQ(FloorOfPlayer(), 1);

    // Up to the second floor.
    Ride(kLift1, 2, kLiftSave2, "02-lift-panel");
    EXPECT_EQ(StatusOf(kArrived2), PointStatus::Hide);
    Advance(1);
    LookAt(OnFloor(2, {20, 1.5f, 33.3f}));
    Screenshot("upper-03-second-floor");
    EXPECT_EQ(Objective(), "Take the lift up to the third floor");

    // Its rooms off the corridor, west then east.
    VisitRoom(kWardDDoor, OnFloor(2, {4, 0, 33.4f}), OnFloor(2, {4, 0, 38}), "04-ward-d");
    VisitRoom(kWardCDoor, OnFloor(2, {3, 0, 33.4f}), OnFloor(2, {3, 0, 27.5f}), "05-ward-c", {kWardCPill});
    VisitRoom(kConsultADoor, OnFloor(2, {11, 0, 33.4f}), OnFloor(2, {11, 0, 29}), "06-consulting", {kConsultingRounds});
    VisitRoom(kConsultBDoor, OnFloor(2, {15.5f, 0, 33.4f}), OnFloor(2, {16, 0, 29.3f}), "07-doctor");
    VisitRoom(kArchiveDoor, OnFloor(2, {23.5f, 0, 33.4f}), OnFloor(2, {23.3f, 0, 29.5f}), "08-records",
              {kArchiveRounds});
    // The records room's terminal shows a board to be drawn in one stroke: from a lower corner to the other, every
    // line once. Solved, it raises the shutter of the on-call room along the corridor.
    EXPECT_EQ(StatusOf(kShutter), PointStatus::Lock);
    FightOn(OnFloor(2, {23.3f, 0, 29.5f}), 0.5f);
    Use(kTerminal);
    Await("the board", [] { return UICore::Ins().IsUIOpened(OneDrawGameUI::kName) && !UILocker::IsUILocked(); }, 5);
    Step(10);
    ASSERT_EQ(Board().Links().size(), 10u);
    Screenshot("upper-08-records-board");
    DrawThrough({1, 3, 6, 4, 3, 5, 4, 2, 5, 1, 2});
    EXPECT_EQ(Board().DrawnCount(), 10u);
    Await("the board's win", [] { return Board().IsWin(); }, 5);
    Screenshot("upper-08-records-board-won");
    touch.Tap("OneDrawGameUI/Win/Tap");
    Await(
        "the terminal",
        [] { return StatusOf(kTerminal) == PointStatus::On && !UICore::Ins().IsUIOpened(OneDrawGameUI::kName); },
        5 + serverSlack);
    EXPECT_EQ(StatusOf(kShutter), PointStatus::On);
    FightOn(OnFloor(2, {23.5f, 0, 33.4f}), 0.5f);
    FightOn(OnFloor(2, {31, 0, 33.3f}), 0.4f);
    LookAt(LookPlaceOf(kShutter) + Vector3(0, 0.6f, 0));
    Advance(1);
    Screenshot("upper-08-on-call-shutter");
    // Up, it lets the player into the room.
    FightOn(OnFloor(2, {31, 0, 29}), 0.5f);
    FightOn(OnFloor(2, {31, 0, 33.3f}), 0.5f);

    // The stairwell's door is bolted on the hall's side: drawn, it opens the way down by the stairs.
    FightOn(OnFloor(2, {23.4f, 0, 37.1f}), 0.3f);
    Use(kStairBolt2);
    Await("the bolt", [] { return StatusOf(kStairBolt2) == PointStatus::Hide; }, 5 + serverSlack);
    Step(30);
    OpenDoor(kStairDoor2);
    FightOn(OnFloor(2, {26.2f, 0, 38.2f}), 0.4f);
    LookAt(OnFloor(1, {31, 4, 37.3f}));
    Screenshot("upper-09-stairwell");

    // The floor's plan lies by the lift hall's noticeboard: taking it saves the level.
    FightOn(OnFloor(2, {16.2f, 0, 38.3f}), 0.4f);
    PickUp(kSecondFloorMap);
    LookAtTheMap("Second", "09-map-second-floor");

    // Mid-chapter: quit, and come back to the second floor's lantern, with all of it as it was.
    const std::initializer_list<int> kept{kPowerSwitch, kLift1,      kLift2,          kLift3,        kArrived2,
                                          kWardDDoor,   kWardCDoor,  kConsultADoor,   kConsultBDoor, kArchiveDoor,
                                          kStairBolt2,  kStairDoor2, kSecondFloorMap, kTerminal,     kShutter};
    Settle();
    const std::map<int, int> saved = Statuses(kept);
    const std::map<int, int64_t> carried = Carried();
    ComeBack("Scene2");
    EXPECT_EQ(StoryStep(), 2);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave2);
    EXPECT_EQ(FloorOfPlayer(), 2);
    EXPECT_EQ(Statuses(kept), saved);
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(Objective(), "Take the lift up to the third floor");

    // A ride cut short by a quit, half way down: the player comes back where the server last saw him, on this floor.
    FightOn(OnFloor(2, kLiftOut + Vector3(1.9f, 0, -0.3f)), 0.3f);
    Use(kLift2);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor1"); }, 5);
    touch.Tap("ElevatorUI/Floor1");
    Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
    Advance(2);
    ComeBack("Scene2");
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave2);
    EXPECT_EQ(FloorOfPlayer(), 2);
    EXPECT_FALSE(UILocker::IsUILocked());

    // Down to the first floor by the lift, back up by the stairs, whose door the bolt opened, and on to the third.
    Ride(kLift2, 1, kLiftSave2, "");
    EXPECT_EQ(FloorOfPlayer(), 1);
    FightOn(OnFloor(1, {23.7f, 0, 38}), 0.4f);
    if (StatusOf(kStairDoor1) != PointStatus::On) OpenDoor(kStairDoor1);
    FightOn(OnFloor(2, {26, 0, 38.6f}), 0.5f);
    EXPECT_EQ(FloorOfPlayer(), 2);
    FightOn(OnFloor(2, {23.4f, 0, 38}), 0.5f);
    Ride(kLift2, 3, kLiftSave3, "");
    EXPECT_EQ(StatusOf(kArrived3), PointStatus::Hide);
    Advance(1);
    LookAt(OnFloor(3, {20, 1.5f, 33.3f}));
    Screenshot("upper-10-third-floor");
    EXPECT_EQ(Objective(), "Find the stone key");

    // The stone key lies on the playroom's table, laid for a tea party.
    VisitRoom(kChildrensWardDoor, OnFloor(3, {4, 0, 33.4f}), OnFloor(3, {4, 0, 28}), "11-childrens-ward");
    FightOn(OnFloor(3, {7.5f, 0, 33.4f}), 0.4f);
    // Into the playroom, and the key, on a rough line.
    OnARoughLine(2, [&] {
        OpenDoor(kPlayroomDoor);
        FightOn(OnFloor(3, {7.5f, 0, 37.2f}), 0.4f);
        Screenshot("upper-12-playroom");
        WalkInSightOf(LookPlaceOf(kStoneKey));
        PickUp(kStoneKey);
    });
    EXPECT_EQ(BagCore::Ins().GetItemNum(kStoneKeyItem), 1);
    EXPECT_EQ(Objective(), "Put the stone key in the chapel's slot");
    // The intern who has shut herself in the linen room: her talk, tapped through, and a question put to her.
    FightOn(OnFloor(3, {11, 0, 33.4f}), 0.4f);
    OpenDoor(kLinenDoor);
    FightOn(OnFloor(3, {12.4f, 0, 30.8f}), 0.4f);
    Use(kIntern);
    Await("her talk", [] { return UITools::IsNPCTalkShown() && Talk().IsTyping(); }, 5);
    EXPECT_TRUE(TimeTools::IsPause());
    HearOut(229301);
    Screenshot("upper-13-linen-intern");
    touch.Tap("NPCTalkUI/Next");
    HearOut(229302);
    touch.Tap("NPCTalkUI/Next");
    Step(2);
    for (int choice = 0; choice < 4; ++choice) EXPECT_TRUE(IsShown("NPCTalkUI/Choice" + std::to_string(choice)));
    Screenshot("upper-13-linen-intern-choices");
    // Asked how to get on, she tells the trick of the board downstairs; then the player takes leave of her.
    touch.Tap("NPCTalkUI/Choice2");
    HearOut(229306);
    touch.Tap("NPCTalkUI/Choice3");
    EXPECT_FALSE(UITools::IsNPCTalkShown());
    Await("the game again", [] { return !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 5);
    EXPECT_EQ(StatusOf(kIntern), PointStatus::On);
    // Her staff card, on the table beside her.
    WalkInSightOf(LookPlaceOf(kStaffCard));
    PickUp(kStaffCard);
    FightOn(OnFloor(3, {11, 0, 33.4f}), 0.4f);
    // The quiet room along the corridor, which keeps a keepsake: the card, put to the reader by its door, opens it,
    // and inside the player only walks.
    FightOn(OnFloor(3, {2.1f, 0, 33.6f}), 0.4f);
    Use(kQuietRoomReader);
    Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
    touch.Tap("BagUI/Use");
    Await("the door", [] { return StatusOf(kQuietRoomDoor) == PointStatus::On; }, 5 + serverSlack);
    Step(30);
    FightOn(OnFloor(3, {1, 0, 37.6f}), 0.4f);
    EXPECT_TRUE(Hud().IsOnlyWalk());
    Screenshot("upper-13-quiet-room");
    FightOn(OnFloor(3, {1.6f, 0, 33.3f}), 0.4f);
    EXPECT_FALSE(Hud().IsOnlyWalk());

    // The chapel: the key in its slot, then the button beside it, whose cutscene takes the story to its third step.
    FightOn(OnFloor(3, {21, 0, 33.4f}), 0.4f);
    OpenDoor(kChapelDoor);
    FightOn(OnFloor(3, {21, 0, 30.4f}), 0.4f);
    LookAt(LookPlaceOf(kKeySlot));
    Screenshot("upper-14-chapel");
    FightOn(OnFloor(3, {21.2f, 0, 24.9f}), 0.3f);
    Use(kStoneButton);
    Await("the button's answer", [] { return !MessageOf(kStoneButton).empty(); }, 3);
    EXPECT_EQ(MessageOf(kStoneButton), "The button won't press while the slot is empty.");
    Use(kKeySlot);
    Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
    touch.Tap("BagUI/Use");
    Await("the key in its slot", [] { return StatusOf(kKeySlot) == PointStatus::Off; }, 5 + serverSlack);
    Settle();
    EXPECT_TRUE(LevelContainer::SpecialObject(2).IsActiveSelf()) << "the chapel's mark is lit";
    EXPECT_EQ(Objective(), "Press the button beside the slot");
    Use(kStoneButton);
    Await("the chapel's cutscene", [] { return TimeTools::IsPause(); }, 5);
    Advance(1.5f);
    Screenshot("upper-15-cutscene");
    Await("the third step", [] { return StoryStep() == 3 && !TimeTools::IsPause() && !UILocker::IsUILocked(); }, 30);
    Settle();
    EXPECT_EQ(StatusOf(kStoneButton), PointStatus::On);
    EXPECT_EQ(StatusOf(kKeySlot), PointStatus::On);
    FightOn(OnFloor(3, {21, 0, 27.4f}), 0.4f);
    LookAt(LookPlaceOf(kKeySlot));
    Screenshot("upper-16-chapel-after");
    // Back in the lift hall, the floor's plan.
    FightOn(OnFloor(3, {21, 0, 33.4f}), 0.4f);
    FightOn(OnFloor(3, {23.2f, 0, 38.3f}), 0.4f);
    PickUp(kThirdFloorMap);
    LookAtTheMap("Third", "17-map-third-floor");

    // The end: quit, and come back to the third floor's lantern at the third step.
    const std::initializer_list<int> ended{kKeySlot,    kStoneButton, kStoneKey,        kArrived3,     kPlayroomDoor,
                                           kChapelDoor, kLift3,       kThirdFloorMap,   kLinenDoor,    kIntern,
                                           kStoryStep2, kStaffCard,   kQuietRoomReader, kQuietRoomDoor};
    const std::map<int, int> finished = Statuses(ended);
    const std::map<int, int64_t> kept3 = Carried();
    ComeBack("Scene2");
    EXPECT_EQ(StoryStep(), 3);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSave3);
    EXPECT_EQ(FloorOfPlayer(), 3);
    EXPECT_EQ(Statuses(ended), finished);
    EXPECT_EQ(Carried(), kept3);
    EXPECT_TRUE(LevelContainer::SpecialObject(2).IsActiveSelf());
    server.Arrange(Visitor(), [](server::Account& account) { EXPECT_EQ(account.state.run().progress(), 3); });
    Screenshot("upper-18-again");
    ChapterPicture("story-2-end");
    Keep("2");
}

}  // namespace
}  // namespace nf
