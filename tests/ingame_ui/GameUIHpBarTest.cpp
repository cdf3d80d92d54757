// The enemy bar in the hospital's lobby, as a player meets it there: turning the view from one enemy to another.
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

}  // namespace
}  // namespace nf
