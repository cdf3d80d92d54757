// The hospital's roof, the end of the story's third chapter, played on from what the basement's journey kept of its
// visitor, by touches alone against the development server: the story at its third step, at home by the chapel of
// rest's book. The doll back to the basement's lantern, and its lift up to the third floor; through the stairwell's
// bolted door and up its last two flights to the roof, whose door gives at this step; the supplies by the hut, on a
// rough line; the boss on the helipad, woken, and fought with the pistol; a quit in the middle of that fight, and the
// boss asleep and whole again after it; its first form dead, its second breaking up through the skylights, fought to
// its death, and the hospital after it at the fourth step, kept across a last quit, which the next chapter's journey
// plays on from. A picture of each stage goes to build/screens/roof-*.png.
#include "enemies/skills/EnemyAreaSkills.h"
#include "engine/scene/Scenes.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/gears/HomeGears.h"
#include "player/PlayerCharacterCtrl.h"
#include "services/Ids.h"

namespace nf {
namespace {

// The third floor's lantern, and the stairwell's door to the roof above it.
constexpr int kLiftSave3 = 10011186;
constexpr int kStairDoor3 = 10011194, kStairBolt3 = 10011195;
// Home, and the basement's lift back up.
constexpr int kDoll = 10000303, kLiftB = 10011300, kLiftSaveB = 10011301;
const Vector3 kLiftOut{18.3f, 0, 40.9f};
constexpr float kFloorHeight = 6;
// The roof.
constexpr int kRoofSave = 10011350, kRoofDoor = 10011351, kFirstForm = 10011352, kSecondForm = 10019003;
constexpr int kTankPills = 10011359;
constexpr int kRoofRounds = 10011353, kRoofPills = 10011354, kPadRounds = 10011356, kTankRounds = 10011358;
/// The skylights' lids, which the second form's entrance breaks.
constexpr std::array kSkylights{21, 22, 23};

class RoofJourneyTest : public JourneyTest {
protected:
    static int StoryStep() { return LevelCore::Ins().levelSaveCache.GetGameProgress(); }

    /// The objective's text on the heads-up display, or nothing.
    static std::string Objective() {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }

    /// The boss's forms stand in the story's level, not in the step's layer of enemies: the second form's point is
    /// the one that moves the story on.
    static Handle<EnemyBase> Boss(int pointId) {
        const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        return point && point->IsLoaded() ? point->Instance<EnemyBase>() : nullptr;
    }
    static bool Awake(int pointId) { return Boss(pointId) && Boss(pointId)->IsFighting(); }
    static bool Held() { return PlayerCore::Ins().PlayerCtrl()->IsInTimeline() || TimeTools::IsPause(); }

    /// Whether the boss is firing its beam, the skill that both forms have and that shows best.
    static bool ShowsASkill() {
        for (const auto& beam : Scenes::FindAll<JiGuang>()) {
            if (beam->GetObject().IsActiveInHierarchy()) return true;
        }
        return false;
    }

    static int RoundsLeft() {
        const auto gun = WeaponCore::Ins().GetWeaponData(kGun);
        return static_cast<int>(BagCore::Ins().GetItemNum(kPistolRounds)) + (gun ? gun->magazine : 0);
    }

    /// Low on rounds, the player runs for the nearest of the roof's that are still there.
    void Restock() {
        if (RoundsLeft() > 8) return;
        for (const int rounds : {kPadRounds, kTankRounds}) {
            if (StatusOf(rounds) == PointStatus::Destroy) continue;
            RunFor(rounds);
            return;
        }
    }

    /// Runs for what lies on the roof, unless it has been taken. Cut off on the way by the boss's bulk or its grab,
    /// the player turns on it again, and runs for it at the next shot.
    void RunFor(int pointId) {
        if (StatusOf(pointId) == PointStatus::Destroy) return;
        try {
            WalkInSightOf(LookPlaceOf(pointId));
            PickUp(pointId);
        } catch (const std::exception&) {
            if (PlayerCore::Ins().IsPlayerDead()) throw;
        }
    }

