// A boss's wake plays a cutscene that holds the player: nothing strikes him while it plays, nor while the boss roars
// after it, and the fight is his own from the moment that the view comes back, whole.
#include "level/JourneyTest.h"
#include "player/PlayerCharacterCtrl.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

constexpr int kRoofSave = 10011350, kRoofDoor = 10011351, kRoofBoss = 10011352;
constexpr int kHeadlandLantern = 10011454, kIslandBoss = 11044020;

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
}

TEST_F(BossWakeTest, TheIslandBossesEntranceTakesNothingFromThePlayer) {
    ArrangeAshore(kHeadlandLantern);
    WalkTo({548, 0, 575}, 0.5f);
    WalkOnUntilHeld({520, 0, 574});
    ExpectAHarmlessEntrance(kIslandBoss);
}

}  // namespace
}  // namespace nf
