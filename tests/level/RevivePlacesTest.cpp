// Where the hospital's lanterns bring a player back: out of the hearing of the living enemies nearby, so that the first
// steps after a death are his own.
#include "engine/physics/Physics.h"
#include "framework/LayerTools.h"
#include "level/JourneyTest.h"
#include "server/rules/Account.h"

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

// Each of the floor's lanterns brings the player back where no enemy at its post sees him: coming to, he stands for a
// while, and nobody comes for him.
TEST_F(RevivePlacesTest, NoEnemyAtItsPostSeesAPlayerComeToAtAnyOfTheLanterns) {
    constexpr int kStaffSave = 10011102, kNorthSave = 10011103;
    ComeToAt(kLobbySave);
    for (const int lantern : {kLobbySave, kStaffSave, kNorthSave}) {
        LevelCore::Ins().CurRevivePointUnitId = lantern;
        PlayerCore::Ins().PlayerRevive();
        Advance(8);
        ASSERT_LT(Flat(Me(), PlaceOf(lantern)), 1.0f) << lantern;
        for (const int id : kFloorEnemies) {
            if (const Handle<EnemyBase> enemy = EnemyAt(id)) {
                EXPECT_EQ(enemy->EnemyStateEnum(), EnemyState::Idle) << "enemy " << id << " at lantern " << lantern;
            }
        }
        EXPECT_EQ(PlayerCore::Ins().PlayerAttr().GetHPPercent(), 1) << "at lantern " << lantern;
    }
}

// The way a player meets the locked office door: come to at the lobby's lantern, walk there with its key in the bag,
// and again once the door's part of the floor has been left and loaded anew, and once more after a revive.
TEST_F(RevivePlacesTest, TheOfficeDoorOffersItsButtonToAPlayerWhoWalksToItFromTheLobbysLantern) {
    constexpr int kOfficeDoor = 10011115, kOfficeKeyItem = 50403;
    const Vector3 atTheDoor{24.5f, 0, 14.4f};
    ComeToAt(kLobbySave);
    BagCore::Ins().AddItemLocal(kOfficeKeyItem, 1);
    const auto expectTheButton = [&](const char* when) {
        WalkTo(atTheDoor);
        LookAt(LookPlaceOf(kOfficeDoor));
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(UseButtonOf(kOfficeDoor)); }, 0.2f)) << when;
    };
    expectTheButton("first");

    PlayerCore::Ins().PlayerTransport({20, 0, 40}, {});
    Advance(3);
    ASSERT_FALSE(LevelCore::Ins().GetPoint(kOfficeDoor)->Instance()) << "the door's part is still loaded";
    PlayerCore::Ins().PlayerTransport({20, 0, 13.5f}, {});
    Advance(2);
    expectTheButton("after its part was loaded again");

    PlayerCore::Ins().PlayerRevive();
    Advance(6);
    expectTheButton("after a revive");
}

// The roof's lantern stands on the stairwell's top landing, a step from its west wall: a player who comes to there, at
// the fight's step and after it, looks out through the doorway onto the roof, not at the wall.
TEST_F(RevivePlacesTest, TheRoofsLanternLooksOutOntoTheRoof) {
    static constexpr int kRoofSave = 10011350, kRoofDoor = 10011351;
    for (const int step : {3, 4}) {
        SCOPED_TRACE(step);
        SkipTutorials();
        server.Arrange(kAccount, [step](server::Account& account) {
            account.SetRevivePoint(kRoofSave);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(step);
            // After the fight the door is gone with the roof's fall.
            if (step == 4) (*run.mutable_point_statuses())[kRoofDoor] = static_cast<int>(PointStatus::Hide);
        });
        LogIn();
        EnterGame();
        Settle();
        ASSERT_LT(Flat(Me(), PlaceOf(kRoofSave)), 1.0f);
        // Before the fight the door gives to a player on the landing, and swings open.
        if (step == 3) {
            Await("the door giving", [] { return StatusOf(kRoofDoor) == PointStatus::On; }, 5);
            Advance(1.5f);
        }
        Vector3 ahead = Eye().GetTransform().Forward();
        ahead.y = 0;
        const auto wall = Physics::Raycast({EyePos(), ahead}, 6, LayerTools::EnemyViewObstacleMask, Triggers::Ignore);
        EXPECT_FALSE(wall) << "a wall " << wall->distance << " m ahead: " << wall->GetObject().Path();
        Screenshot(fmt::format("revive-roof-{}", step));
        Relaunch();
    }
}

}  // namespace
}  // namespace nf
