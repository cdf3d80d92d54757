// A boss's wake plays a cutscene that holds the player: nothing strikes him while it plays, nor while the boss roars
// after it, and the fight is his own from the moment that the view comes back, whole. The same holds for a second
// form's entrance, which its first form's death starts while that form's blows may still be on their way. A death in
// the fight puts the boss back to sleep, and the player comes to at his lantern, wherever he fell.
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>

#include "enemies/BossEnemy.h"
#include "enemies/ToEnemyDamage.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemyMoveSkill.h"
#include "enemies/skills/EnemySkillBase.h"
#include "framework/EventTool.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GivingThanks.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "player/PlayerCharacterCtrl.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

constexpr int kRoofSave = 10011350, kRoofDoor = 10011351, kRoofBoss = 10011352, kRoofBossRisen = 10019003;
constexpr int kRoofWakeLinePoint = 11033401;
constexpr int kHeadlandLantern = 10011454, kIslandBoss = 11044020, kIslandBossRisen = 11044021;
constexpr int kLastLantern = 10011280, kTheEnd = 10011281;
/// The middle of the island boss's mark, where its first entrance leaves the player, and a place on the line across
/// the roof that wakes its boss, a step from where its first entrance leaves him.
constexpr Vector3 kIslandMark{535, 0, 573}, kRoofWakeLine{21.5f, 18, 36.5f};

class BossWakeTest : public JourneyTest {
protected:
    static bool Held() { return PlayerCore::Ins().PlayerCtrl()->IsInTimeline() || TimeTools::IsPause(); }
    static float Hp() { return PlayerCore::Ins().PlayerAttr().Hp; }

    /// The story's level holds the roof's boss, the step's layer of enemies the island's.
    static Handle<EnemyBase> Boss(int pointId) {
        Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        if (!point) point = LevelCore::Ins().GetEnemy(pointId);
        return point && point->IsLoaded() ? point->Instance<EnemyBase>() : nullptr;
    }

    /// Wakes the boss, walking from `way[0]` towards `way[1]`, lets it kill the player at `fell`, on the touch that
    /// wakes it, and comes to again by the death window's button: at the lantern, the boss asleep and no cutscene,
    /// and all of it once more, as a player who tries again meets it.
    void DieInTheFightTwice(std::array<Vector3, 2> way, int boss, Vector3 fell, int lantern) {
        for (int death = 1; death <= 2; ++death) {
            SCOPED_TRACE(death);
            WalkTo(way[0], 0.5f);
            WalkOnUntilHeld(way[1]);
            ASSERT_TRUE(StepUntil([] { return !Held(); }, 30));
            WalkTo(fell, 0.3f);
            ASSERT_TRUE(StepUntil([] { return PlayerCore::Ins().IsPlayerDead(); }, 90)) << "the boss spared him";
            ASSERT_LT(Flat(Me(), fell), 0.8f) << "he fell elsewhere";
            Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
            touch.Tap("DeadUI/Continue");
            Await("the revive", [] { return !LoadingUI::IsOpen() && !Held() && !UILocker::IsUILocked(); }, 30);
            Advance(3);
            EXPECT_FALSE(Held()) << "a cutscene after the revive";
            EXPECT_LT(Flat(Me(), PlaceOf(lantern)), 1) << "came to at " << Me().x << "," << Me().z;
            EXPECT_EQ(StatusOf(boss), PointStatus::Hide);
            const Handle<EnemyBase> enemy = Boss(boss);
            EXPECT_FALSE(enemy && enemy->IsFighting());
            EXPECT_EQ(PlayerCore::Ins().PlayerAttr().GetHPPercent(), 1);
        }
    }

    /// A touch of the story's level, or of the step's layer of enemies, as the roof's wake line is.
    static PointStatus TouchStatusOf(int pointId) {
        Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
        const Handle<TheLevel> layer = LevelCore::Ins().CurEnemyLevel();
        if (!point && layer) point = layer->GetPoint(pointId);
        if (!point) Fail("there is no touch {}", pointId);
        return point->CurStatus();
    }

    /// A boss's two forms and the touch that wakes them, and the way onto it: from `from` on towards `ahead`.
    struct Ground {
        const char* name;
        int boss, risen, touch;
        Vector3 from, ahead;
    };
    /// In which form's fight the player walks off, and to where.
    struct Leaving {
        const char* form;
        bool second;
        Vector3 off;
    };

