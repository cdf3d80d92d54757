#include "bake/Bake.h"

#include "bake/Templates.h"
#include "bake/sounds/Sounds.h"
#include "engine/core/Files.h"
#include "support/EngineTest.h"

namespace nf::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BakeTest : public EngineTest {
protected:
    BakeTest() {
        UseScratchPackage();
        Edit("code.cpp", "");
    }

    void Edit(const std::string& file, std::string_view text) {
        ReplaceFile(scratch.Path() / file, text, Durability::Cached);
    }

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
    Edit("code.cpp", "// changed");
    EXPECT_EQ(RunStep().JobsRun(), 2);

    std::filesystem::remove(scratch.Path() / "content/templates/B.json");
    RunStep();
    EXPECT_FALSE(Assets::Exists<Template>("B"));
}

TEST_F(BakeTest, AFaultIsReportedByFileAndFieldUntilItIsMended) {
    Edit("content/templates/Lamp.json", R"({"Flicker": {"target": "."}})");
    Edit("content/templates/Horn.json", R"({"AudioSource": {"clip": "Nowhere"}})");
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(RunStep().Faults(),
                    ElementsAre(HasSubstr("Horn.object.json: Horn (AudioSource): clip: Nowhere.wav"),
                                HasSubstr("Lamp (Flicker): target")));
    }
}

TEST_F(BakeTest, ASilentSoundIsRefused) {
    Edit("content/sounds/library.json", R"({"Hush": {"layers": [{"gain": 0}]}})");
    EXPECT_THAT(RunStep(BakeSounds).Faults(), ElementsAre("sounds/library.json: Hush: the layers make no sound"));
}

}  // namespace
}  // namespace nf::bake
