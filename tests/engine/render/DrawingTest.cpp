/*
 * Builds small scenes from JSON, captures the frame and compares single pixels with the colours
 * that depth, blending, light and fog should leave there. In the fixture, Panel sets squares
 * across the camera's axis, so those at x = y = 0 overlap at the pixel that Middle reads, and
 * Shows decides whether the colour is near enough. Middle and CaptureScreen take a new picture at
 * each call, so a test can change the scene between two checks. A loop that spawns objects
 * destroys them at the end of each pass, or they would cover those of the next.
 */
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

// Passes when the largest difference in red, green or blue is under 0.04, about ten steps of 255,
// which leaves room for rounding. Alpha is not compared.
MATCHER_P(Shows, rgb, "") {
    const Color wanted = Color::Hex(rgb);
    *result_listener << fmt::format("which is {:.2f}, {:.2f}, {:.2f}", arg.r, arg.g, arg.b);
    return std::max({std::abs(arg.r - wanted.r), std::abs(arg.g - wanted.g), std::abs(arg.b - wanted.b)}) < 0.04f;
}

// The camera has a default member initializer, so it is spawned before the constructor's body sets
// the surface to 64 by 64. Its mask takes in layer 0 alone, so whatever a test moves to another
// layer needs a second camera to be seen.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() { Screen::Resize(64, 64); }

    /// A unit square that faces the camera.
    static Handle<SceneObject> Panel(Vector3 position, std::string_view material) {
        // The material is passed as bare JSON fields, because the format string puts the braces
        // round them. The half turn about y is needed because a quad's front is on its +z side,
        // away from a camera that looks along +z.
        return Spawn(fmt::format(R"({{"position": {}, "rotation": [0, 180, 0],
                                      "MeshRenderer": {{"shape": "Quad", "material": {{{}}}}}}})",
                                 ToJson(position).Dump(), material));
    }

    static Color Middle() { return CaptureScreen().At(32, 32); }

    Handle<Camera> camera = Spawn(R"({"Camera": {"cullingMask": [0]}})")->GetComponent<Camera>();
};

TEST(BitmapTest, HalvingAveragesEachTwoByTwoDownToOnePixel) {
    Bitmap colour(3, 2);
    // The third column, all 99, has no partner and is dropped. Red gives (0 + 3 + 1 + 0) / 4 = 1,
    // green 100 / 4 = 25, and blue 510 / 4 = 127.5, which rounds up to 128.
    colour.pixels = {0, 10, 255, 255, 3, 20, 255, 255, 99, 99, 99, 99, 1, 30, 0, 255, 0, 40, 0, 255, 99, 99, 99, 99};
    const Bitmap half = colour.Halved();
    EXPECT_EQ(std::make_tuple(half.width, half.height, half.channels), std::make_tuple(1, 1, 4));
    EXPECT_EQ(half.pixels, (std::vector<uint8_t>{1, 25, 128, 255}));

    // A side of one pixel stays at one, so only the rows are paired: 30 and 41 give 35.5, rounded
    // to 36, and the odd 200 is dropped. Halving again takes 15 and 36 to 25.5, hence 26.
    Bitmap column(1, 5, 1);
    column.pixels = {10, 20, 30, 41, 200};
    EXPECT_EQ(column.Halved().pixels, (std::vector<uint8_t>{15, 36}));
    EXPECT_EQ(column.Halved().Halved().pixels, (std::vector<uint8_t>{26}));
}

