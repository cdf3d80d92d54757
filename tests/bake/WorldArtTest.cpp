/*
 * Writes small content files into a scratch folder, bakes them, and checks the resulting assets by
 * geometry, light and raycasts rather than by their bytes. Edit puts a source in place and Run
 * bakes everything there, giving the faults. A test may go round this more than once in the same
 * scratch folders, so what one round leaves behind can affect the next. Assets are loaded only
 * after Run has committed them.
 */
#include "bake/Bake.h"
#include "bake/Templates.h"
#include "bake/models/Library.h"
#include "bake/rooms/Rooms.h"
#include "bake/textures/Painter.h"
#include "engine/core/Files.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Sets up the least content that the tests' models and plans refer to: three materials, the style
// Bare, and the layers, of which Wall is the one that the raycasts ask for.
class WorldArtTest : public EngineTest {
protected:
    WorldArtTest() {
        UseScratchPackage();
        Edit("materials.txt", "material Plain\nmaterial Paint\nmaterial Glass blend=Alpha");
        Edit("styles.txt", "style Bare\n floor Plain #FFFFFF\n ceiling Plain #FFFFFF\n wall Plain #FFFFFF");
        Edit("data/Builtin/Layers.json", R"({"layers": {"Default": 0, "Wall": 7, "Ground": 8}})");
    }

    void Edit(const std::string& file, std::string_view text) {
        ReplaceFile(scratch.Path() / "content" / file, text, Durability::Cached);
    }

    /// Bakes, and gives the faults.
    std::vector<std::string> Run() {
        Bake bake(scratch.Path(), settings.packageDir);
        // Templates come after plans because a template may be placed by a plan's marker.
        for (const auto step : {BakeTextures, BakeModels, BakePlans, BakeTemplates})
            bake.Step({"content/styles.txt"}, step);
        bake.Commit();
        // Tests load the same asset path again after another bake; without this they could be
        // handed the one loaded before.
        Assets::UnloadAll();
        return bake.Faults();
    }
};

TEST_F(WorldArtTest, ShapesAreClosedAndFaceOutwardsAfterTheTripThroughAFile) {
    // Volumes worked out by hand. The bevelled box loses a prism of 0.1 * 0.1 / 2 along twelve
    // edges of length 2, 0.12 in all, less about 0.005 where prisms meet at the corners. The
    // mirrored box is 3 copies times 2 sides. The ring's 0.6495 is the area of a hexagon of radius
    // 0.5, so its section has six sides by default.
    const std::pair<const char*, float> volumes[]{
        {"box 1,2,3", 6},
        {"box 2 bevel=.1", 7.885f},
        {"box 1 at=2,0,0 mirror=x repeat=3 step=0,2,0", 6},
        {"cylinder 1 2 sides=64 axis=z", 2 * kPi},
        {"lathe 0,0 1,0 0,3 sides=64", kPi},
        {"sphere 1 sides=64", 4 * kPi / 3},
        {"ring 2 .5 sides=64", 2 * kPi * 2 * 0.6495f},
        {"extrude 0,0 0,2 1,2 1,1 2,1 2,0 depth=2 axis=x", 6},
        {"tube 0,0,0 0,-1,0 0,-2,0 radius=1 sides=64", 2 * kPi},
    };
    for (const auto& [shape, expected] : volumes) {
        SCOPED_TRACE(shape);
        // Far from the origin, so that a missing or inverted face spoils the sum.
        Edit("models/Test.model", fmt::format("model Shape at=5,6,7\n  {}", shape));
        ASSERT_THAT(Run(), IsEmpty());
        const MeshPart part = Assets::Load<Model>("Models/Test/Shape")->Merged()->Parts().at(0);
        float volume = 0;
        for (size_t i = 0; i < part.indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return part.vertices[part.indices[i + n]]; };
            const Vector3 a = corner(0).position, front = glm::cross(corner(1).position - a, corner(2).position - a);
            // Each triangle and the origin span a tetrahedron of signed volume. Over a closed
            // surface facing outwards these add up to the volume enclosed.
            volume += glm::dot(a, front) / 6;
            // The stored normal must lie on the side that the winding faces; a triangle without
            // area fails here as well.
            ASSERT_GT(glm::dot(corner(0).normal, front), 0);
        }
        // One per cent leaves room for round shapes made of 64 flat sides, whose cross-section is
        // about 0.16% smaller than the circle's.
        EXPECT_NEAR(volume, expected, expected / 100);
    }
}