    /// With the first form awake, for each leaving in turn: brings the fight to that form, walks off the ground, and
    /// finds both forms asleep and whole and the touch there; walked onto again, it plays the first entrance, and the
    /// first form fights afresh, whichever form he left. The way back onto the touch, the first time, is saved as
    /// boss-asleep-again-<name>.png.
    void LeaveTheFightAndWakeItAgain(std::span<const Leaving> leavings, const Ground& ground) {
        for (const Leaving& leaving : leavings) {
            SCOPED_TRACE(leaving.form);
            const Handle<EnemyBase> first = Boss(ground.boss);
            ASSERT_TRUE(first);
            first->OnHurt(ToEnemyDamage::Gen(first->CurHpMax * (leaving.second ? 2 : 0.3), 0, 0, 0, 0, kGun), {}, true);
            if (leaving.second) {
                ASSERT_TRUE(StepUntil(
                    [&ground] {
                        const Handle<EnemyBase> second = Boss(ground.risen);
                        return second && second->IsFighting() && second->SpecialStatus() == EnemySpecialStatus::None &&
                               !Held();
                    },
                    40));
            }
            PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
            WalkTo(leaving.off, 0.6f);
            ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
            Advance(1);
            EXPECT_EQ(TouchStatusOf(ground.touch), PointStatus::Show);
            for (const int form : {ground.boss, ground.risen}) {
                EXPECT_EQ(StatusOf(form), PointStatus::Hide) << form;
                const Handle<EnemyBase> enemy = Boss(form);
                EXPECT_FALSE(enemy && (enemy->IsFighting() || enemy->IsDead())) << form;
            }

            PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
            WalkTo(ground.from, 0.5f);
            if (&leaving == &leavings.front()) {
                LookAt({ground.ahead.x, EyePos().y, ground.ahead.z});
                Screenshot(fmt::format("boss-asleep-again-{}", ground.name));
            }
            WalkOnUntilHeld(ground.ahead);
            ExpectAHarmlessEntrance(ground.boss);
            EXPECT_EQ(Boss(ground.boss)->GetHpPercent(), 1);
            EXPECT_EQ(StatusOf(ground.risen), PointStatus::Hide);
        }
    }

