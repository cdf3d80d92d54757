// The bench's boat: a boat under way off the island's south shore, the island and its far shore in view.
#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/SceneCore.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

#include "bench/Bench.h"
#include "bench/Scenes.h"

namespace nf::bench {
namespace {

/// Out on the open water south-west of the island, heading east-north-east along its south shore at a third of the
/// boat's speed, so that the landing, the factory and the lighthouse on the headland stay in view.
constexpr Vector3 kUnderWay{512, -1.2f, 499};
constexpr float kHeading = 75, kThrottle = 0.33f, kLookDown = 4;

}  // namespace

void MeasureIslandBoat(Game& game, FillProbe& probe, const Report& report, const fs::path& output,
                       const std::function<int(int)>& setStoryStep) {
    constexpr int kWarmUp = 60, kFrames = 300;
    const int storyStep = setStoryStep(kIslandStep);
    Reload(game, kIslandArrival);
    if (!SceneCore::Ins().IsCurScene("Scene4")) {
        setStoryStep(storyStep);
        report("drawn_island_ms", kUnmeasured, "the island's scene did not load");
        return;
    }
    const Handle<SceneObject> mooring = SceneObject::Create("BenchMooring");
    mooring->GetTransform().SetPosition(kUnderWay);
    mooring->GetTransform().SetEuler({0, kHeading, 0});
    PlayerCore::Ins().DriveBoat(mooring->GetTransform());

    std::vector<double> frames, fills;
    for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
        KeepPlayerStanding();
        PlayerCore::Ins().MoveInput({0, kThrottle});
        PlayerCore::Ins().PlayerCtrl()->SetPitchInput(kLookDown);
        const double took = game.Frame(true) * 1000;
        const double filled = FillFrame(game, probe);
        if (frame < kWarmUp) continue;
        frames.push_back(took);
        fills.push_back(filled);
    }
    const Vector3 reached = PlayerCore::Ins().GetPlayerPos();
    const Bitmap picture = Graphics::Capture();
    PlayerCore::Ins().MoveInput({});
    report("drawn_island_ms", Median(frames), kNoSamples);
    fmt::print(
        "    (a whole frame costs {:.1f} layers of the {:.3f} ms layer timed beside it; the boat went {:.0f} m, to "
        "{:.0f}, {:.0f})\n",
        Median(frames) / Median(fills), Median(fills), glm::distance(reached, kUnderWay), reached.x, reached.z);
    PrintSpread(Percentile(frames, 0.9), Slowest(frames));
    ReplaceFile(output.parent_path() / "bench_island.png", picture.EncodePng(), Durability::Cached);
    PlayerCore::Ins().LeaveBoat(mooring->GetTransform());
    mooring->Destroy();
    setStoryStep(storyStep);
}

}  // namespace nf::bench