TEST_F(DrawingTest, LayersByDepthAndBlendWhateverTheOrderOfCreation) {
    // Created nearest first, the reverse of the order in which they must blend. The white wall at
    // 4 hides the additive panel at 5, and the decal at the wall's own depth turns it red. Half
    // blue over that gives (0.5, 0, 0.5), and half green over that gives (0.25, 0.5, 0.25), which
    // is 0x408040.
    Panel({0, 0, 2}, R"("unlit": true, "blend": "Alpha", "color": "#00FF0080")");
    Panel({0, 0, 3}, R"("unlit": true, "blend": "Alpha", "color": "#0000FF80")");
    Panel({0, 0, 4}, R"("unlit": true, "decal": true, "color": "#FF0000")");
    Panel({0, 0, 4}, R"("unlit": true)");
    Panel({0, 0, 5}, R"("unlit": true, "blend": "Additive")");
    EXPECT_THAT(Middle(), Shows(0x408040));

    // The second camera clears depth but not colour, so its panel at 9 covers nearer things of the
    // first camera, which would otherwise win the depth test.
    Spawn(R"({"Camera": {"cullingMask": [11], "clear": "Depth", "order": 1}})");
    Panel({0, 0, 9}, R"("unlit": true, "color": "#FFFF00")")->SetLayer(11);
    EXPECT_THAT(Middle(), Shows(0xFFFF00));
}

TEST_F(DrawingTest, AnOverlayHidesTheWorldYetWhatShowsThroughItShowsTheWorld) {
    // The overlay's solids are drawn before the world, and its transparent things after it.
    Spawn(R"({"Camera": {"cullingMask": [11], "clear": "Depth", "order": 1}})");
    Panel({0, 0, 5}, R"("unlit": true, "color": "#FF0000")");
    // Half blue over the world's red gives (0.5, 0, 0.5). Had the glass been blended before the
    // world was drawn, the red would be missing from the mix.
    const auto glass = Panel({0, 0, 1}, R"("unlit": true, "blend": "Alpha", "color": "#0000FF80")");
    glass->SetLayer(11);
    EXPECT_THAT(Middle(), Shows(0x800080)) << "the overlay's glass over the world";

    glass->DestroyNow();
    // The roles are now swapped: the overlay's solid is the farthest object by depth, yet neither
    // the world's glass at 2 nor its decal at 3 may tint it.
    Panel({0, 0, 9}, R"("unlit": true, "color": "#FFFF00")")->SetLayer(11);
    Panel({0, 0, 2}, R"("unlit": true, "blend": "Alpha", "color": "#00FF0080")");
    Panel({0, 0, 3}, R"("unlit": true, "decal": true, "color": "#00FFFF")");
    EXPECT_THAT(Middle(), Shows(0xFFFF00)) << "the world's glass and decals under the overlay's solid";
}

TEST_F(DrawingTest, ScenerySolidsAreDrawnLastYetHideByDepthAlone) {
    // A wall far larger than a body, which is drawn after the smaller solids, once behind the small panel and once
    // in front of it.
    for (const auto& [wallDepth, shown] : {std::pair(6.0f, 0x00FF00), std::pair(1.5f, 0xFF0000)}) {
        // With the wall at 6 the small panel at 3 must stay green although the wall is drawn over
        // it later; with the wall at 1.5 the wall must win.
        const auto small = Panel({0, 0, 3}, R"("unlit": true, "color": "#00FF00")");
        const auto wall = Panel({0, 0, wallDepth}, R"("unlit": true, "color": "#FF0000")");
        wall->GetTransform().SetLocalScale({20, 20, 1});
        EXPECT_THAT(Middle(), Shows(shown)) << "the wall at " << wallDepth;
        small->DestroyNow();
        wall->DestroyNow();
    }
}

TEST_F(DrawingTest, HoledSolidsAreDrawnAfterWholeOnesYetHideByDepthAlone) {
    // At 2 the cutout panel is nearer and shows blue. At 4 it lies behind the whole panel at 3, so
    // being drawn later must not let it paint over the green.
    for (const auto& [holedDepth, shown] : {std::pair(2.0f, 0x0000FF), std::pair(4.0f, 0x00FF00)}) {
        const auto whole = Panel({0, 0, 3}, R"("unlit": true, "color": "#00FF00")");
        const auto holed = Panel({0, 0, holedDepth}, R"("unlit": true, "blend": "Cutout", "color": "#0000FF")");
        EXPECT_THAT(Middle(), Shows(shown)) << "the holed panel at " << holedDepth;
        whole->DestroyNow();
        holed->DestroyNow();
    }
}

TEST_F(DrawingTest, WhatIsSeenThroughADoorIsDrawnThereAndWhereverItReachesIntoTheRoom) {
    // The camera stands in the near room and looks through a door a metre wide, 4 m away, into the far room.
    Spawn(R"({"RoomMap": {"rooms": [[[-10, -10, -1], [10, 10, 4]], [[-10, -10, 4], [10, 10, 20]]],
                          "openings": [[[-0.5, -0.5, 4], [0.5, 0.5, 4]]]}})");
    // Column 45 falls outside the door's opening but still on the frame, which is 1.5 wide; column
    // 2 is near the picture's left edge, well clear of both.
    constexpr int kBesideTheDoor = 45, kFarOutside = 2;
    const struct {
        const char* what;
        Vector3 position, scale;
        int column;
        bool shown;
    } cases[] = {
        {"the far room's wall, through the door", {0, 0, 10}, {20, 20, 1}, 32, true},
        {"the far room's wall, beside the door", {0, 0, 10}, {20, 20, 1}, kFarOutside, false},
        {"a frame that stands a little into the near room", {0, 0, 4.1f}, {1.5f, 1.5f, 0.4f}, kBesideTheDoor, true},
        {"a block that lies mostly in the far room", {0, 0, 5}, {20, 20, 3}, kFarOutside, true},
    };
    // Depth extents decide the cases. The wall spans z 9.5 to 10.5, wholly in the far room, so it
    // may show only through the door. The frame spans 3.9 to 4.3 and the block 3.5 to 6.5, so both
    // cross the plane at z = 4 and must be drawn beyond the door's outline too.
    for (const auto& [what, position, scale, column, shown] : cases) {
        const auto thing = Spawn(fmt::format(
            R"({{"position": {}, "scale": {}, "MeshRenderer": {{"shape": "Cube", "material": {{"unlit": true,
                "color": "#00FF00"}}}}}})",
            ToJson(position).Dump(), ToJson(scale).Dump()));
        const Color seen = CaptureScreen().At(column, 32);
        // Only green is compared, and the outcome is matched against a flag, so one check serves
        // both the shown and the hidden cases.
        EXPECT_EQ(std::abs(seen.g - 1) < 0.04f, shown) << what;
        thing->DestroyNow();
    }
}

// With black ambient light, the single lamp shining along +z lights only surfaces turned towards
// the camera. A shape showing its inside would therefore not come out white. The scale of -1
// reverses the winding of the triangles, which both the plain and the batched drawing have to
// allow for.
TEST_F(DrawingTest, EveryShapeShowsItsOutsideEvenWhenMirroredOrBatched) {
    Spawn(R"({"Atmosphere": {"ambient": "#000000"}, "Light": {"kind": "Directional"}})");
    for (const char* shape : {"Quad", "Cube", "Sphere", "Cylinder"}) {
        for (const int scale : {1, -1}) {
            const auto thing = Spawn(fmt::format(R"({{"StaticBatch": {{}}, "children": [{{"name": "Shape",
                "position": [0, 0, 3], "rotation": [0, 180, 0], "scale": [{}, 1, 1], "MeshRenderer": {{"shape": "{}"}}}}]}})",
                                                 scale, shape));
            EXPECT_THAT(Middle(), Shows(0xFFFFFF)) << shape << scale;
            // Batching happens in this step, so the picture before it shows the child's own
            // renderer. Afterwards that renderer is off, and white can only come from the merged
            // geometry.
            Step();
            EXPECT_FALSE(thing->Find("Shape")->GetComponent<Renderer>()->IsEnabled());
            EXPECT_THAT(Middle(), Shows(0xFFFFFF)) << shape << scale << " batched";
            thing->DestroyNow();
        }
    }
}