TEST_F(WorldArtTest, APartKeepsItsPivotThroughScalingAndMirroring) {
    Edit("models/Parts.model", "model Door\n  part Leaf at=1,0,0 turn=90\n    box .2 at=0,0,1");
    Edit("models/Test.model", "model Left\n  use Parts/Door scale=-2,2,2");
    ASSERT_THAT(Run(), IsEmpty());

    const auto model = Assets::Load<Model>("Models/Test/Left");
    EXPECT_EQ(model->nodes.at(0).name, "Leaf");
    // The pivot at x = 1 is scaled by -2.
    EXPECT_LT(glm::distance(model->nodes[0].position, {-2, 0, 0}), 1e-4f);
    // The quarter turn swings the box from z = 1 to one unit beyond the pivot in x, so its centre
    // is at 2, scaled to -4. Its half width of 0.1 becomes 0.2, which gives -4.2.
    EXPECT_LT(glm::distance(model->Merged()->GetBounds().min, {-4.2f, -0.2f, -0.2f}), 1e-4f);
}

TEST_F(WorldArtTest, MistakesAreReportedWithFileAndLine) {
    const std::string room = "room A 0,0 4,4 style=Bare\n";
    const std::array<std::string, 3> mistakes[]{
        {"models/X.model", "model A\n\n  box 1 bevl=.1", "X.model:3: box has no option bevl="},
        {"models/X.model", "model A\n  box 1,2", "X.model:2: expected 3 numbers"},
        {"models/X.model", "model A\n  box nan", "X.model:2: expected numbers"},
        {"models/X.model", "model A\n  box 1 mat=Gold", "X.model:2: there is no material Gold"},
        {"models/X.model", "model A\n  use B\nmodel B\n  use A", "X.model:4: X/A uses itself"},
        {"textures/X.txt", "texture A\n  fill red", "X.txt:2: expected a colour"},
        {"plans/X.plan", room + "room B 3,0 6,4 style=Bare", "X.plan:2: the room overlaps A"},
        {"plans/X.plan", room + "  door north=9", "X.plan:2: north=9 is outside the room"},
        {"plans/X.plan", room + "  spot A", "X.plan:2: the name A is taken"},
    };
    for (const auto& [file, text, fault] : mistakes) {
        Edit(file, text);
        EXPECT_THAT(Run(), ElementsAre(HasSubstr(fault)));
        // The next case may use another file, and a faulty one left here would add its fault to
        // that run, where exactly one is expected.
        std::filesystem::remove(scratch.Path() / "content" / file);
    }
}

TEST_F(WorldArtTest, WallsStopLightAndRaysWhileADoorwayPassesBoth) {
    Edit("plans/Two.plan", R"(
air #000000 10,20 ambient=#000000
room Lit 0,0 4,8 style=Bare
  light #FFFFFF 12 at=2,1.5,1.5
room Dark 4,0 8,8 style=Bare
  door west=1.5)");
    ASSERT_THAT(Run(), IsEmpty());
    Assets::Load<Template>("Plans/Two")->Instantiate();

    // Samples half a metre inside the dark room, for light that comes from the west, where the lit
    // room is.
    const auto light = [](float z) { return LightVolume::LightAt({4.5f, 1.5f, z}).Facing(-kRight).g; };
    EXPECT_GT(light(1.5f), 0.5f);
    // Exactly 0 can be asked for because the plan's ambient is black.
    EXPECT_EQ(light(5.5f), 0);

    const auto reach = [](float y, float z) {
        return Physics::Raycast({{1, y, z}, kRight}, 20, LayerMask::Of(LayerIndex("Wall"))).value().point.x;
    };
    // Walls stand 0.1 in from the room's edge, so a ray through the doorway stops at 8 - 0.1, and
    // one that meets the shared wall at 4 - 0.1. The next two rays pass over the doorway and
    // beside it.
    EXPECT_NEAR(reach(1, 1.5f), 7.9f, 0.01f);
    EXPECT_NEAR(reach(2.6f, 1.5f), 3.9f, 0.01f);
    EXPECT_NEAR(reach(1, 2.3f), 3.9f, 0.01f);
}

