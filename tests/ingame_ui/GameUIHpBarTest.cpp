// The enemy bar in the hospital's lobby, as a player meets it there: turning the view from one enemy to another.
#include "enemies/EnemyPart.h"
#include "ingame_ui/GameUIHpBar.h"
#include "level/JourneyTest.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

class GameUIHpBarTest : public JourneyTest {
protected:
    GameUIHpBarTest() {
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) { account.SetRevivePoint(kArrival); });
        LogIn();
        EnterGame();
        Settle();
    }

    /// The enemy that the bar names, as the log would name it.
    static std::string Shown() {
        const Handle<EnemyBase> shown = Hud().GetObject().GetComponentInChildren<GameUIHpBarCtrl>()->Enemy();
        return shown ? shown->Label() : "nobody";
    }

    /// Stands the enemy there, unwary, with its back to the player.
    static void StandWithItsBackTurned(EnemyBase& enemy, Vector3 at, Vector3 player) {
        enemy.GetTransform().SetPosition(at);
        enemy.GetTransform().SetEuler({0, YawOf(at - player), 0});
    }

    static Vector3 ChestOf(const EnemyBase& enemy) { return enemy.GetTransform().Position() + Vector3(0, 1.3f, 0); }
};

TEST_F(GameUIHpBarTest, TurningToAnEnemyCloseInFrontNamesItNotTheOneNowBehind) {
    EnemyBase& patient = Enemy(kLobbyPatient);
    EnemyBase& walker = Enemy(kWestWalker);
    // In the open floor of the lobby, with the patient a few steps ahead and the walker brought round behind.
    const Vector3 stand = patient.GetTransform().Position() + Vector3(0, 0, -4);
    for (const float close : {1.0f, 1.5f}) {
        StandWithItsBackTurned(patient, stand + Vector3(0, 0, 4), stand);
        StandWithItsBackTurned(walker, stand + Vector3(0, 0, -close), stand);
        PlayerCore::Ins().PlayerTransport(stand, FromEuler({0, 0, 0}));
        Step(5);
        LookAt(ChestOf(patient));
        Step(10);
        ASSERT_EQ(Shown(), patient.Label()) << close;

        LookAt(ChestOf(walker));
        Step(10);
        ASSERT_TRUE(LevelCore::Ins().FightEnemies().empty()) << "neither has noticed the player";
        EXPECT_EQ(Shown(), walker.Label()) << "at " << close << " m, with the patient behind";
    }
}

TEST_F(GameUIHpBarTest, ADeadEnemysBarGoesWhetherThePlayerLooksAtTheBodyOrAway) {
    // Each fighting the player alone, shot dead at close range while the bar names it, then the body or the room beyond
    // it looked at.
    const struct {
        int enemy;
        bool lookAtBody;
    } cases[] = {{kLobbyPatient, true}, {kWestWalker, false}};
    for (const auto& [point, lookAtBody] : cases) {
        SCOPED_TRACE(lookAtBody ? "looking at the body" : "looking away");
        EnemyBase& enemy = Enemy(point);
        const Vector3 stand = enemy.GetTransform().Position() + Vector3(0, 0, -3);
        StandWithItsBackTurned(enemy, enemy.GetTransform().Position(), stand);
        PlayerCore::Ins().PlayerTransport(stand, FromEuler({0, 0, 0}));
        Step(5);
        LookAt(ChestOf(enemy));
        Step(10);
        ASSERT_EQ(Shown(), enemy.Label());
        EnemyPart& chest = *enemy.GetObject().FindDescendant("ChestZone")->GetComponent<EnemyPart>();
        // A graze first, which brings it into the fight, the only enemy there.
        chest.OnHurt(ToEnemyDamage::Gen(1, 0, 0, 0, 0, 1010201));
        Step(10);
        ASSERT_EQ(LevelCore::Ins().FightEnemies().size(), 1u);
        chest.OnHurt(ToEnemyDamage::Gen(1e7, 0, 0, 0, 0, 1010201));
        ASSERT_TRUE(enemy.IsDead());
        LookAt(lookAtBody ? enemy.GetTransform().Position() + Vector3(0, 0.3f, 0) : stand + Vector3(-5, 1.5f, 0));
        // A bar goes a while after the aim leaves a living enemy; a dead one's goes at once.
        Step(20);
        EXPECT_EQ(Shown(), "nobody");
        for (const char* bar : {"NormalBar", "EliteBar", "BossBar"}) {
            EXPECT_FALSE(Hud().GetObject().FindDescendant(bar)->IsActiveInHierarchy()) << bar << " is still up";
        }
    }
}

}  // namespace
}  // namespace nf
