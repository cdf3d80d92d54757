// The hospital's basement, the first half of the story's third chapter, played on from what the upper floors' journey
// kept of its visitor, by touches alone against the development server: the story at its third step, the chapel's
// button pressed, the player at the third floor's lantern with what the floors above gave him. The lift down to the
// basement, its lantern and its plan, and the archives' rounds; the ghost in the laundry, fought back at once as she
// spits her orbs and phases out of the shots, and put down, the player coming to at the lantern and going back should
// she or the basement's dead put him down first; the porters' card that lay by her, the reader at the mortuary's door
// that takes it and the shutter that it rolls up. Then
// the game is quit and the player logs in again in the basement, climbs the stairwell's flight to the first floor and
// comes down again, and takes the book of remembrance in the chapel of rest, which plays him home. A screenshot of each
// room entered goes to build/screens/.
#include <set>

#include "enemies/EnemyKinds.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemyAreaSkills.h"
#include "enemies/skills/EnemyAttackSkill.h"
#include "enemies/skills/EnemyCatchSkill.h"
#include "enemies/skills/EnemyRemoteAttackSkill.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "ingame_ui/ElevatorUI.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "player/PlayerAttr.h"
#include "services/Ids.h"

namespace nf {
namespace {

// Where the upper floors leave the player: at the third floor's lantern, the stone key turned and the button pressed.
constexpr int kLiftSave3 = 10011186, kBedroomRevivePoint = 10000001, kLift3 = 10011172;
// The basement.
constexpr int kLiftB = 10011300, kLiftSaveB = 10011301, kCardReader = 10011302, kShutter = 10011303;
constexpr int kPortersCard = 10011304, kStairDoorB = 10011305, kBasementMap = 10011310, kBook = 10011268;
constexpr int kArchivesRounds = 10011306, kMortuaryRounds = 10011309, kGhost = 11033301;
constexpr int kCardItem = 50465, kBasementMapItem = 50422;
/// Where a lift's car lets the player out, on the first floor; the basement lies a storey below it.
const Vector3 kLiftOut{18.3f, 0, 40.9f};
constexpr float kFloorHeight = 6;

class BasementJourneyTest : public JourneyTest {
protected:
    static Vector3 Down(Vector3 place) { return place - Vector3(0, kFloorHeight, 0); }
    static bool InBasement() { return Me().y < -kFloorHeight + 1; }
    static int StoryStep() { return LevelCore::Ins().levelSaveCache.GetGameProgress(); }

    /// The objective's text on the heads-up display, or nothing.
    static std::string Objective() {
        return IsShown("GameUI/Help/TargetText") ? TextOf("GameUI/Help/TargetText") : std::string();
    }

    /// Every enemy of this step's layer that fights the player and can get at them, killed on the way.
    void FightOn(Vector3 goal, float within = 0.5f) {
        std::vector<int> enemies;
        if (const Handle<TheLevel> layer = LevelCore::Ins().CurEnemyLevel()) {
            for (const Handle<LevelPointEnemy>& enemy : layer->AllEnemies()) {
                if (!spared.contains(enemy->PointId())) enemies.push_back(enemy->PointId());
            }
        }
        KillFighters(enemies);
        try {
            WalkTo(goal, within);
        } catch (const std::exception&) {
            // Cut off by one that woke as the player passed: it is dealt with, and the walk goes on.
            if (LevelCore::Ins().GetAllEnterFightEnemyCount() == 0) throw;
            KillFighters(enemies);
            WalkTo(goal, within);
        }
        KillFighters(enemies);
    }

    /// A pill when the health runs low, but not another before the last has done its work.
    void TakeAPillIfLow() {
        const double now = Time::Now();
        if (PlayerCore::Ins().PlayerAttr().GetHPPercent() >= 0.5f || BagCore::Ins().GetItemNum(ItemId::Pill) == 0 ||
            now - lastPill < 3) {
            return;
        }
        lastPill = now;
        Press(Controls().takePillBtn);
        Step(30);
    }
    double lastPill = -10;