// Two rooms that share a wall may each open it, over the same stretch: a player walks through where either opens it,
// and is stopped only where the wall stands.
TEST_F(WorldArtTest, ASharedWallOpenedFromBothSidesLetsThroughWhereverEitherOpensIt) {
    Edit("plans/Two.plan", R"(
air #000000 10,20 ambient=#000000
room South 0,0 12,6 style=Bare height=4
  arch north=6 width=6
room North 0,6 12,12 style=Bare height=4
  arch south=6 width=4 height=3)");
    ASSERT_THAT(Run(), IsEmpty());
    Assets::Load<Template>("Plans/Two")->Instantiate();

    // Gives the z where a ray going north from z = 1 meets a wall: about 5.9 for the shared wall,
    // 11.9 for the far one.
    const auto stop = [](float x, float y) -> std::optional<float> {
        const auto hit = Physics::Raycast({{x, y, 1}, kForward}, 20, LayerMask::Of(LayerIndex("Wall")));
        if (!hit) return std::nullopt;
        return hit->point.z;
    };
    // Through the narrower opening, which the wider one overlaps, and through the wider one beside it.
    for (const float x : {4.5f, 6.0f, 7.5f, 3.5f, 8.5f}) {
        // The wide arch spans x from 3 to 9 and the narrow one from 4 to 8, so 3.5 and 8.5 lie in
        // the wide one alone.
        EXPECT_NEAR(stop(x, 1).value_or(0), 11.9f, 0.01f) << x;
    }
    // The wall beside both, and the lintels above them: the taller opening's above its own top only.
    EXPECT_NEAR(stop(1.5f, 1).value_or(0), 5.9f, 0.01f);
    EXPECT_NEAR(stop(3.5f, 2.6f).value_or(0), 5.9f, 0.01f);
    // At x = 6 the narrow arch is 3 high, so a ray at 2.6 passes though the wide arch's lintel
    // already blocks it at x = 3.5.
    EXPECT_NEAR(stop(6.0f, 2.6f).value_or(0), 11.9f, 0.01f);
    EXPECT_NEAR(stop(6.0f, 3.2f).value_or(0), 5.9f, 0.01f);
}

TEST_F(WorldArtTest, ATemplateFollowsItsMarkerWhenThePlanChanges) {
    Edit("templates/Key.json", R"({"marker": "One/Hook", "position": [0, 1, 0.5]})");
    // Only the plan changes between the rounds; the template's own file is written once.
    for (const float along : {1.0f, 3.0f}) {
        Edit("plans/One.plan", fmt::format("storey 6\nroom A 10,20 14,24 style=Bare\n  spot Hook east={}", along));
        ASSERT_THAT(Run(), IsEmpty());
        const Transform& key = Assets::Load<Template>("Key")->Instantiate()->GetTransform();
        // The marker is on the east wall's face at x = 13.9, looking west. The template's offset
        // of 0.5 forward gives 13.4, and 1 above the storey's floor at 6 gives 7.
        EXPECT_LT(glm::distance(key.Position(), {13.4f, 7, 20 + along}), 1e-3f);
        EXPECT_LT(glm::distance(key.Forward(), -kRight), 1e-3f);
    }
    // With the spot gone, the untouched template must be reported instead of keeping its last
    // place.
    Edit("plans/One.plan", "room A 0,0 4,4 style=Bare");
    EXPECT_THAT(Run(), ElementsAre(HasSubstr("there is no marker One/Hook")));
}

}  // namespace
}  // namespace nf::bake