    /// Shoots at the middle of the boss's bulk, shot after shot, taking a pill when low, for at most `tries` shots or
    /// until it is dead. The first time that it shows a skill of its own, the picture is taken.
    void Shoot(int pointId, int tries, const std::string& picture) {
        bool pictured = picture.empty();
        for (int shot = 0; shot < tries; ++shot) {
            const Handle<EnemyBase> boss = Boss(pointId);
            if (!boss || boss->IsDead()) return;
            if (PlayerCore::Ins().IsPlayerDead()) {
                Screenshot(OwnName("death"));
                Fail("killed by the boss at {} after {} shots", pointId, shot);
            }
            Await("the grab's end", [] { return !Held(); }, 10);
            if (PlayerCore::Ins().PlayerAttr().GetHPPercent() < 0.5f) {
                if (BagCore::Ins().GetItemNum(ItemId::Pill) == 0) RunFor(kTankPills);
                if (BagCore::Ins().GetItemNum(ItemId::Pill) > 0) {
                    Press(Controls().takePillBtn);
                    Step(30);
                }
            }
            Restock();
            AwaitInput();
            LookAt(boss->CenterTransform()->Position(), 3);
            const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
            Step(14);
            touch.Release(trigger);
            Step(10);
            if (!pictured && ShowsASkill()) {
                Screenshot("roof-" + picture);
                pictured = true;
            }
        }
    }

    /// Shoots the boss until it is dead.
    void Kill(int pointId, const std::string& picture) {
        Shoot(pointId, 400, picture);
        if (Boss(pointId) && !Boss(pointId)->IsDead()) Fail("the boss at {} outlived 400 shots", pointId);
    }

    /// Walks west from by the hut, by the stick, until the boss's entrance takes the player's controls.
    void WakeTheBoss() {
        WalkTo({23, 18, 36.5f}, 0.4f);
        LookAt({4.5f, EyePos().y, 36.5f});
        const int stick = touch.Press(TouchTarget("GameUI/Stick"));
        touch.MoveBy(stick, {0, 90});
        for (int frame = 0; frame < 180 && !Held(); ++frame) Step();
        touch.Release(stick);
        if (!Held()) Fail("nothing woke on the roof");
    }

    /// The doll on the bed brings the player back to the basement's lantern, and its lift up to the third floor.
    void BackFromHomeToTheThirdFloor() {
        WalkTo(PlaceOf(kDoll) + Vector3(1.2f, 0, 0), 0.4f);
        Use(kDoll);
        Await(
            "the basement again",
            [] {
                return SceneCore::Ins().IsCurScene("Scene2") && !LevelCore::Ins().IsInBedroom() &&
                       !UILocker::IsUILocked() && !LoadingUI::IsOpen();
            },
            PlayerWoShiModel_Gear::kCrySeconds + 30);
        Settle();
        EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSaveB);
        WalkTo(kLiftOut + Vector3(1.9f, -kFloorHeight, -0.3f), 0.3f);
        Use(kLiftB);
        Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor3"); }, 5 + serverSlack);
        touch.Tap("ElevatorUI/Floor3");
        Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
        Await(
            "the ride",
            [] { return Me().y > 2 * kFloorHeight - 1 && !UILocker::IsUILocked() && !TimeTools::IsPause(); }, 30);
        Settle();
        Await("the lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLiftSave3; }, 5 + serverSlack);
    }