TEST_F(DrawingTest, SceneryLetsGoOfItsVerticesOnceTheDeviceHoldsThemAndIsDrawnTheSameAfter) {
    MeshPart part = Mesh::OfShape(MeshShape::Quad)->Parts().at(0);
    // The mesh is marked as baked by hand, and it is this kind of part whose vertices are given up
    // after drawing.
    part.baked = true;
    part.material.unlit = true;
    const auto mesh = std::make_shared<Mesh>(std::vector{part});
    Spawn(R"({"position": [0, 0, 3], "rotation": [0, 180, 0], "MeshRenderer": {}})")
        ->GetComponent<MeshRenderer>()
        ->SetMesh(mesh);

    EXPECT_THAT(Middle(), Shows(0xFFFFFF));
    // Taken after the first picture, since drawing is what empties the part. The bounds must
    // outlive the vertices, as they can no longer be worked out from them.
    const MeshPart& drawn = mesh->Parts().at(0);
    EXPECT_TRUE(drawn.onDeviceOnly);
    EXPECT_TRUE(drawn.vertices.empty() && drawn.indices.empty());
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(1, 1, 0));
    EXPECT_THAT(Middle(), Shows(0xFFFFFF));
    // What needs the vertices says so, rather than working on none.
    std::vector<MeshPart> merged;
    EXPECT_THROW(MergePart(merged, drawn, drawn.material, Matrix(1)), std::exception);
}