    /// One swipe of the look area towards the point, as a thumb keeps a moving enemy in view; while a grab holds the
    /// player, it turns nothing.
    void Glance(Vector3 point) {
        const Vector3 want = point - EyePos(), now = Eye().GetTransform().Forward();
        const float yaw = Wrapped(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
        if (std::abs(yaw) < 4 && std::abs(pitch) < 4) return;
        const int eye = touch.Press(TouchTarget(Controls().rotateArea));
        touch.MoveBy(eye, {std::clamp(yaw * yawGain, -300.0f, 300.0f), std::clamp(pitch * pitchGain, -200.0f, 200.0f)});
        touch.Release(eye);
    }

    /// Enemies that the walks leave alone, to be met otherwise.
    std::set<int> spared{kGhost};

    /// Fights the ghost with the pistol until she is down, keeping her in view as she comes and goes, and holding fire
    /// while she is phased; adds to `met` the skills that she used on the way, with a picture of each as it comes.
    void FightTheGhost(std::set<std::string>& met) {
        const Handle<EnemyBase> ghost = EnemyAt(kGhost);
        if (!ghost) Fail("the ghost is not in the laundry");
        const auto& she = static_cast<const AiYuanYouHun&>(*ghost);
        const auto note = [&](const std::string& skill, int frames) {
            if (!met.insert(skill).second) return;
            Step(frames);
            Screenshot("basement-05-ghost-" + skill);
        };
        for (int round = 0; !ghost->IsDead(); ++round) {
            if (round > 1500) Fail("the ghost outlived the fight");
            if (PlayerCore::Ins().IsPlayerDead()) {
                Fail(
                    "the ghost killed the player after {} rounds of the fight, with {} of her {} health left, {} "
                    "skills "
                    "seen, {} pills and {} rounds left",
                    round, ghost->CurHp, ghost->CurHpMax, met.size(), BagCore::Ins().GetItemNum(ItemId::Pill),
                    BagCore::Ins().GetItemNum(kPistolRounds));
            }
            // While her grab's cutscene holds the player, the controls are away.
            if (!IsShown(TouchTarget(Controls().rotateArea))) {
                Step(8);
                continue;
            }
            TakeAPillIfLow();
            Glance(ghost->GetTransform().Position() + Vector3(0, 1.3f, 0));
            const Handle<EnemySkillBase> skill =
                ghost->SkillModule ? ghost->SkillModule->CurReleaseSkill() : Handle<EnemySkillBase>();
            const EnemySkillBase* is = skill.Get();
            if (dynamic_cast<const EnemyRemoteAttackSkill*>(is)) note("orbs", 40);
            if (dynamic_cast<const AiYuanYouHunJianXiao*>(is)) note("scream", 30);
            // Her reach closes in the middle of the release, and what it holds her cutscene shows.
            if (dynamic_cast<const AiYuanYouHunCatchSkill*>(is)) note("grab", 50);
            if (dynamic_cast<const AiYuanYouHunXuHua*>(is) && she.inXuhua) note("phase", 50);
            // Shots pass through her while she is phased, so the player holds fire then. Close, he backs off along the
            // tunnel from her swipes, and from her whenever he fires.
            const bool close = Flat(Me(), ghost->GetTransform().Position()) < 4;
            const bool swiping = dynamic_cast<const EnemyMeleeAttackSkill*>(is) != nullptr;
            const bool holding = she.inXuhua;
            const bool retreat = close && (swiping || !holding);
            const int stick = retreat ? touch.Press(TouchTarget("GameUI/Stick")) : -1;
            if (retreat) touch.MoveBy(stick, {0, -90});
            const int trigger = holding ? -1 : touch.Press(TouchTarget(Controls().attackBtn));
            Step(8);
            if (!holding) touch.Release(trigger);
            Step(6);
            if (retreat) touch.Release(stick);
        }
        Step(60);
    }
};

TEST_F(BasementJourneyTest, FromTheThirdStepDownToTheBasementPastTheGhostThroughTheMortuaryAndHomeAfterQuitting) {
    // The story's third chapter begins below, on from where the second left the visitor.
    ComeFrom("2");
    ComeIn("Scene2");
    ChapterPicture("story-3-start");
    ExpectTheSameAfterComingBack("Scene2");
    ASSERT_EQ(StoryStep(), 3);
    EXPECT_LT(Flat(Me(), PlaceOf(kLiftSave3)), 1.0f);
    EXPECT_EQ(Objective(), "Take the lift down to the basement");

    // Down from the third floor: the panel's basement button answers now.
    FightOn(kLiftOut + Vector3(1.9f, 2 * kFloorHeight, -0.3f), 0.3f);
    Use(kLift3);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Basement"); }, 5 + serverSlack);
    touch.Tap("ElevatorUI/Basement");
    Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
    Await("the ride", [] { return InBasement() && !UILocker::IsUILocked() && !TimeTools::IsPause(); }, 30);
    Settle();
    EXPECT_LT(Flat(Me(), Down(kLiftOut)), 0.6f);
    Await("the lantern", [] { return LevelCore::Ins().CurRevivePointUnitId == kLiftSaveB; }, 5 + serverSlack);
    Advance(1);
    LookAt(Down({20, 1.5f, 35.5f}));
    Screenshot("basement-01-lift-hall");
    EXPECT_EQ(Objective(), "Open the mortuary's shutter");

    // The floor's plan on the bench by the car, and the map that it draws.
    WalkInSightOf(LookPlaceOf(kBasementMap));
    PickUp(kBasementMap);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kBasementMapItem), 1);
    Tap(Hud().menu->mapBtn);
    Await("the map", [] { return UICore::Ins().IsUIOpened("MapUI"); }, 5);
    Advance(0.5f);
    EXPECT_TRUE(IsShown("MapUI/Tabs/Basement/Here"));
    EXPECT_TRUE(IsShown("MapUI/Picture")) << "the basement's picture, not its lock";
    EXPECT_TRUE(IsShown("MapUI/Arrow"));
    Screenshot("basement-02-map");
    Tap("MapUI/Back");
    Await("the game again", [] { return !UICore::Ins().IsUIOpened("MapUI") && !TimeTools::IsPause(); }, 5);

