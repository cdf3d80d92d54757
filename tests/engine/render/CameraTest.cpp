/*
 * Checks the camera's mapping between world and screen, the visibility callbacks and the rig that
 * moves the main camera to a virtual one. The fixture's eye sits at the origin and looks along +x.
 * The visibility and rig tests change the scene and then run frames, as callbacks and blends come
 * with those.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

struct Watcher : Component {
    void OnBecameVisible() override { heard += '+'; }
    void OnBecameInvisible() override { heard += '-'; }

    std::string heard;
};

class CameraTest : public EngineTest {
protected:
    Handle<SceneObject> eye =
        Spawn(R"({"tag": "MainCamera", "rotation": [0, 90, 0], "Camera": {"fieldOfView": 90}, "CameraRig": {}})");
    Handle<Camera> camera = Camera::Main();
};

TEST_F(CameraTest, ProjectsFromTheBottomLeftWithSignedDepthAndBack) {
    const Vector3 upAndRight(2, 1, -2);

    // Seen along +x, the point is 2 deep, 2 to the right and 1 up. In a 90 degree view 2 units at
    // that depth span 360 pixels, so it lands at 640 + 360 and 360 + 180.
    const Vector3 screen = camera->WorldToScreenPoint(upAndRight);

    EXPECT_LT(glm::distance(screen, {1000, 540, 2}), 0.01f);
    EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(screen), upAndRight), 1e-4f);
    EXPECT_LT(Angle(camera->ScreenPointToRay(screen).direction, upAndRight), 0.05f);
    EXPECT_NEAR(camera->WorldToScreenPoint({-3, 0, 0}).z, -3, 1e-4f);
}

TEST_F(CameraTest, TellsObjectsOnceWhenTheyEnterAndLeaveTheView) {
    const auto thing = Spawn(R"({"position": [5, 0, 0], "layer": 10, "MeshRenderer": {"shape": "Cube"}})");
    const auto watcher = thing->AddComponent<Watcher>();
    // The callbacks must reach even a disabled component.
    watcher->SetEnabled(false);
    // Each step builds on the state that the one before it left.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[] {}, "+"},
        {[&] { eye->GetTransform().SetEuler({0, -90, 0}); }, "-"},
        {[&] { thing->GetTransform().SetPosition({-5, 0, 0}); }, "+"},
        {[&] { camera->cullingMask = ~LayerMask::Of(10); }, "-"},
        {[&] { camera->cullingMask = LayerMask::All(); }, "+"},
        {[&] { thing->GetTransform().SetPosition(Vector3(NAN)); }, "-"},
        {[&] { thing->GetTransform().SetPosition({-5, 0, 0}); }, "+"},
        {[&] { thing->GetComponent<Renderer>()->SetEnabled(false); }, "-"},
    };
    for (const auto& step : steps) {
        step.first();
        Step(2);
        EXPECT_EQ(std::exchange(watcher->heard, {}), step.second) << "step " << &step - steps;
    }
}

TEST_F(CameraTest, RigBlendsToAHigherPriorityAndCutsBackWhenItGoes) {
    Spawn(R"({"position": [1, 0, 0], "VirtualCamera": {"fieldOfView": 40}})");
    // Lets the rig take up the first camera, so that the blend starts from x = 1 and is at 2
    // halfway through.
    Step();
    const auto closeUp = Spawn(R"({"position": [3, 0, 0], "VirtualCamera": {"priority": 1, "blendSeconds": 1}})");
    Spawn(R"({"position": [9, 0, 0], "VirtualCamera": {"priority": -1}})");

    Advance(0.5f);
    EXPECT_NEAR(eye->GetTransform().Position().x, 2, 0.01f);
    Advance(0.6f);
    EXPECT_EQ(eye->GetTransform().Position().x, 3);

    closeUp->DestroyNow();
    Step();
    EXPECT_EQ(eye->GetTransform().Position().x, 1);
    EXPECT_EQ(camera->fieldOfView, 40);
}

}  // namespace
}  // namespace nf