    /// From the third floor's lift hall, by the bolted door and the last two flights, to the roof's door.
    void ClimbToTheRoof() {
        WalkTo({23.6f, 12, 38}, 0.4f);
        if (StatusOf(kStairBolt3) != PointStatus::Hide) Use(kStairBolt3);
        if (StatusOf(kStairDoor3) != PointStatus::On) OpenDoor(kStairDoor3);
        WalkTo({26.2f, 18, 39}, 0.4f);
    }
};

TEST_F(RoofJourneyTest, FromTheChapelUpToTheRoofWhoseBossIsFoughtToItsDeathAndTheHospitalAfterIt) {
    // On from where the basement's journey left the visitor: at home, by the book from the chapel of rest.
    ComeFrom("3a");
    ComeIn("Scene12");
    ExpectTheSameAfterComingBack("Scene12");
    ASSERT_EQ(StoryStep(), 3);
    BackFromHomeToTheThirdFloor();
    EXPECT_EQ(Objective(), "Climb the stairwell to the roof");

    // The stairwell's top landing: its lantern, and the roof's door, which gives now.
    ClimbToTheRoof();
    Await("the roof's lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kRoofSave; }, 5 + serverSlack);
    Await("the door giving", [] { return StatusOf(kRoofDoor) == PointStatus::On; }, 3);
    LookAt({20, 18.9f, 38});
    Screenshot("roof-01-door");
    EXPECT_EQ(Objective(), "Put an end to what waits on the roof");

    // The supplies south of the hut, before the fight, taken on a rough line.
    OnARoughLine(4, [&] {
        WalkTo({23.6f, 18, 33}, 0.5f);
        WalkInSightOf(LookPlaceOf(kRoofRounds));
        PickUp(kRoofRounds);
        WalkInSightOf(LookPlaceOf(kRoofPills));
        PickUp(kRoofPills);
    });
    WalkTo({23.6f, 18, 35}, 0.5f);
    LookAt({4.5f, 18.8f, 35.5f});
    Screenshot("roof-02-roof");

    // Out past the hut the boss on the helipad wakes, through its entrance.
    WakeTheBoss();
    Advance(1.6f);
    Screenshot("roof-03-first-form-born");
    Await("the first form", [] { return Awake(kFirstForm) && !Held(); }, 15);
    Await(
        "its entrance's end", [] { return Boss(kFirstForm)->SpecialStatus() == EnemySpecialStatus::None && !Held(); },
        10);
    EXPECT_TRUE(LevelCore::Ins().IsEnemyInFightOrAlert(Boss(kFirstForm)));

    // Half way through the fight the game is quit: the player comes back at the roof's lantern with the boss asleep,
    // and wakes it again, whole.
    Shoot(kFirstForm, 12, "");
    ASSERT_FALSE(Boss(kFirstForm)->IsDead());
    EXPECT_LT(Boss(kFirstForm)->CurHp, Boss(kFirstForm)->CurHpMax);
    ComeBack("Scene2");
    EXPECT_EQ(StoryStep(), 3);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kRoofSave);
    EXPECT_EQ(StatusOf(kFirstForm), PointStatus::Hide);
    EXPECT_EQ(StatusOf(kSecondForm), PointStatus::Hide);
    EXPECT_EQ(StatusOf(kRoofDoor), PointStatus::On);
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(TimeTools::IsPause());
    WakeTheBoss();
    Await("the first form again", [] { return Awake(kFirstForm) && !Held(); }, 20);
    Await(
        "its entrance's end", [] { return Boss(kFirstForm)->SpecialStatus() == EnemySpecialStatus::None && !Held(); },
        10);
    EXPECT_EQ(Boss(kFirstForm)->CurHp, Boss(kFirstForm)->CurHpMax) << "whole";

    // The first form to its death, with a picture of it at one of its skills; the pad's rounds on the way if low.
    Kill(kFirstForm, "04-first-form-skill");

    // The second form breaks up through the skylights behind a white flash.
    Await("the second form's entrance", [] { return Held(); }, 10);
    for (const int lid : kSkylights) EXPECT_TRUE(LevelContainer::SpecialObject(lid).IsActiveSelf()) << lid;
    Advance(2.4f);
    Screenshot("roof-05-second-form-born");
    Await("the second form", [] { return Awake(kSecondForm) && !Held(); }, 20);
    Await(
        "its entrance's end", [] { return Boss(kSecondForm)->SpecialStatus() == EnemySpecialStatus::None && !Held(); },
        10);
    for (const int lid : kSkylights) EXPECT_FALSE(LevelContainer::SpecialObject(lid).IsActiveSelf()) << lid;
    LookAt(Boss(kSecondForm)->CenterTransform()->Position());
    Screenshot("roof-06-collapse");
    EXPECT_EQ(StatusOf(kFirstForm), PointStatus::Hide) << "its first form gone, and not destroyed";

    // The second form to its death, which plays in the hospital after it, and takes the story to its fourth step.
    Kill(kSecondForm, "07-second-form-skill");
    Await("the hospital after it", [] { return SceneCore::Ins().IsCurScene("Scene3"); }, 15);
    Await("its death's cutscene", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 5);
    Advance(1.5f);
    Screenshot("roof-08-death");
    Await("the fourth step", [] { return StoryStep() == 4 && !Held() && !UILocker::IsUILocked(); }, 30);
    Settle();
    EXPECT_EQ(StatusOf(kFirstForm), PointStatus::Destroy);
    EXPECT_EQ(StatusOf(kSecondForm), PointStatus::Destroy);
    Await("the black lifted", [] { return !UITools::Mask()->GetObject().IsActiveInHierarchy(); }, 2);
    EXPECT_NEAR(Me().y, 18, 0.5f) << "back on the roof, where the fight ended";
    Screenshot("roof-09-after");

    // The end: quit, and come back to the hospital after its boss, which is not born again.
    ComeBack("Scene3");
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_FALSE(Awake(kFirstForm));
    EXPECT_FALSE(Awake(kSecondForm));
    server.Arrange(Visitor(), [](server::Account& account) { EXPECT_EQ(account.state.run().progress(), 4); });
    Advance(3);
    EXPECT_FALSE(Awake(kFirstForm));
    EXPECT_EQ(LevelCore::Ins().GetAllEnterFightEnemyCount(), 0);
    Screenshot("roof-10-again");
    // Where the next chapter's journey starts: in the hospital after its boss, on the fallen roof by the lantern that
    // was lit on the stairwell's top landing before the fight.
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kRoofSave);
    EXPECT_NEAR(Me().y, 18, 0.5f);
    LookAt({10, 18.8f, 36});
    ChapterPicture("story-3-end");
    Keep("3");
}

}  // namespace
}  // namespace nf
