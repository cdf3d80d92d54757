// The island's people, played by touches alone against the development server, from where the island's journey leaves
// the visitor: at the headland's lantern below the lighthouse, at the story's fourth step, the boats and the wreck
// behind them. The shells at the edge of the boss's open ground; the field, where the basketball lies under its hoop;
// the boatswain in the yard, whose rack is bare, for the cutlass came from the wreck; the boathouse with the crew's
// list and a keepsake; the village lane and its sailors; the fish factory's quiet corner with the other keepsake; and
// back up the lane to the open ground, where both forms of the island's boss are fought through their cutscenes with
// what the story has given. The game is quit and the player logs in again at the start and after the boss, and finds
// the island as the server kept it; the chapter is kept for the ending's journey. A screenshot of each place and of
// each form goes to build/screens/, and of the chapter's end to story-5-end.png.
#include "engine/scene/Scenes.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineKinds.h"
#include "services/Ids.h"

namespace nf {
namespace {

// The crew, in the step's layer.
constexpr int kLaneSailor = 11044001, kLaneSailorNorth = 11044002, kYardDeckhand = 11044003;
constexpr int kLaneSailorWest = 11044004, kArenaDeckhand = 11044005, kBoatswain = 11044010;
constexpr int kBoss = 11044020, kBossRisen = 11044021;
constexpr std::array kCrew{kLaneSailor, kLaneSailorNorth, kYardDeckhand, kLaneSailorWest, kArenaDeckhand, kBoatswain};
// What they guard.
constexpr int kArenaMark = 10011550, kCutlassRack = 10011551, kHoop = 10011552, kFieldMark = 10011553;
constexpr int kCrewList = 10011554, kFactoryKeepsake = 10011270, kBoathouseKeepsake = 10011271;
constexpr int kBoathouseRounds = 10011560, kYardPills = 10011561, kArenaRounds = 10011562, kArenaShells = 10011563;
constexpr int kArenaPills = 10011564, kBoathousePills = 10011620, kFieldRounds = 10011565;
/// The pump gun from the director's office, and its shells. The hospital leaves both guns as they were found.
constexpr int kShotgun = 1030201, kShells = 50503;
/// How near the player keeps to a form of the boss, in metres: inside the reach of its shot and its grenade.
constexpr float kCloseIn = 4;
/// Below this share of its health a form is finished before anyone else is dealt with.
constexpr float kAllButDown = 0.15f;
/// Where the island's journey leaves the player.
constexpr int kHeadlandLantern = 10011454;

class IslandBossJourneyTest : public JourneyTest {
protected:
    static std::map<int, int> Statuses(std::initializer_list<int> points) {
        std::map<int, int> statuses;
        for (const int id : points) statuses[id] = LevelCore::Ins().GetPointStatus(id);
        return statuses;
    }

    static std::map<int, int64_t> Carried() {
        std::map<int, int64_t> carried;
        for (const int id : {kPistolRounds, kShells, ItemId::Pill}) carried[id] = BagCore::Ins().GetItemNum(id);
        // The rounds in the magazines too, which a reload moves between bag and gun without telling the server.
        for (const auto& [gun, rounds] : {std::pair{kGun, kPistolRounds}, std::pair{kShotgun, kShells}}) {
            const auto data = WeaponCore::Ins().GetWeaponData(gun);
            if (data && data->Level() > 0) carried[rounds] += data->magazine;
        }
        return carried;
    }

    /// Picks up the pills, unless the player carries as many as the bag holds, and leaves them lying for later.
    void PickUpPills(int pointId) {
        if (BagCore::Ins().IsPropMax(ItemId::Pill)) return;
        PickUp(pointId);
    }

    /// Walks on, killing on the way whichever of the crew comes for the player.
    void FightOn(Vector3 goal, float within = 0.5f) {
        KillFighters(kCrew);
        WalkTo(goal, within);
        KillFighters(kCrew);
    }

    /// Waits out a boss's entrance, which holds the game while it plays, and takes a picture of it.
    void WatchTheEntrance(int boss, const std::string& picture) {
        Await("the entrance", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 20);
        Advance(1.5f);
        Screenshot("islandboss-" + picture);
        Await(
            "the fight", [boss] { return EnemyAt(boss) && Enemy(boss).SpecialStatus() == EnemySpecialStatus::None; },
            15);
        Settle();
    }