TEST_F(DrawingTest, SceneryBehindTheEyeIsLeftOutAndWhatFollowsItStillShows) {
    // Three tight clusters of small squares that face the camera's spot, far enough apart to fall into stretches of
    // their own: a red one in view, a blue one behind the camera, and a green one in view again.
    MeshPart part;
    // The three clusters share one part and one material, so their colours travel as vertex tints.
    // Leaving out the blue stretch must not shift or drop the indices of the green one after it.
    part.baked = true;
    part.material.unlit = true;
    const auto cluster = [&](Vector3 corner, Color tint) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 10; ++column) {
                const Vector3 at = corner + Vector3(0.1f * float(column), 0.25f * float(row), 0);
                const auto first = uint32_t(part.vertices.size());
                // Four corners in the order bottom left, top left, bottom right, top right. The
                // index list below joins them into two triangles whose front faces -z.
                for (const Vector3& offset :
                     {Vector3(0), Vector3(0, 0.25f, 0), Vector3(0.1f, 0, 0), Vector3(0.1f, 0.25f, 0)}) {
                    part.vertices.push_back({.position = at + offset, .tint = ToBytes(tint)});
                }
                const std::array<uint32_t, 6> square{first, first + 1, first + 2, first + 1, first + 3, first + 2};
                // Clusters at positive z keep that winding. Those at negative z get the indices
                // backwards, which turns their front to +z, so each cluster faces the origin,
                // where the camera stands.
                if (corner.z > 0) part.indices.insert(part.indices.end(), square.begin(), square.end());
                if (corner.z < 0) part.indices.insert(part.indices.end(), square.rbegin(), square.rend());
            }
        }
    };
    cluster({-1.2f, -0.5f, 3}, Color::Hex(0xFF0000));
    cluster({-0.5f, -0.5f, -3}, Color::Hex(0x0000FF));
    cluster({0.2f, -0.5f, 3}, Color::Hex(0x00FF00));
    Spawn(R"({"MeshRenderer": {}})")->GetComponent<MeshRenderer>()->SetMesh(std::make_shared<Mesh>(std::vector{part}));

    const Bitmap picture = CaptureScreen();
    EXPECT_THAT(picture.At(19, 32), Shows(0xFF0000));
    EXPECT_THAT(picture.At(45, 32), Shows(0x00FF00));
    // Turned round, the camera sees the blue cluster while the other two are behind it, which
    // shows that the choice is made anew for each view.
    camera->GetTransform().SetEuler({0, 180, 0});
    EXPECT_THAT(Middle(), Shows(0x0000FF));
}

TEST_F(DrawingTest, APictureFromThePackageLetsGoOfItsPixelsOnceTheDeviceHoldsThemAndIsDrawnTheSameAfter) {
    // The package is the test's own from here on: the engine starts again, with a camera of its own.
    UseScratchPackage();
    // Restarting the engine undoes what the fixture set up, so the surface size has to be set
    // again, and the fixture's own camera handle must not be used in this test.
    Screen::Resize(64, 64);
    Spawn(R"({"Camera": {"cullingMask": [0]}})");
    Bitmap red(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) red.Set(x, y, Color::Hex(0xFF0000));
    }
    WriteAsset("Red.png", red.EncodePng());
    // Loaded before the first drawing so that the test can watch the same texture the panel uses
    // lose its pixels.
    const auto texture = Assets::Load<Texture>("Red");
    Panel({0, 0, 3}, R"("texture": "Red", "unlit": true)");

    EXPECT_THAT(Middle(), Shows(0xFF0000));
    EXPECT_TRUE(texture->Pixels().pixels.empty());
    EXPECT_EQ(texture->Size(), Vector2(4, 4));
    EXPECT_THAT(Middle(), Shows(0xFF0000));
    // Editing needs the pixels, so it is refused, while the size is still known without them.
    EXPECT_THROW(texture->EditPixels(), std::exception);
}