    // The archives off the tunnel on the way, and the rounds on their table.
    FightOn(Down({22, 0, 28}), 0.5f);
    WalkInSightOf(LookPlaceOf(kArchivesRounds));
    PickUp(kArchivesRounds);

    // The tunnel, west towards the laundry, from which she comes out at whoever makes a noise. A player put down by
    // her, or by the dead of the tunnel, comes to at the lift's lantern and goes back for her.
    std::set<std::string> met;
    const int deaths = Persevere("the ghost", [&] {
        if (IsDead(kGhost)) return;
        FightOn(Down({20, 0, 33.25f}), 0.5f);
        LookAt(Down({4, 1.5f, 33.25f}));
        Screenshot("basement-03-tunnel");
        FightOn(Down({6, 0, 33.25f}), 0.5f);
        // Hale before she comes: a pill for what the tunnel's dead took, and time for it to work.
        if (PlayerCore::Ins().PlayerAttr().GetHPPercent() < 0.8f && BagCore::Ins().GetItemNum(ItemId::Pill) > 0) {
            Press(Controls().takePillBtn);
            Advance(3);
        }
        // Shots at the tunnel's end wall, to draw her out of the laundry.
        LookAt(Down({-1.8f, 1.5f, 33.25f}));
        const auto stirred = [] { return EnemyAt(kGhost) && EnemyAt(kGhost)->EnemyStateEnum() != EnemyState::Idle; };
        for (int shot = 0; shot < 6 && !stirred(); ++shot) {
            const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
            Step(14);
            touch.Release(trigger);
            Step(40);
        }
        Await("the ghost", stirred, 20);
        FightTheGhost(met);
    });
    fmt::print("the ghost: {} deaths, her skills seen: {}\n", deaths, fmt::join(met, ", "));
    // She comes at a player who fires back at once with her orbs, and phases out of the shots.
    EXPECT_TRUE(met.contains("orbs") && met.contains("phase")) << fmt::format("{}", fmt::join(met, ", "));
    spared.clear();

    // The porters' card on the folding table, taken on a rough line.
    OnARoughLine(3, [&] {
        Persevere("the porters' card", [&] {
            if (StatusOf(kPortersCard) == PointStatus::Destroy) return;
            FightOn(Down({3, 0, 29}), 0.5f);
            LookAt(Down({4, 1.2f, 25}));
            Screenshot("basement-04-laundry");
            WalkInSightOf(LookPlaceOf(kPortersCard));
            PickUp(kPortersCard);
        });
    });
    EXPECT_EQ(BagCore::Ins().GetItemNum(kCardItem), 1);

