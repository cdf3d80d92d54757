// Where the hospital's lanterns bring a player back: out of the hearing of the living enemies nearby, so that the first
// steps after a death are his own.
#include "level/JourneyTest.h"

namespace nf {
namespace {

using RevivePlacesTest = JourneyTest;

// The lobby's patient is alive and at home, facing the waiting room's west wall. A player who comes to at the lobby's
// lantern and walks out under the arch to the corridor is neither heard nor seen by it.
TEST_F(RevivePlacesTest, TheLobbysLanternIsOutOfTheLobbyPatientsHearing) {
    ComeToAt(kLobbySave);
    ASSERT_LT(Flat(Me(), PlaceOf(kLobbySave)), 1.0f);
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