TEST_F(DrawingTest, GridLampsAndFogAddUpAtEveryQuality) {
    // One side of the probe gives half red while the rest stay at full white, so reading the wrong
    // side would show at once. Encoding and loading the grid puts its stored form to the test as
    // well.
    LightGrid grid({0, 0, 3.5f}, Vector3(1), {1, 1, 2});
    LightProbe probe = LightProbe::Even(Vector3(1));
    probe.sides[5] = {0.5f, 0, 0};
    grid.Set({0, 0, 0}, probe);
    SceneObject::Create("Volume")->AddComponent<LightVolume>()->grid = LightGrid::Load({"", grid.Encode()});
    // The light before fog is (0.5, 1, 0): red from the grid and green from the spot ahead, while
    // the spot turned 90 degrees adds nothing. Fog runs from 2 to 6, so at depth 4 it mixes in
    // half blue, giving (0.25, 0.5, 0.5), or 0x408080.
    Spawn(R"({"Atmosphere": {"fogColor": "#0000FF", "fogStart": 2, "fogEnd": 6},
              "Light": {"kind": "Spot", "color": "#00FF00", "range": 100, "spotAngle": 90},
              "children": [{"name": "Away", "rotation": [0, 90, 0], "Light": {"kind": "Spot", "range": 100}}]})");
    Panel({0, 0, 4}, "");

    for (const QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        Graphics::SetQuality(level);
        EXPECT_THAT(Middle(), Shows(0x408080)) << NameOf(level);
    }
}

TEST_F(DrawingTest, LampsOfEveryKindLightAlikeAtTheVerticesAndAtThePixels) {
    Spawn(R"({"Atmosphere": {"ambient": "#000000"}})");
    Panel({0, 0, 4}, "");
    // Each is one or two lamps, as many as low quality takes; a spot turned away adds nothing.
    const std::pair<const char*, uint32_t> cases[] = {
        {R"({"position": [0, 0, 1], "Light": {"color": "#FF8000", "range": 100}})", 0xFF8000},
        {R"({"Light": {"kind": "Directional", "color": "#0080FF", "intensity": 0.5}})", 0x004080},
        {R"({"Light": {"kind": "Spot", "color": "#00FF00", "range": 100, "spotAngle": 90},
             "children": [{"name": "Lamp", "position": [0, 0, 1], "Light": {"color": "#800000", "range": 100}}]})",
         0x80FF00},
        {R"({"position": [0, 0, 1], "Light": {"color": "#008000", "range": 100},
             "children": [{"name": "Spot", "position": [0, 0, -1], "rotation": [0, 90, 0], "Light": {"kind": "Spot", "range": 100}}]})",
         0x008000},
    };
    // Each expected colour is a plain sum. The directional lamp at intensity 0.5 turns 0080FF into
    // 004080, and the green spot with the half red lamp makes 80FF00. Ambient light is black, so
    // nothing else contributes.
    for (const auto& [lamps, lit] : cases) {
        const Handle<SceneObject> made = Spawn(lamps);
        for (const QualityLevel level : {QualityLevel::Low, QualityLevel::High}) {
            Graphics::SetQuality(level);
            EXPECT_THAT(Middle(), Shows(lit)) << NameOf(level) << ": " << lamps;
        }
        made->DestroyNow();
    }
}

