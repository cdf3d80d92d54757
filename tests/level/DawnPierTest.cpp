// The pier at first light, seen from where the ending's cutscene stands: the sun low over the sea is round wherever
// the view puts it, in the middle of the picture or near its edge. Pictures go to build/screens/ending-sun-*.png.
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

class DawnPierTest : public EngineTest {};

TEST_F(DawnPierTest, TheSunIsRoundInTheMiddleOfTheViewAndByItsEdge) {
    Screen::Resize(1280, 720);
    Assets::Load<Template>("Scenes/Scene11/Scene11")->Instantiate();
    // Where the plan sets it, low over the sea beyond the end of the pier.
    const Vector3 centre{-797, 2.5f, 895};
    const struct {
        const char* picture;
        float yaw;  ///< Turned to the right of the sun, which then lies to the left.
    } views[] = {{"ending-sun-middle", 0}, {"ending-sun-edge", 34}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.picture);
        const Handle<SceneObject> eye = Spawn(fmt::format(
            R"({{"position": [-797, 1.6, 823], "rotation": [-4, {}, 0],
                 "Camera": {{"fieldOfView": 50, "farClip": 400, "postProcessing": true}}}})",
            view.yaw));
        Step(2);
        const Bitmap picture = Screenshot(view.picture);
        const Vector3 middle = eye->GetComponent<Camera>()->WorldToScreenPoint(centre);
        ASSERT_GT(middle.x, 0);
        // The disc is the brightest thing about its own middle: its extent across and down, above the sea.
        const int cx = static_cast<int>(middle.x), cy = picture.height - 1 - static_cast<int>(middle.y);
        int left = cx, right = cx, top = cy, bottom = cy;
        for (int y = std::max(0, cy - 120); y < std::min(picture.height, cy + 120); ++y) {
            for (int x = std::max(0, cx - 160); x < std::min(picture.width, cx + 160); ++x) {
                if (picture.At(x, y).g < 0.8f) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        // Its lower edge lies in the sea, so its height is measured from its middle up.
        const float across = static_cast<float>(right - left + 1), up = static_cast<float>(cy - top) * 2 + 1;
        EXPECT_GT(across, 20) << "no sun at " << cx << "," << cy;
        EXPECT_NEAR(across / up, 1, 0.08f) << across << " across and " << up << " high";
        eye->DestroyNow();
    }
}

}  // namespace
}  // namespace nf
