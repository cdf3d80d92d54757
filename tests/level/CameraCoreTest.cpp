/*
 * Checks the two-camera rig that CameraCore builds: a world camera and, parented to it, a camera
 * for the hands. The fixture runs the enter-game routine before each test body, so the tests start
 * with the rig in place. They then read masks, field of view and enabled state straight off the
 * cameras.
 */
#include "level/CameraCore.h"

#include "engine/render/Camera.h"
#include "framework/LayerTools.h"
#include "level/LevelFxFixture.h"

namespace nf {
namespace {

class CameraCoreTest : public LevelFxTest {
protected:
    CameraCoreTest() {
        Scheduler::Start(cameras.Camera_EnterGame());
        Step();
    }

    CameraCore& cameras = CameraCore::Ins();
};

TEST_F(CameraCoreTest, MakesOneRigWhoseHandsCameraDrawsOnlyTheHandsOverTheWorld) {
    const Handle<Camera> world = cameras.EvCamera();
    // The fixture has already run this routine once; a second run must keep the same world camera,
    // not build another.
    Scheduler::Start(cameras.Camera_EnterGame());
    Step(2);

    ASSERT_TRUE(world);
    EXPECT_EQ(cameras.EvCamera(), world);
    EXPECT_EQ(Camera::Main(), world);
    const Handle<Camera> hands = cameras.PlayerCamera();
    ASSERT_TRUE(hands);
    EXPECT_EQ(hands->GetObject().Parent(), &world->GetObject());
    EXPECT_EQ(hands->cullingMask, LayerMask::Of(LayerTools::HandsLayer));
    // Clearing depth alone keeps the world's colours, so the hands land on top and are never
    // hidden by nearer walls.
    EXPECT_EQ(hands->clear, CameraClear::Depth);
    EXPECT_FALSE(world->cullingMask.Has(LayerTools::HandsLayer));
    EXPECT_TRUE(world->cullingMask.Has(LayerTools::EnemyLayer));
    // Without a player there is no virtual camera, and changes to the world's view are passed over.
    EXPECT_FALSE(cameras.VMEvCamera());
    cameras.RunChangeFov(60, 0);
    cameras.Shake(0.2f, 1, 10);
}

TEST_F(CameraCoreTest, AFieldOfViewChangeRunsWhilePausedAndTheNextOneTakesOverFromWhereItIs) {
    const Handle<Camera> hands = cameras.PlayerCamera();
    // With scaled time stopped, the change can progress only on unscaled time.
    Time::SetScale(0);
    cameras.PlayerHandChangeFov(35, 0.2f);
    Advance(0.1f);
    const float halfway = hands->fieldOfView;
    EXPECT_LT(halfway, 44);
    EXPECT_GT(halfway, 36);

    cameras.PlayerHandChangeFov(60, 0.2f);
    Step();
    EXPECT_GT(hands->fieldOfView, halfway);
    EXPECT_LT(hands->fieldOfView, 42) << "from where the first had got to";
    Advance(0.5f);
    EXPECT_FLOAT_EQ(hands->fieldOfView, 60);

    cameras.PlayerHandChangeFov(35, 0.2f);
    Step(2);
    // A zero duration applies at once, with no step between. The wait below outlasts the dropped
    // 0.2-second change, which would otherwise pull the value back towards 35.
    cameras.PlayerHandChangeFov(45, 0);
    EXPECT_FLOAT_EQ(hands->fieldOfView, 45);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(hands->fieldOfView, 45);
}

TEST_F(CameraCoreTest, TheEnemyLayerIsABitAndHiddenHandsSwitchPostProcessingOn) {
    const Handle<Camera> world = cameras.EvCamera();
    cameras.DontLookEnemy();
    // Repeated on purpose: a toggle would bring the layer back here, a cleared bit stays clear.
    cameras.DontLookEnemy();
    EXPECT_FALSE(world->cullingMask.Has(LayerTools::EnemyLayer));
    cameras.LookEnemy();
    EXPECT_TRUE(world->cullingMask.Has(LayerTools::EnemyLayer));

    cameras.HidePlayerCamera(true);
    EXPECT_FALSE(cameras.PlayerCamera()->IsEnabled());
    EXPECT_TRUE(world->postProcessing);
    cameras.HidePlayerCamera(false);
    EXPECT_TRUE(cameras.PlayerCamera()->IsEnabled());
    EXPECT_FALSE(world->postProcessing);
}

}  // namespace
}  // namespace nf
