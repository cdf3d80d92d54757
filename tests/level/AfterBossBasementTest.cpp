// The basement of the hospital after its boss: at the story's fourth step a player whose lantern is the basement's
// comes to there in the hospital after its boss, not in the one before it, and the lift and the stairwell take him up
// to its floors. A picture of the lift hall goes to build/screens/.
#include "framework/SceneCore.h"
#include "ingame_ui/MapUI.h"
#include "level/JourneyTest.h"
#include "player/PlayerCore.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kLift1 = 10011170, kLift2 = 10011171, kLift3 = 10011172, kLiftB = 10011300, kLiftSaveB = 10011301;
constexpr int kPowerSwitch = 10011140, kStairDoorB = 10011305, kCardReader = 10011302, kShutter = 10011303;
constexpr int kPortersCard = 50465;
/// Where a lift's car lets the player out, on the first floor; the basement lies a storey below it.
const Vector3 kLiftOut{18.3f, 0, 40.9f};
constexpr float kFloorHeight = 6;
constexpr int kBasementFloorLayer = 6;

class AfterBossBasementTest : public JourneyTest {
protected:
    static bool InBasement() { return Me().y < -kFloorHeight + 1; }

    /// An account at the fourth step whose last lantern is the basement's: the player died down there, or quit there,
    /// after the boss.
    void ComeToTheBasementAfterTheBoss(bool withCard = false) {
        SkipTutorials();
        server.Arrange(kAccount, [withCard](server::Account& account) {
            account.SetRevivePoint(kLiftSaveB);
            if (withCard) account.GiveItem(kPortersCard, 1);
            account.GiveWeapon(kGun);
            account.GiveItem(kPistolRounds, 30);
            saved::Run& run = *account.state.mutable_run();
            run.set_progress(4);
            auto& statuses = *run.mutable_point_statuses();
            statuses[kPistol] = static_cast<int>(PointStatus::Destroy);
            statuses[kPowerSwitch] = static_cast<int>(PointStatus::On);
            for (const int lift : {kLift1, kLift2, kLift3, kLiftB})
                statuses[lift] = static_cast<int>(PointStatus::Show);
        });
        LogIn();
        EnterGame();
        Settle();
    }
};

TEST_F(AfterBossBasementTest, TheBasementsLanternComesToInTheHospitalAfterItsBossWhoseLiftAndStairsLeadUp) {
    ComeToTheBasementAfterTheBoss();
    ASSERT_TRUE(SceneCore::Ins().IsCurScene("Scene3"));
    ASSERT_TRUE(InBasement()) << "on the basement's floor, not in the air above a floor the scene lacks";
    EXPECT_LT(Flat(Me(), PlaceOf(kLiftSaveB)), 3.0f);
    EXPECT_EQ(PlayerCore::Ins().GetPlayerMapInfo().floorLayer, kBasementFloorLayer);
    EXPECT_EQ(MapUI::AreaOfFloorLayer(kBasementFloorLayer), MapArea::Basement);
    LookAt(Vector3(20, 1.5f, 35.5f) - Vector3(0, kFloorHeight, 0));
    Screenshot("scene3-basement-lift-hall");

    // The stairwell's flight up to the first floor, and down again.
    WalkTo({23.7f, -kFloorHeight, 38}, 0.4f);
    OpenDoor(kStairDoorB);
    WalkTo({26.2f, -kFloorHeight, 40.6f}, 0.4f);
    WalkTo({26, 0, 38.2f}, 0.5f);
    EXPECT_GT(Me().y, -0.2f) << "up on the first floor";
    WalkTo({26.2f, -kFloorHeight, 38.2f}, 0.5f);
    ASSERT_TRUE(InBasement());

    // The car rides up from here, its cutscenes staged on this scene's own spots.
    WalkTo(kLiftOut - Vector3(0, kFloorHeight, 0.6f), 0.4f);
    Use(kLiftB);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor1"); }, 5 + serverSlack);
    touch.Tap("ElevatorUI/Floor1");
    Await("the car's doors", [] { return UILocker::IsUILocked(); }, 5);
    Await("the ride", [] { return Me().y > -0.2f && !UILocker::IsUILocked() && !TimeTools::IsPause(); }, 30);
    EXPECT_LT(Flat(Me(), kLiftOut), 0.6f);
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene3"));
}

// What a gear changes is kept at the next save (a lantern, a thing picked up): a quit before it finds the card in the
// bag and the reader and its shutter as they were, together, never the card gone with the shutter still down.
TEST_F(AfterBossBasementTest, AQuitRightAfterTheShutterRollsUpFindsTheCardReaderAndShutterAsTheyWereTogether) {
    ComeToTheBasementAfterTheBoss(true);
    WalkTo({20, -kFloorHeight, 36.5f}, 0.5f);
    WalkTo({30.6f, -kFloorHeight, 33}, 0.4f);
    LookAt(LookPlaceOf(kCardReader));
    Use(kCardReader);
    Await("the bag", [] { return IsShown("BagUI/Use") && BagIsDrawn(); }, 5);
    touch.Tap("BagUI/Use");
    Await("the reader", [] { return StatusOf(kCardReader) == PointStatus::On; }, 5 + serverSlack);
    EXPECT_EQ(StatusOf(kShutter), PointStatus::On);

    Relaunch();
    LogIn();
    Play("Scene3");
    Settle();
    const auto card = BagCore::Ins().GetItemNum(kPortersCard);
    const PointStatus reader = StatusOf(kCardReader), shutter = StatusOf(kShutter);
    EXPECT_EQ(reader == PointStatus::On, shutter == PointStatus::On);
    EXPECT_EQ(card > 0, reader == PointStatus::Lock) << "the card comes back exactly when the reader has not taken it";
}

}  // namespace
}  // namespace nf
