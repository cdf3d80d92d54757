// Blows against walls: an enemy's claw reaches further than its body, and so reached through what stood between.
#include "level/JourneyTest.h"

namespace nf {
namespace {

// The isolation wing's cell looks onto the corridor by a window 1.6 m wide in its north wall, at z = 31.5, about x
// = 40.9.
constexpr int kCellPatient = 11013113;

class WalledBlowsTest : public JourneyTest {
protected:
    WalledBlowsTest() { ComeToAt(kArrival); }

    static float Health() { return PlayerCore::Ins().PlayerAttr().Hp; }

    /// Stands there, and has the cell's patient come for the player with nobody else about.
    EnemyBase& RouseThePatientFrom(Vector3 place) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, 180, 0}));
        Await("the cell's patient", [] { return static_cast<bool>(EnemyAt(kCellPatient)); }, 10);
        Step(5);
        for (const int other : kFloorEnemies) {
            if (const Handle<EnemyBase> enemy = EnemyAt(other); enemy && other != kCellPatient) enemy->PauseMonster();
        }
        EnemyBase& patient = Enemy(kCellPatient);
        for (int frame = 0; frame < 30; ++frame) {
            patient.AddFind(100);
            Step();
        }
        return patient;
    }
};

TEST_F(WalledBlowsTest, NoBlowLandsThroughTheCellsWindowButOneDoesAtItsSide) {
    EnemyBase& patient = RouseThePatientFrom({40.9f, 0, 32.4f});
    ASSERT_TRUE(patient.IsFighting());
    const float health = Health();
    Advance(8);
    const Vector3 stood = patient.GetTransform().Position();
    EXPECT_GT(stood.z, 30.4f) << "the patient did not come to the window";
    EXPECT_LT(Flat(stood, Me()), 1.8f) << "the patient did not come within reach";
    EXPECT_EQ(Health(), health) << "a blow landed through the window";
    Screenshot("patient-at-the-window");

    // In the cell, with nothing between, the same patient's blows land.
    PlayerCore::Ins().PlayerTransport(stood + Vector3(0, 0, -1.2f), FromEuler({0, 0, 0}));
    Await("a blow at the patient's side", [health] { return Health() < health; }, 10);
}

}  // namespace
}  // namespace nf