    void ArrangeTheRoof() {
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) {
            account.SetRevivePoint(kRoofSave);
            account.GiveWeapon(kGun);
            account.Equip(kGun);
            account.GiveItem(ItemId::Pill, 4);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(3);
            // Every objective before the roof's done, for the display to name the fight.
            for (const int done : kObjectivesBeforeTheIsland) {
                if (done == kRoofDoor) break;
                (*run.mutable_point_statuses())[done] = static_cast<int>(PointStatus::Destroy);
            }
        });
        LogIn();
        EnterGame();
        Settle();
        Await("the door giving", [] { return StatusOf(kRoofDoor) == PointStatus::On; }, 5);
    }

    /// Walks on by the stick towards `ahead` until something takes the player's controls.
    void WalkOnUntilHeld(Vector3 ahead) {
        LookAt({ahead.x, EyePos().y, ahead.z});
        const int stick = touch.Press(TouchTarget("GameUI/Stick"));
        touch.MoveBy(stick, {0, 90});
        const bool held = StepUntil([] { return Held(); }, 10);
        touch.Release(stick);
        ASSERT_TRUE(held) << "nothing woke, at " << Me().x << "," << Me().z;
    }

    /// From the headland's lantern onto the island boss's mark, as play comes to it, through a harmless entrance.
    void WakeTheIslandBoss() {
        ArrangeAshore(kHeadlandLantern);
        WalkTo({548, 0, 575}, 0.5f);
        WalkOnUntilHeld({520, 0, 574});
        ExpectAHarmlessEntrance(kIslandBoss);
    }

    /// From the wake to the end of the boss's entrance, frame by frame, the player's health stays as it was.
    void ExpectAHarmlessEntrance(int boss) {
        const float before = Hp();
        const bool over = StepUntil(
            [&] {
                EXPECT_EQ(Hp(), before) << (Held() ? "in the cutscene" : "during the roar");
                const Handle<EnemyBase> enemy = Boss(boss);
                return enemy && enemy->IsFighting() && enemy->SpecialStatus() == EnemySpecialStatus::None && !Held();
            },
            30);
        ASSERT_TRUE(over) << "the entrance did not end";
        EXPECT_EQ(Hp(), before);
        EXPECT_EQ(PlayerCore::Ins().PlayerAttr().GetHPPercent(), 1);
    }

    /// Lets the first form fight until it has struck the player, then kills it outright.
    void ExpectAHarmlessSecondEntrance(int firstForm) {
        const float whole = Hp();
        (void)StepUntil([&] { return Hp() < whole || PlayerCore::Ins().IsPlayerDead(); }, 15);
        ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
        KillAndExpectAHarmlessSecondEntrance(firstForm);
    }

    /// Kills the first form outright, as the player's last blast would: from its death to the end of its second
    /// form's entrance, frame by frame, nothing takes the player's health, and whatever did would be named. What
    /// strikes him in the three seconds after, once the fight is his own, is written out with what dealt it.
    void KillAndExpectAHarmlessSecondEntrance(int firstForm) {
        const Handle<EnemyBase> first = Boss(firstForm);
        ASSERT_TRUE(first);
        const auto* boss = dynamic_cast<const BossEnemy*>(first.Get());
        ASSERT_TRUE(boss);
        const int second = boss->OtherPhasePoint();
        // Kept by the handler, which outlives this call if an assertion ends it early.
        const auto blow = std::make_shared<std::string>("nothing");
        const auto struck = Action<HurtPlayerEffectType>::Unowned([blow, firstForm, second](HurtPlayerEffectType kind) {
            *blow = fmt::format("a blow of kind {}, the first form {}, the second {}", static_cast<int>(kind),
                                Doing(Boss(firstForm)), Doing(Boss(second)));
        });
        EventTool::Reg(EventKey::OnPlayerGetHurt, struck);
        first->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
        ASSERT_TRUE(first->IsDead());

        float before = Hp();
        bool began = false;
        const bool over = StepUntil(
            [&] {
                if (Held()) began = true;
                EXPECT_EQ(Hp(), before) << (Held()  ? "in the cutscene"
                                            : began ? "during the roar"
                                                    : "as it died")
                                        << ", by " << *blow << ", at " << Me().x << "," << Me().y << "," << Me().z;
                before = Hp();
                const Handle<EnemyBase> enemy = Boss(second);
                return began && enemy && enemy->IsFighting() && enemy->SpecialStatus() == EnemySpecialStatus::None &&
                       !Held();
            },
            40);
        ASSERT_TRUE(over) << "the second form's entrance did not end";
        EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());

        float last = Hp();
        for (float t = 0; t < 3 && !PlayerCore::Ins().IsPlayerDead(); t += 1.0f / 30) {
            Advance(1.0f / 30);
            if (Hp() < last) {
                const Handle<EnemyBase> enemy = Boss(second);
                std::printf("struck %.2f s after the entrance, %.1f m from the boss: %.1f by %s\n", t,
                            enemy ? Flat(enemy->GetTransform().Position() - Me()) : -1.0f, last - Hp(), blow->c_str());
            }
            last = Hp();
        }
        EventTool::UnReg(EventKey::OnPlayerGetHurt, struck);
    }

    /// Waits out the second form's entrance, until it fights and the view is the player's again.
    void AwaitTheSecondForm(int second) {
        ASSERT_TRUE(StepUntil(
            [second] {
                const Handle<EnemyBase> enemy = Boss(second);
                return enemy && enemy->IsFighting() && enemy->SpecialStatus() == EnemySpecialStatus::None && !Held();
            },
            40));
    }

    /// Kills the first form outright, and once the second fights, stands the player at `stand`, facing `yaw`, with the
    /// form at arm's length before him, until it roars: its throw leaves him well back, on walkable ground, and the
    /// fight goes on. Where he lands is saved as <picture>-roar-thrown.png.
    void TakeTheRoar(int firstForm, Vector3 stand, float yaw, const std::string& picture) {
        const Handle<EnemyBase> first = Boss(firstForm);
        ASSERT_TRUE(first);
        const int secondForm = dynamic_cast<const BossEnemy&>(*first).OtherPhasePoint();
        first->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
        AwaitTheSecondForm(secondForm);
        const Handle<EnemyBase> second = Boss(secondForm);
        ASSERT_TRUE(second);

        PlayerCore::Ins().PlayerTransport(stand, FromEuler({0, yaw, 0}));
        const Vector3 ahead = FromEuler({0, yaw, 0}) * Vector3(0, 0, 1);
        second->GetTransform().SetPosition(stand + ahead * 1.2f);
        second->GetTransform().SetRotation(FromEuler({0, yaw + 180, 0}));
        const auto roaring = [&] { return Doing(second).find("HouJiao") != std::string::npos; };
        const auto whole = [] { PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax; };
        ASSERT_TRUE(StepUntil(
            [&] {
                whole();
                return roaring();
            },
            60))
            << "it never roared";
        const Vector3 held = Me();
        ASSERT_TRUE(StepUntil(
            [&] {
                whole();
                return !roaring();
            },
            10));
        Advance(0.5f);

        const float thrown = Flat(Me(), held);
        EXPECT_GT(thrown, 5) << "thrown from " << held.x << "," << held.z << " to " << Me().x << "," << Me().z;
        EXPECT_TRUE(Navigation::Sample(Me(), 0.3f)) << "not on walkable ground";
        EXPECT_TRUE(second->IsFighting());
        LookAt(second->GetTransform().Position() + Vector3(0, 1.6f, 0), 4);
        Screenshot(picture + "-roar-thrown");
    }

    static std::string Doing(const Handle<EnemyBase>& enemy) {
        if (!enemy) return "gone";
        const Handle<EnemySkillBase> released =
            enemy->SkillModule ? enemy->SkillModule->CurReleaseSkill() : Handle<EnemySkillBase>();
        const EnemySkillBase* skill = released.Get();
        return skill ? TypeName(typeid(*skill)) : enemy->IsDead() ? "dead" : "between skills";
    }

    /// Holds the stick so for a quarter of a second, looking at the place.
    void StepAside(Vector3 look, Vector2 stick) {
        LookAt({look.x, EyePos().y, look.z}, 8);
        const int finger = touch.Press(TouchTarget("GameUI/Stick"));
        touch.MoveBy(finger, stick);
        Advance(0.25f);
        touch.Release(finger);
    }

    /// Fights the roof's first form as the window's players do until one of its poison balls has struck him and his
    /// health is down to two thirds or so: standing off at the range that it spits from, backing away as it closes
    /// in and strafing out of its beam, with a pill while he may still take one.
    void TakeAPoisonBall(const Handle<EnemyBase>& first) {
        for (float t = 0; t < 90; t += 0.25f) {
            ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
            const bool poisoned = PlayerCore::Ins().ContainsBuff(PlayerBuffType::Debuff_Poison);
            const float health = PlayerCore::Ins().PlayerAttr().GetHPPercent();
            if (poisoned && health < 0.75f) return;
            if (!poisoned && health < 0.6f) Press(Controls().takePillBtn);
            const float off = Flat(first->GetTransform().Position() - Me());
            const bool beam = Doing(first).find("JiGuang") != std::string::npos;
            StepAside(first->GetTransform().Position(), {beam ? -90.0f : 0.0f, off < 4.3f   ? -60.0f
                                                                               : off > 5.5f ? 60.0f
                                                                                            : 0.0f});
        }
        FAIL() << "no poison ball struck him";
    }

    /// Walks to that distance from the form, looking at it, then strafes left as the kill comes.
    void CloseIn(const Handle<EnemyBase>& first, float distance) {
        for (float t = 0; t < 6; t += 0.25f) {
            const float off = Flat(first->GetTransform().Position() - Me()) - distance;
            if (std::abs(off) < 0.4f) break;
            StepAside(first->GetTransform().Position(), {0, std::clamp(off * 60, -90.0f, 90.0f)});
        }
        StepAside(first->GetTransform().Position(), {-90, 0});
    }
};