    /// Takes the gun of that slot from the wheel, which comes up once a pill on its way down has been swallowed.
    void TakeUp(const std::string& slot) {
        Tap(TouchTarget(Controls().wheelBtn->selfBtn));
        Await("the wheel", [] { return IsShown("GameUI/Wheel"); }, 3);
        Tap("GameUI/Wheel/" + slot);
        if (IsShown("GameUI/Wheel")) Tap("GameUI/Wheel/Shade");
        Step(40);
    }

    /// A few swipes towards the place; a boss's blows and throws may shake the view, so this never insists.
    void TurnTowards(Vector3 place) {
        for (int swipe = 0; swipe < 6; ++swipe) {
            const Vector3 want = place - EyePos(), now = Eye().GetTransform().Forward();
            const float yaw = Wrapped(YawOf(want) - YawOf(now)), pitch = PitchOf(want) - PitchOf(now);
            if (std::abs(yaw) < 3 && std::abs(pitch) < 3) return;
            const int eye = touch.Press(TouchTarget(Controls().rotateArea));
            touch.MoveBy(eye,
                         {std::clamp(yaw * yawGain, -300.0f, 300.0f), std::clamp(pitch * pitchGain, -200.0f, 200.0f)});
            touch.Release(eye);
            Step();
        }
    }

    /// Turns to the form, takes its picture in the fight, and shoots it down, shot after shot, taking a pill when
    /// low, as a player stands and fights a boss in the open.
    void FightTheForm(int boss, const std::string& picture) {
        TurnTowards(Enemy(boss).GetTransform().Position() + Vector3(0, 1.6f, 0));
        Advance(0.5f);
        Screenshot("islandboss-" + picture);
        const Handle<EnemyBase> enemy = EnemyAt(boss);
        for (int shot = 0; !enemy->IsDead(); ++shot) {
            if (shot > 150) Fail("the boss {} outlived 150 shots", boss);
            if (PlayerCore::Ins().IsPlayerDead()) {
                Fail("killed by the boss {} after {} shots, with {:.0f}% of its health left and {} pills", boss, shot,
                     100 * enemy->GetHpPercent(), BagCore::Ins().GetItemNum(ItemId::Pill));
            }
            AwaitInput();
            if (PlayerCore::Ins().PlayerAttr().GetHPPercent() < 0.5f && BagCore::Ins().GetItemNum(ItemId::Pill) > 0) {
                Press(Controls().takePillBtn);
                Step(30);
            }
            // One of the crew drawn in by the fight is shot down first, before it can strike from behind; but a form
            // all but down is finished first, for a blow at a sailor beside it could end it while the view is his.
            for (const int id : kCrew) {
                const Handle<EnemyBase> sailor = EnemyAt(id);
                if (enemy->GetHpPercent() > kAllButDown && sailor && !sailor->IsDead() &&
                    sailor->EnemyStateEnum() != EnemyState::Idle &&
                    Flat(Me(), sailor->GetTransform().Position()) < kCloseIn * 2) {
                    Kill(id);
                }
            }
            // A reload runs to its end, a shot would break it off, and the player backs away from the blows meanwhile.
            if (PlayerCore::Ins().Player()->IsDoing(PlayerAction::Reload)) {
                TurnTowards(enemy->GetTransform().Position() + Vector3(0, 1.4f, 0));
                const int stick = touch.Press(TouchTarget("GameUI/Stick"));
                touch.MoveBy(stick, {0, -90});
                Step(10);
                touch.Release(stick);
                continue;
            }
            // Out of shells, the pistol.
            const PlayerWeaponBase* gun = PlayerCore::Ins().Player()->CurWeapon().Get();
            if (gun && gun->Config().ID == kShotgun && gun->Data().IsMagazineEmpty() &&
                BagCore::Ins().GetAmmoCount(kShells) == 0) {
                TakeUp("PistolSlot");
            }
            TurnTowards(enemy->GetTransform().Position() + Vector3(0, 1.4f, 0));
            // Out of rounds too, the player walks up to the form and strikes it with the melee weapon.
            const PlayerWeaponBase* held = PlayerCore::Ins().Player()->CurWeapon().Get();
            if (held && held->Data().IsMagazineEmpty() && BagCore::Ins().GetAmmoCount(held->Config().BulletID) == 0) {
                const int stick = touch.Press(TouchTarget("GameUI/Stick"));
                touch.MoveBy(stick, {0, 90});
                Step(8);
                touch.Release(stick);
                Press(Controls().meleeBtn);
                Step(18);
                continue;
            }
            // The pump gun's spread wants it close, and up close the form neither spits nor throws.
            if (Flat(Me(), enemy->GetTransform().Position()) > kCloseIn) {
                const int stick = touch.Press(TouchTarget("GameUI/Stick"));
                touch.MoveBy(stick, {0, 90});
                Step(8);
                touch.Release(stick);
            }
            const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
            Step(14);
            touch.Release(trigger);
            Step(10);
        }
    }
};

TEST_F(IslandBossJourneyTest, TheCrewTheBoatswainAndBothFormsOfTheBossByTouches) {
    // Where the island's journey left the visitor, at the headland's lantern, and after a quit and a login, the same.
    ComeFrom("5a");
    ComeIn("Scene4");
    ExpectTheSameAfterComingBack("Scene4");
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHeadlandLantern);
    EXPECT_LT(Flat(Me(), PlaceOf(kHeadlandLantern)), 0.5f);
    Screenshot("islandboss-01-headland");

