// The developer aids: the wire shapes of DrawTools as debug lines, and GMHelper.

#include "engine/render/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "framework/DrawTools.h"
#include "framework/GMHelper.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using Line = DebugLines::Line;

// The tolerance of 1e-4 takes up the rounding of sines and quaternions, which an exact comparison
// would not forgive. The matcher prints the coordinates itself, so a failure shows where the point
// really lies.
MATCHER_P(Near, point, "") {
    *result_listener << fmt::format("which is {}, {}, {}", arg.x, arg.y, arg.z);
    return glm::distance(arg, point) < 1e-4f;
}

class DrawToolsTest : public EngineTest {
protected:
    DrawToolsTest() { DebugLines::SetOn(true); }

    /// What `draw` adds, alone.
    static std::vector<Line> Drawn(const std::function<void()>& draw) {
        // Switching the lines off empties the list. Without this, the lines of an earlier draw
        // would be counted with the new ones. The result is returned by value, so a later call
        // cannot change it.
        DebugLines::SetOn(false);
        DebugLines::SetOn(true);
        draw();
        return DebugLines::Lines();
    }

    static constexpr Vector3 kCentre{1, 2, 3};
    static constexpr Color kRed = Color::Hex(0xFF0000);
};

TEST_F(DrawToolsTest, EachShapeDrawsItsNumberOfLinesAndNothingWhileTheLinesAreOff) {
    const Transform& eye = SceneObject::Create("Eye")->GetTransform();
    // An arc has one segment for each step of 5 degrees, both ends included, and a sector adds two
    // radii. For 90 degrees the steps run from -45 to 45, which makes 19 segments, or 21 lines
    // with the radii. A full circle steps from 0 to 360 and has 73. The angles 0 and 360 draw
    // nothing as a sector, and 360 nothing as an arc; only the overload without an angle closes
    // the circle.
    const struct {
        const char* shape;
        std::function<void()> draw;
        size_t lines;
    } cases[] = {
        {"sector of 90", [] { DrawTools::DrawSector(kCentre, {}, 2, 90, kRed); }, 21},
        // The steps of 5 from -21 miss 21: the arc stops at 19 degrees.
        {"sector of 42", [] { DrawTools::DrawSector(kCentre, {}, 2, 42, kRed); }, 11},
        {"sector of 0", [] { DrawTools::DrawSector(kCentre, {}, 2, 0, kRed); }, 0},
        {"sector of 360", [] { DrawTools::DrawSector(kCentre, {}, 2, 360, kRed); }, 0},
        {"arc of 90", [] { DrawTools::DrawCircle(kCentre, {}, 2, 90, kRed); }, 19},
        {"arc of 360", [] { DrawTools::DrawCircle(kCentre, {}, 2, 360, kRed); }, 0},
        {"circle", [] { DrawTools::DrawCircle(kCentre, {}, 2, kRed); }, 73},
        {"box", [] { DrawTools::DrawBounds({{0, 0, 0}, {1, 1, 1}}, {}, kRed); }, 12},
        {"camera's view", [&] { DrawTools::DrawCameraView(eye, 60, 1.5f, 10, 0.3f); }, 12},
        {"text", [] { DrawTools::DrawText(kCentre, "seen", 12); }, 0},
    };
    for (const auto& [shape, draw, lines] : cases) {
        EXPECT_EQ(Drawn(draw).size(), lines) << shape;
        // This also empties what Drawn left behind, so a line found below can only come from the
        // second draw.
        DebugLines::SetOn(false);
        draw();
        EXPECT_TRUE(DebugLines::Lines().empty()) << shape << " kept lines while they were off";
    }
}