TEST_F(BossWakeTest, TheRoofBossesEntranceTakesNothingFromThePlayer) {
    ArrangeTheRoof();
    WalkTo({23, 18, 36.5f}, 0.4f);
    WalkOnUntilHeld({4.5f, 18, 36.5f});
    ExpectAHarmlessEntrance(kRoofBoss);
    ExpectAHarmlessSecondEntrance(kRoofBoss);
}

/// As the window's players fight it: poisoned by one of its balls, at two thirds of his health or so, strafing left
/// with the first form at this distance as it dies.
class RoofBossWakeTest : public BossWakeTest, public testing::WithParamInterface<float> {};

TEST_P(RoofBossWakeTest, ThePoisonedPlayerLosesNothingThroughTheSecondEntrance) {
    ArrangeTheRoof();
    WalkTo({23, 18, 36.5f}, 0.4f);
    WalkOnUntilHeld({4.5f, 18, 36.5f});
    ExpectAHarmlessEntrance(kRoofBoss);
    const Handle<EnemyBase> first = Boss(kRoofBoss);
    TakeAPoisonBall(first);
    CloseIn(first, GetParam());
    const float health = PlayerCore::Ins().PlayerAttr().GetHPPercent();
    std::printf("the first form dies %.1f m away, his health at %.0f%%\n",
                Flat(first->GetTransform().Position() - Me()), health * 100);
    KillAndExpectAHarmlessSecondEntrance(kRoofBoss);
}

