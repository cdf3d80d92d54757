// A boss's wake plays a cutscene that holds the player: nothing strikes him while it plays, nor while the boss roars
// after it, and the fight is his own from the moment that the view comes back, whole. The same holds for a second
// form's entrance, which its first form's death starts while that form's blows may still be on their way. A death in
// the fight puts the boss back to sleep, and the player comes to at his lantern, wherever he fell.
#include <cstdio>
#include <typeinfo>

#include "enemies/BossEnemy.h"
#include "enemies/ToEnemyDamage.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemySkillBase.h"
#include "level/JourneyTest.h"
#include "player/PlayerCharacterCtrl.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

constexpr int kRoofSave = 10011350, kRoofDoor = 10011351, kRoofBoss = 10011352;
constexpr int kHeadlandLantern = 10011454, kIslandBoss = 11044020;
/// The middle of the island boss's mark, where its first entrance leaves the player.
constexpr Vector3 kIslandMark{535, 0, 573};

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

    /// Walks on by the stick towards `ahead` until something takes the player's controls.
    void WalkOnUntilHeld(Vector3 ahead) {
        LookAt({ahead.x, EyePos().y, ahead.z});
        const int stick = touch.Press(TouchTarget("GameUI/Stick"));
        touch.MoveBy(stick, {0, 90});
        const bool held = StepUntil([] { return Held(); }, 10);
        touch.Release(stick);
        ASSERT_TRUE(held) << "nothing woke, at " << Me().x << "," << Me().z;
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

    /// Lets the first form fight until it has struck the player, then kills it outright: from its death to the end
    /// of its second form's entrance, frame by frame, nothing takes the player's health. What strikes him in the two
    /// seconds after, once the fight is his own, is written out.
    void ExpectAHarmlessSecondEntrance(int firstForm) {
        const float whole = Hp();
        (void)StepUntil([&] { return Hp() < whole || PlayerCore::Ins().IsPlayerDead(); }, 15);
        ASSERT_FALSE(PlayerCore::Ins().IsPlayerDead());
        const Handle<EnemyBase> first = Boss(firstForm);
        ASSERT_TRUE(first);
        const auto* boss = dynamic_cast<const BossEnemy*>(first.Get());
        ASSERT_TRUE(boss);
        const int second = boss->OtherPhasePoint();
        first->OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, kGun), {}, true);
        ASSERT_TRUE(first->IsDead());

        float before = Hp();
        bool began = false;
        const bool over = StepUntil(
            [&] {
                if (Held()) began = true;
                EXPECT_EQ(Hp(), before) << (Held() ? "in the cutscene" : began ? "during the roar" : "as it died");
                before = Hp();
                const Handle<EnemyBase> enemy = Boss(second);
                return began && enemy && enemy->IsFighting() && enemy->SpecialStatus() == EnemySpecialStatus::None &&
                       !Held();
            },
            40);
        ASSERT_TRUE(over) << "the second form's entrance did not end";
        EXPECT_FALSE(PlayerCore::Ins().IsPlayerDead());

        float last = Hp();
        for (float t = 0; t < 2; t += 1.0f / 30) {
            Advance(1.0f / 30);
            if (Hp() < last) {
                const Handle<EnemyBase> enemy = Boss(second);
                const Handle<EnemySkillBase> released =
                    enemy && enemy->SkillModule ? enemy->SkillModule->CurReleaseSkill() : Handle<EnemySkillBase>();
                const EnemySkillBase* skill = released.Get();
                std::printf("struck %.2f s after the entrance, %.1f m from the boss: %.1f by %s\n", t,
                            enemy ? Flat(enemy->GetTransform().Position() - Me()) : -1.0f, last - Hp(),
                            skill ? typeid(*skill).name() : "no skill");
            }
            last = Hp();
        }
    }
};

TEST_F(BossWakeTest, TheRoofBossesEntranceTakesNothingFromThePlayer) {
    SkipTutorials();
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kRoofSave);
        account.GiveWeapon(kGun);
        account.Equip(kGun);
        account.state.mutable_run()->set_progress(3);
    });
    LogIn();
    EnterGame();
    Settle();
    Await("the door giving", [] { return StatusOf(kRoofDoor) == PointStatus::On; }, 5);
    WalkTo({23, 18, 36.5f}, 0.4f);
    WalkOnUntilHeld({4.5f, 18, 36.5f});
    ExpectAHarmlessEntrance(kRoofBoss);
    ExpectAHarmlessSecondEntrance(kRoofBoss);
}

TEST_F(BossWakeTest, TheIslandBossesEntranceTakesNothingFromThePlayer) {
    ArrangeAshore(kHeadlandLantern);
    WalkTo({548, 0, 575}, 0.5f);
    WalkOnUntilHeld({520, 0, 574});
    ExpectAHarmlessEntrance(kIslandBoss);
    ExpectAHarmlessSecondEntrance(kIslandBoss);
}

/// Dies where the island's boss fought him, on its mark, and comes to again by the death window's button: at the
/// lantern, the boss asleep and no cutscene, twice over, as a player who tries again meets it.
TEST_F(BossWakeTest, ADeathInTheIslandBossesFightComesToAtTheLanternWithTheBossAsleep) {
    ArrangeAshore(kHeadlandLantern);
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        WalkTo({548, 0, 575}, 0.5f);
        WalkOnUntilHeld({520, 0, 574});
        ASSERT_TRUE(StepUntil([] { return !Held(); }, 30));
        ASSERT_TRUE(Boss(kIslandBoss));
        ASSERT_TRUE(StepUntil([] { return PlayerCore::Ins().IsPlayerDead(); }, 90)) << "the boss spared him";
        const Vector3 fell = Me();
        EXPECT_LT(Flat(fell, kIslandMark), 6) << "he fell off the boss's mark";
        Await("the death window", [] { return IsShown("DeadUI/Continue"); }, 20);
        touch.Tap("DeadUI/Continue");
        Await("the revive", [] { return !LoadingUI::IsOpen() && !Held() && !UILocker::IsUILocked(); }, 30);
        Advance(3);
        EXPECT_FALSE(Held()) << "a cutscene after the revive";
        EXPECT_LT(Flat(Me(), PlaceOf(kHeadlandLantern)), 1) << "came to at " << Me().x << "," << Me().z;
        EXPECT_EQ(StatusOf(kIslandBoss), PointStatus::Hide);
        const Handle<EnemyBase> boss = Boss(kIslandBoss);
        EXPECT_FALSE(boss && boss->IsFighting());
        EXPECT_EQ(PlayerCore::Ins().PlayerAttr().GetHPPercent(), 1);
    }
}

}  // namespace
}  // namespace nf
