/*
 * Checks the characters as they are baked and played: the clips' footwork and lengths, the meshes'
 * surfaces and severed pieces, and the faults reported for bad sources. Most tests spawn a body
 * from the package's models and measure its bones, its mesh or the pixels of the screen. The test
 * of mistakes instead writes its own sources to the scratch directory and bakes them there.
 */
#include "bake/characters/Characters.h"

#include "bake/Bake.h"
#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/render/MeshRenderer.h"
#include "player/anim/AnimUnit.h"
#include "support/EngineTest.h"
#include "support/Screenshot.h"

namespace nf::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CharactersTest : public EngineTest {
protected:
    // The doubled braces are fmt's escape for the literal braces of the JSON. The clip is given by
    // its full reference, such as "Clips/Human:Idle".
    static Handle<SceneObject> Playing(const std::string& body, const std::string& clip) {
        return Spawn(fmt::format(R"({{"model": "Models/Characters/{}", "Animator": {{"clip": "{}"}}}})", body, clip));
    }

    static Vector3 PlaceOf(const Handle<SceneObject>& body, std::string_view bone) {
        return body->FindDescendant(bone)->GetTransform().Position();
    }
};

TEST_F(CharactersTest, AFootStaysWhereItStandsWhileRootMotionCarriesTheBody) {
    constexpr float kAnkleHeight = 0.08f;
    for (const std::string name : {"Walk", "BattleWalk", "BattleWalkB", "BattleWalkL", "Run", "CalmWalk", "Swipe",
                                   "SwipeLeft", "Smash", "Flurry", "Lunge", "Stagger"}) {
        const auto clip = AnimationClip::Load("Clips/Human:" + name);
        const auto body = Playing("Patient", clip->reference);
        // Of the two ankles, how far the slower one goes in each frame in which it is on the floor.
        float slide = 0, travel = 0;
        int groundedFrames = 0;
        for (float seconds = 0; seconds < clip->length; seconds += kFrame) {
            const std::array before{PlaceOf(body, "FootL"), PlaceOf(body, "FootR")};
            Step();
            // The root motion of the frame is added by hand to the later positions. A planted foot
            // moves back under the body by as much as the body goes forward, so the sum should be
            // near zero.
            const Vector3 way = body->GetComponent<Animator>()->RootVelocity() * kFrame;
            const std::array after{PlaceOf(body, "FootL") + way, PlaceOf(body, "FootR") + way};
            // The comparison gives an index: 1 when the right foot moved less, otherwise 0.
            const int slower = glm::distance(before[1], after[1]) < glm::distance(before[0], after[0]);
            travel += glm::length(way);
            EXPECT_GT(std::min(after[0].y, after[1].y), kAnkleHeight - 0.02f) << name;
            // A frame counts only if the slower ankle is no higher than 0.09 both before and after
            // it; a foot in the air may move freely.
            if (std::max(before[slower].y, after[slower].y) > kAnkleHeight + 0.01f) continue;
            slide += glm::length(Flat(after[slower] - before[slower]));
            ++groundedFrames;
        }
        // Without this a clip whose feet never touched the floor would pass with a slide of zero.
        EXPECT_GT(groundedFrames * kFrame, clip->length / 2) << name;
        // For a travel of 2 the planted foot may slide less than 0.2 in all. The strict comparison
        // also fails a clip without root motion, as 0 is not less than 0.
        EXPECT_LT(slide, travel * 0.1f) << name;
        body->DestroyNow();
    }
}

TEST_F(CharactersTest, EverySetOfUnitsLoadsAndTheClipsLastAsLongAsTheGameWaits) {
    for (const char* set :
         {"Human", "Crawling", "Player", "Pistol", "Rifle", "Shotgun", "Heavy", "Shoulder", "Bottle"}) {
        EXPECT_FALSE(Assets::Load<AnimUnitSet>(std::string("Anim/") + set)->units.empty()) << set;
    }
    EXPECT_GT(AnimationClip::Load("Clips/Hands:BottleThrow")->length, 0.455f);
    EXPECT_GT(AnimationClip::Load("Clips/Hands:TakePill")->length, 0.44f);
}

TEST_F(CharactersTest, ASeveredLimbLeavesThePictureAndItsLooseCopyFillsTheGap) {
    Spawn(R"({"position": [0, 1, 3], "rotation": [0, 180, 0], "Camera": {"clear": "Color"}})");
    const auto body = Playing("Guard", "Clips/Human:Idle");
    const auto coveredPixels = [] {
        const Bitmap picture = CaptureScreen();
        int covered = 0;
        // Four bytes make a pixel and the first of them is tested, so the count relies on a
        // background whose first byte is 0.
        for (size_t i = 0; i < picture.pixels.size(); i += 4) covered += picture.pixels[i] > 0;
        return covered;
    };
    const int whole = coveredPixels();

    const auto piece = body->FindDescendant("ShinLPiece");
    const auto limb = piece->Parent();
    // The piece leaves the limb before the limb is switched off, or it would stay hidden along
    // with its parent.
    piece->SetParent({});
    limb->SetActive(false);
    // With 10000 pixels covered at first, fewer than 9500 may remain without the limb, and the
    // loose piece must bring the count back to between 9800 and 10200.
    EXPECT_LT(coveredPixels(), whole * 0.95);
    piece->SetActive(true);
    EXPECT_NEAR(coveredPixels(), whole, whole * 0.02);
}