// At its feet, at the pump gun's range and from farther off.
INSTANTIATE_TEST_SUITE_P(Distances, RoofBossWakeTest, testing::Values(0.8f, 3.0f, 8.0f));

TEST_F(BossWakeTest, TheIslandBossesEntranceTakesNothingFromThePlayer) {
    WakeTheIslandBoss();
    ExpectAHarmlessSecondEntrance(kIslandBoss);
}

/// The same on the island: struck down to three quarters of his health or less, strafing left with the first form at
/// this distance as it dies.
class IslandBossWakeTest : public BossWakeTest, public testing::WithParamInterface<float> {};

TEST_P(IslandBossWakeTest, TheStruckPlayerLosesNothingThroughTheSecondEntrance) {
    WakeTheIslandBoss();
    const Handle<EnemyBase> first = Boss(kIslandBoss);
    ASSERT_TRUE(StepUntil([] { return PlayerCore::Ins().PlayerAttr().GetHPPercent() < 0.75f; }, 30));
    ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
    CloseIn(first, GetParam());
    KillAndExpectAHarmlessSecondEntrance(kIslandBoss);
}

INSTANTIATE_TEST_SUITE_P(Distances, IslandBossWakeTest, testing::Values(0.8f, 3.0f, 8.0f));

/// A shot towards the lane's hut brings its drowned sailors into the second form's fight, as it does in play; the
/// kill comes while one of them swings at the player from within his reach, and nothing that the sailor does while
/// the death's cutscene holds the player takes his health.
TEST_F(BossWakeTest, ALaneSailorStrikesNothingWhileTheSecondFormsDeathHoldsThePlayer) {
    WakeTheIslandBoss();
    const auto* first = dynamic_cast<const BossEnemy*>(Boss(kIslandBoss).Get());
    ASSERT_TRUE(first);
    const int second = first->OtherPhasePoint();
    KillAndExpectAHarmlessSecondEntrance(kIslandBoss);
    ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());

    const auto sailorAtHand = [] {
        for (const Handle<LevelEnemy>& fighter : LevelCore::Ins().FightEnemies()) {
            const auto* enemy = dynamic_cast<const EnemyBase*>(fighter.Get());
            if (!enemy || dynamic_cast<const BossEnemy*>(enemy) || enemy->IsDead() ||
                Flat(enemy->GetTransform().Position() - Me()) > 2.5f) {
                continue;
            }
            const Handle<EnemySkillBase> skill =
                enemy->SkillModule ? enemy->SkillModule->CurReleaseSkill() : Handle<EnemySkillBase>();
            if (skill && !dynamic_cast<const EnemyMoveSkill*>(skill.Get())) return true;
        }
        return false;
    };
    LookAt({536, EyePos().y, 556});
    const int trigger = touch.Press(TouchTarget(Controls().attackBtn));
    Step(6);
    touch.Release(trigger);
    ASSERT_TRUE(StepUntil([&] { return sailorAtHand() || PlayerCore::Ins().IsPlayerDead(); }, 40)) << "no sailor came";
    ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());

    const Handle<EnemyBase> boss = Boss(second);
    ASSERT_TRUE(boss);
    boss->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    ASSERT_TRUE(StepUntil([] { return Held() || PlayerCore::Ins().IsPlayerDead(); }, 15)) << "no death cutscene";
    float before = Hp();
    const bool over = StepUntil(
        [&] {
            if (Held()) EXPECT_EQ(Hp(), before) << "struck in the death's cutscene";
            before = Hp();
            return !Held();
        },
        30);
    ASSERT_TRUE(over) << "the death's cutscene did not end";
    EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());
}

