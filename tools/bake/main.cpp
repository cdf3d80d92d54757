// bake PROJECT_DIR PACKAGE_DIR: turns the project's content/ into the package that the game loads, and checks it.
#include <cstdio>

#include "app/AppTypes.h"
#include "bake/Bake.h"
#include "bake/Templates.h"
#include "bake/characters/Characters.h"
#include "bake/models/Library.h"
#include "bake/rooms/Rooms.h"
#include "bake/sounds/Sounds.h"
#include "bake/sprites/Fonts.h"
#include "bake/sprites/Sprites.h"
#include "bake/tables/TableAssets.h"
#include "bake/tables/TableChecks.h"
#include "bake/tables/TableCompiler.h"
#include "bake/textures/Painter.h"
#include "bake/videos/Videos.h"
#include "engine/core/Engine.h"

namespace nf::bake {
namespace {

/// A step can read what the steps before it wrote.
void RunSteps(Bake& bake) {
    // The first argument of each step names program sources by their path in the project, a folder
    // or a single file.
    bake.Step({"tools/bake/sounds"}, BakeSounds);
    bake.Step({"tools/bake/tables", "src/config"}, BakeTables);
    bake.Step({"tools/bake/rooms", "tools/bake/models", "src/engine/navigation/NavMeshBuilder.cpp"}, BakePlans);
    bake.Step({"tools/bake/Templates.cpp"}, BakeTemplates);
    bake.Step({"tools/bake/textures"}, BakeTextures);
    bake.Step({"tools/bake/characters", "tools/bake/models/Gltf.cpp"}, BakeBodies);
    bake.Step({"tools/bake/characters", "tools/bake/models/Gltf.cpp"}, BakeClips);
    bake.Step({"tools/bake/sprites/Fonts.cpp"}, BakeFonts);
    bake.Step({"tools/bake/sprites", "tools/bake/models"}, BakeSprites);
    // Lettering.cpp is named besides the models folder because Library.cpp makes its "text" shapes
    // with lettering::Write.
    bake.Step({"tools/bake/models", "tools/bake/textures/Lettering.cpp"}, BakeModels);
    // Last: it records what all the others made.
    bake.Step({"tools/bake/videos", "src/engine/video"}, BakeVideos, Workers::One);
}

// Runs after Commit, on the package directory itself. The engine is a local of this function, so
// it stays open until the last check has returned.
void RunChecks(Bake& bake) {
    const Engine engine({.packageDir = bake.PackageDir()});
    CheckTables(bake);
    CheckRowAssets(bake, RowAssets::EnemyLayers);
    CheckRowAssets(bake, RowAssets::TeachPictures);
    CheckRowAssets(bake, RowAssets::WeaponTemplates);
    CheckRowAssets(bake, RowAssets::ChallengeLevels);
    CheckTemplates(bake);
}

}  // namespace
}  // namespace nf::bake

int main(int argc, char** argv) {
    // argv[0] is the program itself, so two directories make a count of 3.
    if (argc != 3) {
        std::fputs("usage: bake PROJECT_DIR PACKAGE_DIR\n", stderr);
        return 2;
    }
    nf::RegisterAppTypes();
    nf::bake::Bake bake(argv[1], argv[2]);
    nf::bake::RunSteps(bake);
    bake.Commit();
    // A faulty bake skips the checks. Faults are read afresh after this line, so those that the
    // checks add are printed and counted too.
    if (bake.Faults().empty()) nf::bake::RunChecks(bake);

    for (const std::string& fault : bake.Faults()) std::fprintf(stderr, "bake: error: %s\n", fault.c_str());
    std::printf("bake: %d jobs run, %zu faults\n", bake.JobsRun(), bake.Faults().size());
    // The exit status is 0 for a bake without faults, 1 for one with faults, and 2 for a wrong
    // number of arguments.
    return bake.Faults().empty() ? 0 : 1;
}