TEST_F(CharactersTest, OnlyTheTornPartsOfABodyAreCutOutAndSeenFromInside) {
    struct Case {
        const char* body;
        size_t surfaces;
    };
    for (const auto [name, surfaces] : {Case{"Guard", 1}, Case{"Patient", 2}, Case{"Nurse", 2}}) {
        const auto body = Playing(name, "Clips/Human:Idle");
        const auto mesh = body->FindDescendant("Skin")->GetComponent<MeshRenderer>()->GetMesh();
        // The mesh's handle outlives the body, so its parts can still be examined.
        body->DestroyNow();
        const auto& parts = mesh->Parts();
        // This has to stop the test on a mismatch, since parts[0] and parts[1] are read below.
        ASSERT_EQ(parts.size(), surfaces) << name;
        EXPECT_EQ(parts[0].material.blend, Blend::Opaque) << name;
        EXPECT_FALSE(parts[0].material.twoSided) << name;
        if (surfaces < 2) continue;
        EXPECT_EQ(parts[1].material.blend, Blend::Cutout) << name;
        EXPECT_TRUE(parts[1].material.twoSided) << name;
        // The holes are in a garment or the hair: most of the body is whole.
        EXPECT_GT(parts[0].indices.size(), 2 * parts[1].indices.size()) << name;
    }
}

TEST_F(CharactersTest, AMistakeIsReportedWithItsFileAndLine) {
    const auto edit = [&](const std::string& file, std::string_view text) {
        ReplaceFile(scratch.Path() / "content/characters" / file, text, Durability::Cached);
    };
    // The rig and the kit serve all the cases. The kit names itself, which does harm only once a
    // body uses it, as the fourth case does.
    edit("Worm.rig", "bone Root\n  bone Tail at=0,1,0");
    edit("Worm.kit", "kit Coil\n  use Coil");
    const std::array<const char*, 3> cases[] = {
        {"Worm.clips", "pose Flat\nclip Wag 1 Flat\n  key .5 Fin=10,0,0", "Worm.clips:3: the rig has no control Fin"},
        {"Worm.clips", "pose Flat\nclip Wag 1 Flat\n  key 2", "Worm.clips:3: keys go in order"},
        {"Worm.clips", "clip Wag 1 Curled", "Worm.clips:1: there is no pose Curled"},
        {"Grub.body", "body Worm\n  use Coil", "Coil uses itself"},
        {"Grub.body", "body Worm\n  paint $skin", "$skin has no value"},
        {"Grub.body", "body Worm\n  loft A #FFFFFF\n    ring 0 .1 Root\n    ring 1 .1 Fin",
         "Grub.body:4: the rig has no bone"},
    };
    for (const auto& [file, text, fault] : cases) {
        edit(file, text);
        Bake bake(scratch.Path(), scratch.Path() / "package");
        // The file's ending picks the step, so the faulty Worm.clips left by the earlier cases
        // adds no fault to those of Grub.body.
        bake.Step({"content/characters"}, std::string_view(file).ends_with(".body") ? BakeBodies : BakeClips);
        EXPECT_THAT(bake.Faults(), ElementsAre(HasSubstr(fault)));
    }
}

TEST_F(CharactersTest, EnemiesComeDownACorridorAtHandsThatHoldAPistol) {
    Assets::Load<Template>("Scenes/Scene2/Scene2")->Instantiate();
    // The stage's children are placed relative to it, so the whole group can be moved along the
    // corridor at once. The eye carries both the camera and the hands, and the override hangs the
    // pistol on the hands' Weapon node.
    const auto stage = Spawn(R"({"position": [9.75, 0, 17.5], "children": [
        {"name": "Nurse", "model": "Models/Characters/Nurse", "position": [-0.45, 0, 3.6], "rotation": [0, 172, 0],
         "Animator": {"clip": "Clips/Human:BattleWalk"}},
        {"name": "Patient", "model": "Models/Characters/Patient", "position": [0.6, 0, 6], "rotation": [0, 185, 0],
         "Animator": {"clip": "Clips/Human:Walk"}},
        {"name": "Eye", "position": [0, 1.65, 0.8], "rotation": [6, 0, 0], "Camera": {"postProcessing": true},
         "model": "Models/Characters/Hands", "Animator": {"clip": "Clips/Hands:PistolIdle"},
         "overrides": {"Weapon": {"children": [{"name": "Pistol", "model": "Models/Pistol/Pistol"}]}}}]})");
    Advance(0.4f);

    const Bitmap peopled = Screenshot("corridor_fight");
    // No time passes between the two pictures, so a difference comes from the enemies and not from
    // the animation. EXPECT_TRUE keeps a failure from printing both pixel arrays.
    for (const char* enemy : {"Nurse", "Patient"}) stage->Find(enemy)->SetActive(false);
    EXPECT_TRUE(peopled.pixels != CaptureScreen().pixels);
}

}  // namespace
}  // namespace nf::bake