/// Round the north of the boss's mark from the headland, for the causeway and its lantern, whose credits end the
/// story: the boss wakes on the way, and the credits wait for its end.
TEST_F(BossWakeTest, TheWayPastTheSleepingIslandBossToTheCreditsWakesIt) {
    ArrangeAshore(kHeadlandLantern);
    WalkTo({548, 0, 577}, 0.5f);
    WalkTo({542, 0, 586}, 0.5f);
    WalkOnUntilHeld({535, 0, 594});
    EXPECT_NE(LevelCore::Ins().CurRevivePointUnitId, kLastLantern);
    ExpectAHarmlessEntrance(kIslandBoss);
    EXPECT_LT(Flat(Me(), kIslandMark), 0.5f);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHeadlandLantern);
}

/// The credits walk waits for the boss's end: a player who runs past it, awake, along the causeway meets neither the
/// lantern nor the ending; the second form's death opens both, and the lantern then takes him into the credits.
TEST_F(BossWakeTest, TheCreditsWalkOpensOnlyWithTheIslandBossesSecondDeath) {
    const auto creditsRoll = [] {
        const Handle<GivingThanks> credits = UITools::GivingThanks();
        return credits && credits->GetObject().IsActiveInHierarchy();
    };
    const auto walkFromTheLantern = [&](float beyond) {
        const Vector3 lantern = PlaceOf(kLastLantern);
        PlayerCore::Ins().PlayerTransport(lantern + Vector3{0, 0, -3}, FromEuler({0, 0, 0}));
        Step(10);
        StrollTo(lantern + Vector3{0, 0, beyond});
        Step(30);
    };
    WakeTheIslandBoss();

    // Along the whole causeway, through both, with the first form at his back.
    walkFromTheLantern(PlaceOf(kTheEnd).z - PlaceOf(kLastLantern).z + 1.5f);
    ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
    EXPECT_FALSE(creditsRoll());
    EXPECT_FALSE(Held());
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene4"));
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kHeadlandLantern);
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Hide);
    EXPECT_EQ(StatusOf(kTheEnd), PointStatus::Hide);

    // Back on the boss's ground, both forms killed outright, the second once its entrance is over.
    PlayerCore::Ins().PlayerTransport({535, 0, 575}, FromEuler({0, 180, 0}));
    Step(30);
    const Handle<EnemyBase> first = Boss(kIslandBoss);
    ASSERT_TRUE(first);
    first->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    ASSERT_TRUE(StepUntil(
        [] {
            const Handle<EnemyBase> second = Boss(kIslandBossRisen);
            return second && second->IsFighting() && second->SpecialStatus() == EnemySpecialStatus::None && !Held();
        },
        40));
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Hide) << "the first form's death opened the walk";
    Boss(kIslandBossRisen)->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    // It sinks in a cutscene of its own, after its death has destroyed both points.
    Await("its sinking", [] { return Held(); }, 20);
    Await("the ground again", [] { return !Held() && !UILocker::IsUILocked(); }, 20);
    Settle();
    EXPECT_EQ(StatusOf(kIslandBossRisen), PointStatus::Destroy);
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Show);
    EXPECT_EQ(StatusOf(kTheEnd), PointStatus::Show);

    walkFromTheLantern(2);
    EXPECT_TRUE(creditsRoll());
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kLastLantern);
    EXPECT_EQ(StatusOf(kLastLantern), PointStatus::Destroy);
}

/// A player who walks off the roof boss's ground in the middle of its fight, back through its door and down the
/// stairwell, in either form's fight, leaves both forms asleep again, whole: climbing back, he finds the line across
/// the roof there to wake it again. Anywhere on the roof is its ground: round the hut to the supplies south of it, or
/// in at its door onto the landing by the lantern, he is still in the fight.
TEST_F(BossWakeTest, WalkingOffTheRoofBossesGroundPutsItBackToSleepUntilTheWakeLineWakesItAgain) {
    const Leaving leavings[] = {{"the first", false, {34.5f, 15, 37.5f}}, {"the second", true, {34.5f, 15, 37.5f}}};
    const Ground roof{"roof", kRoofBoss, kRoofBossRisen, kRoofWakeLinePoint, {23, 18, 36.5f}, {4.5f, 18, 36.5f}};
    ArrangeTheRoof();
    WalkTo(roof.from, 0.5f);
    WalkOnUntilHeld(roof.ahead);
    ExpectAHarmlessEntrance(kRoofBoss);
    for (const Vector3& still : {Vector3{35.5f, 18, 24.5f}, Vector3{28.5f, 18, 35.3f}, Vector3{26.4f, 18, 41.5f}}) {
        PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
        WalkTo(still, 0.4f);
        Advance(0.5f);
        EXPECT_TRUE(Boss(kRoofBoss)->IsFighting()) << "asleep at " << still.x << "," << still.z;
        EXPECT_EQ(StatusOf(kRoofBoss), PointStatus::Show);
    }
    LeaveTheFightAndWakeItAgain(leavings, roof);
    LookAt(Boss(kRoofBoss)->CenterTransform()->Position());
    Screenshot("boss-awake-again-roof");
}