    // Through the gap into the edge of the boss's open ground, well clear of its middle, for the shells by the rock.
    FightOn({556, 0, 575}, 0.5f);
    FightOn({552, 0, 575}, 0.4f);
    PickUp(kArenaShells);
    EXPECT_EQ(StatusOf(kArenaMark), PointStatus::Show) << "the boss still sleeps";

    // Down to the field, where the basketball drops from its hoop, if it did not as the field was crossed before.
    FightOn({566, 0, 566}, 0.5f);
    FightOn({568, 0, 556}, 0.5f);
    LookAt(PlaceOf(kHoop) + Vector3(0, 1.6f, 0));
    Screenshot("islandboss-08-field-ball");

    // The rounds by the nets, and the pump gun taken up for the yard beyond, through its east side, where the
    // boatswain keeps his rack: he cannot be crept up on.
    FightOn({561.5f, 0, 554.4f}, 0.4f);
    PickUp(kFieldRounds);
    const auto shotgun = WeaponCore::Ins().GetWeaponData(kShotgun);
    const bool pumpGun = shotgun && shotgun->Level() > 0;
    if (pumpGun) TakeUp("ShotgunSlot");
    FightOn({559, 0, 554}, 0.5f);
    LookAt(Enemy(kBoatswain).GetTransform().Position() + Vector3(0, 1.5f, 0), 4);
    Advance(0.5f);
    Screenshot("islandboss-06-yard-boatswain");
    Kill(kBoatswain, {.pillBelow = 0.5f, .pills = 6});
    EXPECT_TRUE(IsDead(kBoatswain));
    FightOn({547.6f, 0, 550.4f}, 0.4f);
    PickUpPills(kYardPills);
    // The rack is bare: the cutlass is the player's since the wreck, and there is only the one.
    FightOn({547, 0, 557.5f}, 0.4f);
    EXPECT_EQ(StatusOf(kCutlassRack), PointStatus::Destroy);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(WeaponId::Cutlass)->Level(), 0);

    // The boathouse, by its yard door: the crew's list on the wall, rounds by the boat, and a trophy from home in the
    // corner. It is walk-only: the gun goes away on its threshold, so nothing is fought in it.
    FightOn({550, 0, 549.6f}, 0.4f);
    WalkTo({550, 0, 546.5f}, 0.4f);
    Screenshot("islandboss-04-boathouse");
    WalkTo({554.4f, 0, 545}, 0.4f);
    Use(kCrewList);
    Step(10);
    Screenshot("islandboss-05-crew-list");
    WalkTo({546, 0, 544}, 0.4f);
    PickUp(kBoathouseRounds);
    PickUpPills(kBoathousePills);
    LookAt(LookPlaceOf(kBoathouseKeepsake));
    EXPECT_TRUE(UseButtonOf(kBoathouseKeepsake) || glm::distance(EyePos(), LookPlaceOf(kBoathouseKeepsake)) > 2);

