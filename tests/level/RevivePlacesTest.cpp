// Where the hospital's lanterns bring a player back: out of the hearing of the living enemies nearby, so that the first
// steps after a death are his own.
#include "level/JourneyTest.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

class RevivePlacesTest : public JourneyTest {
protected:
    void ComeToAt(int revivePoint) {
        SkipTutorials();
        server.Arrange(kAccount, [revivePoint](server::Account& account) { account.SetRevivePoint(revivePoint); });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_LT(Flat(Me(), PlaceOf(revivePoint)), 1.0f);
    }
};

// The lobby's patient is alive and at home, facing the waiting room's west wall. A player who comes to at the lobby's
// lantern and walks out under the arch to the corridor is neither heard nor seen by it.
TEST_F(RevivePlacesTest, TheLobbysLanternIsOutOfTheLobbyPatientsHearing) {
    ComeToAt(kLobbySave);
    Await("the patient", [] { return static_cast<bool>(EnemyAt(kLobbyPatient)); }, 10);
    const Vector3 home = Enemy(kLobbyPatient).GetTransform().Position();

    WalkTo({20, 0, 13.5f});
    Advance(3);

    const EnemyBase& patient = Enemy(kLobbyPatient);
    EXPECT_EQ(patient.EnemyStateEnum(), EnemyState::Idle);
    EXPECT_EQ(patient.SpecialStatus(), EnemySpecialStatus::Idle);
    EXPECT_LT(Flat(patient.GetTransform().Position(), home), 0.5f);
}

}  // namespace
}  // namespace nf