/// The second form's death ends the fight for good: however he stands on the roof, on the line that woke it too, the
/// line does not come back, and nothing shows the first form again, through the death's cutscene in the hospital
/// after it and on to the story's fourth step.
TEST_F(BossWakeTest, TheRoofBossesSecondDeathOnTheWakeLineBringsNeitherTheLineNorTheFirstFormBack) {
    ArrangeTheRoof();
    WalkTo({23, 18, 36.5f}, 0.5f);
    WalkOnUntilHeld({4.5f, 18, 36.5f});
    ExpectAHarmlessEntrance(kRoofBoss);
    Boss(kRoofBoss)->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    ASSERT_TRUE(StepUntil(
        [] {
            const Handle<EnemyBase> second = Boss(kRoofBossRisen);
            return second && second->IsFighting() && second->SpecialStatus() == EnemySpecialStatus::None && !Held();
        },
        40));
    PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
    WalkTo(kRoofWakeLine, 0.3f);
    Boss(kRoofBossRisen)->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    bool lineBack = false, firstShown = false;
    const bool over = StepUntil(
        [&] {
            // The step's layer, and the line with it, goes as the story moves on.
            const Handle<TheLevel> layer = LevelCore::Ins().CurEnemyLevel();
            const Handle<LevelPoint> line = layer ? layer->GetPoint(kRoofWakeLinePoint) : Handle<LevelPoint>();
            lineBack |= line && line->CurStatus() == PointStatus::Show;
            firstShown |= StatusOf(kRoofBoss) == PointStatus::Show;
            return LevelCore::Ins().levelSaveCache.GetGameProgress() == 4;
        },
        40);
    ASSERT_TRUE(over) << "the story did not move on";
    EXPECT_FALSE(lineBack);
    EXPECT_FALSE(firstShown);
    EXPECT_EQ(StatusOf(kRoofBoss), PointStatus::Destroy);
    EXPECT_EQ(StatusOf(kRoofBossRisen), PointStatus::Destroy);
}

/// A death in the second form's fight leaves the first form there to wake, as a death in the first form's does.
TEST_F(BossWakeTest, ADeathInTheIslandBossesSecondFormsFightLeavesItsFirstFormToWakeAgain) {
    WakeTheIslandBoss();
    Boss(kIslandBoss)->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
    ASSERT_TRUE(StepUntil(
        [] {
            const Handle<EnemyBase> second = Boss(kIslandBossRisen);
            return second && second->IsFighting() && second->SpecialStatus() == EnemySpecialStatus::None && !Held();
        },
        40));
    PlayerCore::Ins().PlayerAttr().Hp = 1;
    ASSERT_TRUE(StepUntil([] { return PlayerCore::Ins().IsPlayerDead(); }, 60)) << "the second form spared him";
    Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
    touch.Tap("DeadUI/Continue");
    Await("the revive", [] { return !LoadingUI::IsOpen() && !Held() && !UILocker::IsUILocked(); }, 30);
    Advance(3);
    EXPECT_LT(Flat(Me(), PlaceOf(kHeadlandLantern)), 1);
    for (const int form : {kIslandBoss, kIslandBossRisen}) EXPECT_EQ(StatusOf(form), PointStatus::Hide) << form;

    WalkTo({548, 0, 575}, 0.5f);
    WalkOnUntilHeld({520, 0, 574});
    ExpectAHarmlessEntrance(kIslandBoss);
    EXPECT_EQ(Boss(kIslandBoss)->GetHpPercent(), 1);
}