    // Out by its west door into the village lane, where the sailors loiter.
    FightOn({541, 0, 544}, 0.4f);
    if (!IsDead(kLaneSailor)) {
        LookAt(Enemy(kLaneSailor).GetTransform().Position() + Vector3(0, 1.4f, 0));
        Screenshot("islandboss-03-lane");
        Kill(kLaneSailor);
    }
    FightOn({538, 0, 544}, 0.5f);

    // The fish factory's back corner, by its back door off the lane: a cap from home, on its stand by the shelves.
    FightOn({542, 0, 537.5f}, 0.4f);
    WalkTo({546.5f, 0, 533.9f}, 0.3f);
    LookAt(LookPlaceOf(kFactoryKeepsake));
    EXPECT_TRUE(UseButtonOf(kFactoryKeepsake)) << "the keepsake offers its way home";
    Screenshot("islandboss-02-factory-keepsake");

    // Up the lane to the open ground: the rounds by the barrels and the pills by the rock, along its edge.
    FightOn({542, 0, 537.5f}, 0.4f);
    FightOn({532, 0, 556}, 0.5f);
    FightOn({528.6f, 0, 566.2f}, 0.4f);
    PickUp(kArenaRounds);
    FightOn({525, 0, 566.5f}, 0.4f);
    FightOn({523.6f, 0, 575}, 0.4f);
    PickUpPills(kArenaPills);
    // The pump gun, where the story has given it.
    if (pumpGun && PlayerCore::Ins().Player()->CurWeapon()->Config().ID != kShotgun) TakeUp("ShotgunSlot");
    // Out into the open ground, until the boss comes up and its cutscene takes the view.
    FightOn({527, 0, 573}, 0.4f);
    LookAt({535, 1.6f, 573});
    const int stick = touch.Press(TouchTarget("GameUI/Stick"));
    touch.MoveBy(stick, {0, 90});
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 6));
    touch.Release(stick);
    WatchTheEntrance(kBoss, "09-first-form-rises");
    EXPECT_EQ(StatusOf(kArenaMark), PointStatus::Hide);
    FightTheForm(kBoss, "10-first-form");
    WatchTheEntrance(kBossRisen, "11-second-form-rises");
    FightTheForm(kBossRisen, "12-second-form");
    // It sinks for good, in a cutscene of its own, and leaves its reward where it stood.
    Await("its end", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 20);
    Advance(1.5f);
    Screenshot("islandboss-13-sinks");
    Await(
        "the ground again",
        [] {
            return !TimelineBase::CurPlayingTimeline() && !TimeTools::IsPause() &&
                   !Enemy(kBossRisen).GetObject().IsActiveSelf();
        },
        20);
    Advance(1);
    Settle();
    EXPECT_EQ(StatusOf(kBoss), PointStatus::Destroy);
    EXPECT_EQ(StatusOf(kBossRisen), PointStatus::Destroy);
    // Whoever of the crew the fight drew in is dealt with, with the pistol, and the ground is quiet.
    TakeUp("PistolSlot");
    KillFighters(kCrew);
    EXPECT_EQ(LevelCore::Ins().GetAllEnterFightEnemyCount(), 0);
    LookAt({535, 0.5f, 578});
    Screenshot("islandboss-14-after");

    // After the boss: quit, and come back to the island as the server kept it.
    // The mark is not kept: it comes back, and wakes neither form any more.
    const std::initializer_list<int> kept{kBoss,       kBossRisen,       kCutlassRack, kBoatswain,
                                          kLaneSailor, kBoathouseRounds, kArenaShells, kFieldMark};
    const std::map<int, int> saved = Statuses(kept);
    const std::map<int, int64_t> carried = Carried();
    const int lantern = LevelCore::Ins().CurRevivePointUnitId;
    ComeBack("Scene4");
    EXPECT_EQ(StoryStep(), 4);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, lantern);
    EXPECT_EQ(Statuses(kept), saved);
    EXPECT_EQ(Carried(), carried);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(WeaponId::Cutlass)->Level(), 0);
    EXPECT_FALSE(EnemyAt(kBoss)) << "neither form comes back";
    EXPECT_FALSE(EnemyAt(kBossRisen));
    LookAt({535, 1.5f, 590});
    ChapterPicture("story-5-end");
    Keep("5");
}

}  // namespace
}  // namespace nf