TEST_F(DrawingTest, NamedValuesBelongToOneInstanceAndFallBackOnTheGlobalOne) {
    // The clone is taken before any value is set, so both panels name the value "gone" but neither
    // has one of its own yet. Recolouring the clone's material must leave the front panel white.
    const auto front = Panel({0, 0, 2}, R"("unlit": true, "dissolve": "gone")");
    const auto back = front->Clone();
    back->GetTransform().SetPosition({0, 0, 3});
    back->GetComponent<Renderer>()->Materials().at(0).color = Color::Hex(0xFF0000);

    // The front panel dissolves at the middle and uncovers the red one, which has no value of its
    // own and no global one to fall back on.
    front->GetComponent<Renderer>()->SetFloat("gone", 0.99f);
    EXPECT_THAT(Middle(), Shows(0xFF0000));
    // The global value now reaches the back panel, while the front one keeps its own 0.99, so the
    // middle shows neither.
    Graphics::SetGlobal("gone", 1);
    EXPECT_THAT(Middle(), Shows(0x000000));
}

TEST_F(DrawingTest, PreviewTexturesAndALowerResolutionKeepThePictureUpright) {
    const auto preview = Spawn(R"({"Camera": {"cullingMask": [16], "clear": "Color", "background": "#0000FF"}})");
    const auto texture = preview->GetComponent<Camera>()->target = std::make_shared<RenderTexture>(32, 32);
    // The panel covers x and y from 0 to 1, the upper right of the preview. A picture flipped
    // either way would put the red in another quarter, and the three pixels read below would tell.
    Panel({0.5f, 0.5f, 2}, R"("unlit": true, "color": "#FF0000")")->SetLayer(16);
    Panel({0, 0, 1}, R"("unlit": true)")->GetComponent<Renderer>()->Materials().at(0).texture = texture;

    for (const int height : {64, 32}) {
        // Drawing at 32 by 32 on the 64 by 64 surface must still give a picture of 64, so the same
        // pixel positions serve both passes.
        Screen::SetResolution(height, height);
        const Bitmap picture = CaptureScreen();
        ASSERT_EQ(picture.width, 64) << "stretched over the surface";
        EXPECT_THAT(picture.At(48, 16), Shows(0xFF0000)) << height;
        EXPECT_THAT(picture.At(16, 16), Shows(0x0000FF)) << height;
        EXPECT_THAT(picture.At(48, 48), Shows(0x0000FF)) << height;
    }
}

TEST_F(DrawingTest, LinesFaceTheCameraAndDecalsLieOnTheirWall) {
    Panel({0, 0, 4}, R"("unlit": true, "color": "#000000")")->GetTransform().SetLocalScale(Vector3(2));
    // The second stretch runs straight away from the camera, where a ribbon of fixed facing could
    // vanish edge on. Its point at z = 5 is seen past the wall: it crosses z = 4 at x = 1.5 * 4 /
    // 5 = 1.2, and the wall ends at 1.
    Spawn(R"({"LineRenderer": {"points": [[-1, 0.5, 3], [1.5, 0.5, 3], [1.5, 0.5, 6]], "worldSpace": true, "width": 0.2,
                               "startColor": "#FF0000", "endColor": "#FF0000"}})");
    // With size 0.6 the decal reaches from y = -0.8 to -0.2, so the check at -0.9 lies just
    // outside it.
    Spawn(R"({"position": [0, -0.5, 3.99], "rotation": [0, 180, 0],
              "Decal": {"size": 0.6, "maxRoll": 0, "material": {"unlit": true, "color": "#00FF00"}}})");
    const Bitmap picture = CaptureScreen();
    const auto at = [&](Vector3 point) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        // Screen points count y from the bottom and bitmap rows count from the top, hence the
        // flip.
        return picture.At(int(pixel.x), picture.height - 1 - int(pixel.y));
    };

    EXPECT_THAT(at({0, 0.5f, 3}), Shows(0xFF0000));
    EXPECT_THAT(at({1.5f, 0.5f, 5}), Shows(0xFF0000));
    EXPECT_THAT(at({0, 0.3f, 3}), Shows(0x000000));
    EXPECT_THAT(at({0, -0.5f, 4}), Shows(0x00FF00));
    EXPECT_THAT(at({0, -0.9f, 4}), Shows(0x000000));
}

