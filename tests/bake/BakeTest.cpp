/*
 * Runs the asset bake on small source files written to a scratch directory and checks how many
 * jobs ran, which faults came out and what the baked assets hold. The tests write sources with
 * Edit, then bake them, mostly through RunStep, and read the result from the returned Bake or
 * through Assets. What one run leaves for the next lies in the directories, since a new Bake is
 * made for each run.
 */
#include "bake/Bake.h"

#include "bake/Templates.h"
#include "bake/sounds/Sounds.h"
#include "bake/sprites/Sprites.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "support/EngineTest.h"

namespace nf::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BakeTest : public EngineTest {
protected:
    BakeTest() {
        UseScratchPackage();
        // The file must exist before the first run, as RunStep names it as the step's input; empty
        // text is enough.
        Edit("code.cpp", "");
    }

    void Edit(const std::string& file, std::string_view text) {
        ReplaceFile(scratch.Path() / file, text, Durability::Cached);
    }

    // The order matters: the output is committed, then loaded assets are dropped, so that
    // CheckTemplates and the test read what this run wrote and not what an earlier run left in
    // memory.
    Bake RunStep(void (*step)(Bake&) = BakeTemplates) {
        Bake bake(scratch.Path(), settings.packageDir);
        bake.Step({"code.cpp"}, step);
        bake.Commit();
        Assets::UnloadAll();
        CheckTemplates(bake);
        return bake;
    }
};

TEST_F(BakeTest, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    Edit("content/templates/A.json", "{}");
    Edit("content/templates/B.json", "{}");
    EXPECT_EQ(RunStep().JobsRun(), 2);
    EXPECT_EQ(RunStep().JobsRun(), 0);

    Edit("content/templates/A.json", R"({"tag": "new"})");
    EXPECT_EQ(RunStep().JobsRun(), 1);
    // The code is an input of the whole step, so both templates are baked again though neither has
    // changed.
    Edit("code.cpp", "// changed");
    EXPECT_EQ(RunStep().JobsRun(), 2);

    std::filesystem::remove(scratch.Path() / "content/templates/B.json");
    RunStep();
    EXPECT_FALSE(Assets::Exists<Template>("B"));
}

TEST_F(BakeTest, AFaultIsReportedByFileAndFieldUntilItIsMended) {
    Edit("content/templates/Lamp.json", R"({"Flicker": {"target": "."}})");
    Edit("content/templates/Horn.json", R"({"AudioSource": {"clip": "Nowhere"}})");
    // The second run finds the same files and must still report both faults: a failed job may not
    // pass for a finished one. ElementsAre also fixes the order, Horn before Lamp, although Lamp
    // was written first.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(RunStep().Faults(),
                    ElementsAre(HasSubstr("Horn.object.json: Horn (AudioSource): clip: Nowhere.wav"),
                                HasSubstr("Lamp (Flicker): target")));
    }
}

TEST_F(BakeTest, ALevelCopiedAsOthersMovesOnlyTheIdsOfItsPoints) {
    Edit("content/templates/LevelPrefabs/1001.json",
         R"({"copiedAs": [1003], "TheLevel": {"levelId": 1001}, "children": [
        {"position": [1, 0, 2], "Point": {"pointId": 10011003, "Int1Arg": 10019001, "messageId": 1001001,
         "actionArgs": "10011010", "popup": "1001", "teach": 1001}}]})");
    // Baked without CheckTemplates, so that only the bake's own faults count here.
    Bake bake(scratch.Path(), settings.packageDir);
    bake.Step({"code.cpp"}, BakeTemplates);
    bake.Commit();
    ASSERT_THAT(bake.Faults(), ElementsAre());

    const auto read = [](int level) { return Assets::Load<Template>(fmt::format("LevelPrefabs/{}", level))->Tree(); };
    const Json original = read(1001), copy = read(1003);
    EXPECT_FALSE(original.Has("copiedAs"));
    EXPECT_EQ(original["children"].Items()[0]["Point"]["pointId"].AsInteger(), 10011003);
    EXPECT_EQ(copy["TheLevel"]["levelId"].AsInteger(), 1003);
    const Json child = copy["children"].Items()[0], point = child["Point"];
    // The level's number is the leading part of the eight-digit id: 1001|1003 becomes 1003|1003,
    // and the last four digits stay.
    EXPECT_EQ(point["pointId"].AsInteger(), 10031003);
    EXPECT_EQ(point["Int1Arg"].AsInteger(), 10039001);
    EXPECT_EQ(point["actionArgs"].AsString(), "10031010");
    // Numbers that are not a point's id are the same in every copy.
    EXPECT_EQ(point["messageId"].AsInteger(), 1001001);
    EXPECT_EQ(point["popup"].AsString(), "1001");
    EXPECT_EQ(point["teach"].AsInteger(), 1001);
    EXPECT_EQ(child["position"].Items()[2].AsInteger(), 2);
}

TEST_F(BakeTest, ASilentSoundIsRefused) {
    Edit("content/sounds/library.json", R"({"Hush": {"layers": [{"gain": 0}]}})");
    EXPECT_THAT(RunStep(BakeSounds).Faults(), ElementsAre("sounds/library.json: Hush: the layers make no sound"));
}

TEST_F(BakeTest, SeveralFilesMakeOneAtlasWhoseSpritesOutliveIt) {
    Edit("content/sprites/Bag/A.json",
         R"({"icons": ["pill"], "Slot": {"size": [40, 20], "border": [1, 2, 3, 4], "color": "#FF0000"}})");
    Edit("content/sprites/Bag/B.json",
         R"({"icons": ["pill"], "Full": {"like": "Slot", "at": [0, 0, 40, 10], "color": "#0000FF"}})");
    ASSERT_THAT(RunStep(BakeSprites).Faults(), ElementsAre());
    // The handle is held across UnloadAll, so the pixels read below show that the sprite keeps its
    // texture alive.
    const auto full = Sprite::Named("Bag:Full");
    Assets::UnloadAll();

    // Texture coordinates run upwards and pixel rows downwards, hence 1 - uv.y.
    const auto colorAt = [&](Vector2 uv) {
        return full->texture->Pixels().At(uv.x * full->texture->Width(), (1 - uv.y) * full->texture->Height());
    };
    // Full takes its size and border from Slot and paints blue over the upper 10 of 20 rows, so
    // the lower inner corner is still red.
    EXPECT_EQ(colorAt(full->InnerUv().min), Color::Hex(0xFF0000));
    EXPECT_EQ(colorAt(full->InnerUv().max), Color::Hex(0x0000FF));
    EXPECT_EQ(full->border, Vector4(1, 4, 3, 2));

    const std::pair<const char*, const char*> faults[] = {
        {R"({"Slot": "pill"})", "B.json: Slot: the name is taken"},
        {R"({"X": "pilll"})", "B.json: X: there is no icon"},
        {R"({"X": {"colour": 1}})", "B.json: X: colour: unknown field"}};
    // Only B.json is replaced, so A.json still supplies the Slot that the first case collides
    // with.
    for (const auto& [text, fault] : faults) {
        Edit("content/sprites/Bag/B.json", text);
        EXPECT_THAT(RunStep(BakeSprites).Faults(), ElementsAre(HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace nf::bake