/// A player who walks off the island boss's ground in the middle of its fight, by the headland or by the lane, leaves
/// both forms asleep again, whole, and the mark there to wake them: walked onto again, it plays the first entrance, and
/// the first form fights afresh, whichever form he left.
TEST_F(BossWakeTest, WalkingOffTheIslandBossesGroundPutsItBackToSleepUntilTheMarkWakesItAgain) {
    constexpr int kIslandMarkPoint = 10011550;
    const struct {
        const char* form;
        bool second;
        Vector3 off;
    } leavings[] = {{"the first, to the headland", false, {570, 0, 566}},
                    {"the second, down the lane", true, {530, 0, 538}}};
    WakeTheIslandBoss();
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.form);
        const Handle<EnemyBase> first = Boss(kIslandBoss);
        ASSERT_TRUE(first);
        first->OnHurt(ToEnemyDamage::Gen(first->CurHpMax * (leaving.second ? 2 : 0.3), 0, 0, 0, 0, kGun), {}, true);
        if (leaving.second) AwaitTheSecondForm(kIslandBossRisen);
        PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
        WalkTo(leaving.off, 0.6f);
        ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
        Advance(1);
        EXPECT_EQ(StatusOf(kIslandMarkPoint), PointStatus::Show);
        for (const int form : {kIslandBoss, kIslandBossRisen}) {
            EXPECT_EQ(StatusOf(form), PointStatus::Hide) << form;
            const Handle<EnemyBase> enemy = Boss(form);
            EXPECT_FALSE(enemy && (enemy->IsFighting() || enemy->IsDead())) << form;
        }

        // Back by the headland's way onto the mark (past the lane's crew, whose blows are not what is tested): the
        // first entrance, and the first form whole.
        WalkTo({548, 0, 575}, 0.5f);
        PlayerCore::Ins().PlayerAttr().Hp = PlayerCore::Ins().PlayerAttr().HpMax;
        WalkOnUntilHeld({520, 0, 574});
        ExpectAHarmlessEntrance(kIslandBoss);
        EXPECT_EQ(Boss(kIslandBoss)->GetHpPercent(), 1);
        EXPECT_EQ(StatusOf(kIslandBossRisen), PointStatus::Hide);
    }
}

/// At arm's length the island boss's second form roars and throws the player off, some thirteen metres: from its lane
/// side, out through its way into the lane, where the fight goes on. Walking off its ground puts both forms back to
/// sleep, so the ground that counts reaches as far as a throw.
TEST_F(BossWakeTest, TheIslandBossesRoarThrowsThePlayerOutIntoTheLaneAndTheFightGoesOn) {
    WakeTheIslandBoss();
    // Backed up towards the lane's way out, facing north into the ground.
    TakeTheRoar(kIslandBoss, {535, 0, 566}, 0, "islandboss");
    EXPECT_EQ(StatusOf(kIslandBossRisen), PointStatus::Show);
    EXPECT_EQ(StatusOf(10011550), PointStatus::Hide) << "the mark is back, as if he had walked off";
}

/// The roof boss's second form roars alike, with the length of the roof behind the player.
TEST_F(BossWakeTest, TheRoofBossesRoarThrowsThePlayerDownTheRoof) {
    ArrangeTheRoof();
    WalkTo({23, 18, 36.5f}, 0.4f);
    WalkOnUntilHeld({4.5f, 18, 36.5f});
    ExpectAHarmlessEntrance(kRoofBoss);
    TakeTheRoar(kRoofBoss, {3, 18, 31.5f}, 270, "roof");
}

/// A run saved between the two forms' deaths when the first form's death still destroyed it wakes that form again.
TEST_F(BossWakeTest, ASaveWithOnlyTheIslandBossesFirstFormDestroyedWakesItAgain) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        (*account.state.mutable_run()->mutable_point_statuses())[kIslandBoss] = static_cast<int>(PointStatus::Destroy);
    });
    WakeTheIslandBoss();
    EXPECT_EQ(Boss(kIslandBoss)->GetHpPercent(), 1);
}

TEST_F(BossWakeTest, ADeathOnTheRoofBossesWakeLineComesToAtTheLanternWithTheBossAsleep) {
    ArrangeTheRoof();
    DieInTheFightTwice({Vector3{23, 18, 36.5f}, Vector3{4.5f, 18, 36.5f}}, kRoofBoss, kRoofWakeLine, kRoofSave);
}

TEST_F(BossWakeTest, ADeathInTheIslandBossesFightComesToAtTheLanternWithTheBossAsleep) {
    ArrangeAshore(kHeadlandLantern);
    DieInTheFightTwice({Vector3{548, 0, 575}, Vector3{520, 0, 574}}, kIslandBoss, kIslandMark, kHeadlandLantern);
}

}  // namespace
}  // namespace nf