    // East along the tunnel to the mortuary: its shutter is down, and the reader beside it takes the card.
    Persevere("the mortuary", [&] {
        if (StatusOf(kCardReader) == PointStatus::On) return;
        FightOn(Down({3, 0, 33.25f}), 0.5f);
        FightOn(Down({30.6f, 0, 33}), 0.4f);
        Use(kShutter);
        Step(10);
        EXPECT_EQ(StatusOf(kShutter), PointStatus::Lock);
        LookAt(LookPlaceOf(kCardReader));
        Screenshot("basement-06-mortuary-door");
        Use(kCardReader);
        Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
        touch.Tap("BagUI/Use");
        Await("the reader", [] { return StatusOf(kCardReader) == PointStatus::On; }, 5 + serverSlack);
    });
    EXPECT_EQ(StatusOf(kShutter), PointStatus::On);
    // The basement is done with; what is left of the chapter is on the roof.
    EXPECT_EQ(Objective(), "Climb the stairwell to the roof");
    Advance(2);
    // The rounds on the trolley; taking them saves the level, the open shutter with it.
    Persevere("the cold store", [&] {
        FightOn(Down({30, 0, 29}), 0.5f);
        Screenshot("basement-07-cold-store");
        WalkInSightOf(LookPlaceOf(kMortuaryRounds));
        PickUp(kMortuaryRounds);
    });

    // Quit, and come back to the basement's lantern, with the ghost dead and the mortuary open.
    const std::initializer_list<int> kept{kLiftB, kCardReader, kShutter, kPortersCard, kBasementMap};
    Settle();
    const std::map<int, int> saved = Statuses(kept);
    ComeBack("Scene2");
    EXPECT_EQ(StoryStep(), 3);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLiftSaveB);
    EXPECT_TRUE(InBasement());
    EXPECT_EQ(Statuses(kept), saved);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kBasementMapItem), 1);
    Advance(1.5f);
    LookAt(Down({20, 1.5f, 35.5f}));
    Screenshot("basement-08-again");

    // The way back up: the stairwell's flight to the first floor, and down again.
    FightOn(Down({23.7f, 0, 38}), 0.4f);
    OpenDoor(kStairDoorB);
    FightOn(Down({26.2f, 0, 40.6f}), 0.4f);
    LookAt(Down({31, 1.5f, 40.7f}));
    Screenshot("basement-09-stairwell");
    FightOn({26, 0, 38.2f}, 0.5f);
    EXPECT_GT(Me().y, -0.2f) << "up on the first floor";
    LookAt({31, -1.5f, 37.3f});
    Screenshot("basement-10-flight-down");
    FightOn(Down({26.2f, 0, 38.2f}), 0.5f);
    EXPECT_TRUE(InBasement());

    // Through the cold store to the chapel of rest, where the book takes the player home.
    FightOn(Down({30.6f, 0, 33}), 0.4f);
    FightOn(Down({31, 0, 25}), 0.4f);
    // The chapel of rest is walk-only: the gun goes away at its door, so there is no fighting in it.
    WalkTo(Down({31, 0, 22.8f}), 0.4f);
    WalkTo(Down({31, 0, 21}), 0.4f);
    ASSERT_TRUE(LevelCore::Ins().GetPoint(kBook)->IsLoaded());
    EXPECT_GE(LevelCore::Ins().GetPoint(kBook)->AreaId(), 3) << "a walk-only room";
    // Low, so that the book on its stand stands above the gun in the view.
    LookAt(LookPlaceOf(kBook) + Vector3(0, -0.5f, 0));
    Screenshot("basement-11-chapel-of-rest");
    Use(kBook);
    Await(
        "the bedroom",
        [] { return SceneCore::Ins().IsCurScene("Scene12") && !LoadingUI::IsOpen() && !UILocker::IsUILocked(); }, 40);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kBedroomRevivePoint);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, kLiftSaveB);
    Keep("3a");
}

}  // namespace
}  // namespace nf