TEST_F(DrawingTest, ABillboardKeepsItsShapeAtTheEdgeOfAWideViewWhereABallWidens) {
    Screen::Resize(320, 128);
    camera->fieldOfView = 60;
    // Both some 42 degrees off the view's axis and a little below it, one on either side.
    Spawn(R"({"position": [-9, -2, 10], "Billboard": {"size": 2, "material": {"color": "#FF0000"}}})");
    Spawn(R"({"position": [9, -2, 10], "scale": [2, 2, 2],
              "MeshRenderer": {"shape": "Sphere", "material": {"unlit": true, "color": "#00FF00"}}})");
    const Bitmap picture = CaptureScreen();
    // Width over height of what shows in that colour.
    const auto proportions = [&](unsigned rgb) {
        // The limits start inside out, so the first matching pixel sets all four. If none matches
        // they stay so, and the ratio becomes -320 / -128 = 2.5, which would pass the ball's
        // check; the expectation below catches that case.
        int left = picture.width, right = -1, top = picture.height, bottom = -1;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color c = picture.At(x, y), wanted = Color::Hex(rgb);
                if (std::abs(c.r - wanted.r) + std::abs(c.g - wanted.g) + std::abs(c.b - wanted.b) > 0.1f) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_GE(right, left) << "nothing shows in " << rgb;
        return float(right - left + 1) / float(bottom - top + 1);
    };
    EXPECT_NEAR(proportions(0xFF0000), 1, 0.06f);
    // A ball seen 42 degrees off the axis is stretched by about 1 / cos 42°, or 1.35, which leaves
    // a margin over 1.2.
    EXPECT_GT(proportions(0x00FF00), 1.2f) << "the ball is drawn as a true perspective draws it";
}

TEST_F(DrawingTest, DebugLinesAreKeptAndDrawnThroughWallsOnlyWhileSwitchedOn) {
    camera->GetObject().SetTag(std::string(Camera::kMainTag));
    Panel({0, 0, 2}, R"("unlit": true, "color": "#000000")")->GetTransform().SetLocalScale(Vector3(4));
    const auto across = [] { DebugLines::Add({-1, 0, 5}, {1, 0, 5}, Color::Hex(0xFF00FF)); };

    // While the lines are off, adding one drops it at once rather than storing it for later.
    across();
    EXPECT_TRUE(DebugLines::Lines().empty()) << "a line was kept while they were off";
    EXPECT_THAT(Middle(), Shows(0x000000));

    DebugLines::SetOn(true);
    across();
    // The two lines cross at the middle, so the pixels read lie on one arm each, and (20, 20) lies
    // on neither.
    DebugLines::Add({0, -1, 5}, {0, 1, 5}, Color::Hex(0x00FFFF), 0.5f);
    ASSERT_EQ(DebugLines::Lines().size(), 2u);
    // Behind the panel, and drawn all the same.
    EXPECT_THAT(CaptureScreen().At(20, 32), Shows(0xFF00FF));
    EXPECT_THAT(CaptureScreen().At(32, 20), Shows(0x00FFFF));
    EXPECT_THAT(CaptureScreen().At(20, 20), Shows(0x000000));

    // A line of one frame goes as the next begins; one of half a second stays through it, paused or not.
    Time::SetScale(0);
    Step();
    ASSERT_EQ(DebugLines::Lines().size(), 1u);
    EXPECT_THAT(CaptureScreen().At(20, 32), Shows(0x000000));
    // Time is scaled to 0 here, yet the line ages: it survives 0.4 s and is gone after 0.6 s in
    // all, past its 0.5 s.
    Advance(0.4f);
    EXPECT_EQ(DebugLines::Lines().size(), 1u);
    Advance(0.2f);
    EXPECT_TRUE(DebugLines::Lines().empty());

    // Switching off also discards lines already kept.
    across();
    DebugLines::SetOn(false);
    EXPECT_TRUE(DebugLines::Lines().empty());
}

TEST_F(DrawingTest, PostProcessingDarkensTheCorners) {
    // At depth 1 the white panel fills the view right into the corners, so any darkening comes
    // from post-processing alone.
    Panel({0, 0, 1}, R"("unlit": true)");
    EXPECT_EQ(CaptureScreen().At(0, 0).r, 1);

    camera->postProcessing = true;

    EXPECT_LT(CaptureScreen().At(0, 0).r, 0.5f);
    EXPECT_GT(Middle().r, 0.85f);
}

}  // namespace
}  // namespace nf