TEST_F(DrawToolsTest, ASectorRunsFromItsRadiusRoundItsArcAndBack) {
    // The arcs are checked against GetCirclePos itself, so the next line first pins that function
    // to a known point.
    const auto at = [](float degrees) { return kCentre + DrawTools::GetCirclePos(degrees, {}, 2); };
    EXPECT_THAT(DrawTools::GetCirclePos(90, {}, 2), Near(Vector3(0, 2, 0)));

    // The order is the first radius, then the arc at indices 1 to 19, then the second radius. Arc
    // line i ends at -45 + 5 * (i - 1) degrees, so index 2 ends at -40 and index 19 at 45.
    const std::vector<Line> sector = Drawn([] { DrawTools::DrawSector(kCentre, {}, 2, 90, kRed, 1); });
    ASSERT_EQ(sector.size(), 21u);
    EXPECT_THAT(sector.front().from, Near(kCentre));
    EXPECT_THAT(sector.front().to, Near(at(-45)));
    // The arc's first segment has no length; each later one spans 5 degrees.
    EXPECT_THAT(sector[1].from, Near(at(-45)));
    EXPECT_THAT(sector[1].to, Near(at(-45)));
    EXPECT_THAT(sector[2].to, Near(at(-40)));
    EXPECT_THAT(sector[19].to, Near(at(45)));
    // The closing radius also starts at the centre, so the lines do not join head to tail all the
    // way round.
    EXPECT_THAT(sector.back().from, Near(kCentre));
    EXPECT_THAT(sector.back().to, Near(at(45)));
    EXPECT_EQ(sector.back().color, kRed);

    // Here line i ends at 5 * i degrees, and the last, index 72, ends at 360, back where the first
    // began.
    const std::vector<Line> circle = Drawn([] { DrawTools::DrawCircle(kCentre, {}, 2, kRed); });
    EXPECT_THAT(circle.front().to, Near(at(0)));
    EXPECT_THAT(circle[1].to, Near(at(5)));
    EXPECT_THAT(circle.back().to, Near(at(0)));

    // On the floor, the sector's middle points along the level of the direction given, and its arc stays level.
    const Quaternion floor = DrawTools::OnTheFloor({3, 5, 4});
    // The height of 5 is dropped, and (3, 0, 4) has length 5, which gives (0.6, 0, 0.8).
    EXPECT_THAT(DrawTools::GetCirclePos(0, floor, 1), Near(Vector3(0.6f, 0, 0.8f)));
    for (const float degrees : {-60.0f, 30.0f, 90.0f})
        EXPECT_NEAR(DrawTools::GetCirclePos(degrees, floor, 1).y, 0, 1e-5f);
}

TEST_F(DrawToolsTest, ABoxAndAViewVolumeHaveTheirCornersWhereTheyShould) {
    // Turned a quarter round y, so x of the box runs along -z of the world.
    const std::vector<Line> box =
        Drawn([] { DrawTools::DrawBounds({{-1, -2, -3}, {1, 2, 3}}, AngleAxis(90, kUp), kRed, 2); });
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(box.size(), 12u);
    const Quaternion turn = AngleAxis(90, kUp);
    EXPECT_THAT(box[0].from, Near(turn * Vector3(-1, 2, -3)));
    EXPECT_THAT(box[0].to, Near(turn * Vector3(-1, -2, -3)));
    EXPECT_THAT(box[4].from, Near(turn * Vector3(-1, 2, 3)));
    EXPECT_THAT(box[8].from, Near(turn * Vector3(-1, 2, -3)));
    EXPECT_THAT(box[8].to, Near(turn * Vector3(-1, 2, 3)));
    EXPECT_GT(box[0].until, 1.9);

    Transform& eye = SceneObject::Create("Eye")->GetTransform();
    eye.SetPosition({0, 1, 0});
    // Half of 90 degrees has a tangent of 1, so at distance 1 the view reaches 1 up and down, and
    // with an aspect of 2 it reaches 2 to each side. From an eye at height 1 that gives y from 0
    // to 2 and x from -2 to 2. The corners come row by row, the upper row first, left before
    // right.
    const DrawTools::Corners far = DrawTools::GetCorners(eye, 90, 2, 1);
    EXPECT_THAT(far[0], Near(Vector3(-2, 2, 1)));
    EXPECT_THAT(far[1], Near(Vector3(2, 2, 1)));
    EXPECT_THAT(far[2], Near(Vector3(-2, 0, 1)));
    EXPECT_THAT(far[3], Near(Vector3(2, 0, 1)));
    const std::vector<Line> outline = Drawn([&] { DrawTools::OnDrawFarView(far); });
    ASSERT_EQ(outline.size(), 4u);
    // Since the corners are stored row by row, the outline has to go 0, 1, 3, 2 and back to 0;
    // following the indices would cross the middle.
    EXPECT_THAT(outline[1].to, Near(far[3]));
    EXPECT_THAT(outline[3].to, Near(far[0]));
}

TEST_F(DrawToolsTest, TheHelperTogglesTheConsolesViewsAndForgetsEveryPreference) {
    const Handle<SceneObject> console = Spawn(R"({"name": "Debug", "children": [
        {"name": "Hierarchy"}, {"name": "Inspector", "active": false}]})");
    GMHelper::ShowDetail();
    EXPECT_FALSE(console->Find("Hierarchy")->IsActiveSelf());
    EXPECT_TRUE(console->Find("Inspector")->IsActiveSelf());
    GMHelper::ShowDetail();
    EXPECT_TRUE(console->Find("Hierarchy")->IsActiveSelf());
    EXPECT_FALSE(console->Find("Inspector")->IsActiveSelf());

    Preferences::SetInt("ServerCode", 2);
    Preferences::SetString("CultureLang", "de");
    GMHelper::ClearCache();
    EXPECT_FALSE(Preferences::Has("ServerCode"));
    EXPECT_FALSE(Preferences::Has("CultureLang"));
    // The checks above would pass if only the values in memory were gone. After a relaunch the
    // values come from the store, so this shows that the clearing was written out.
    Relaunch();
    EXPECT_FALSE(Preferences::Has("ServerCode")) << "the store was not cleared on disk";
}

}  // namespace
}  // namespace nf
