// The bench's scenes, each in a file of its own, in the order that the bench plays them.
#pragma once

#include "bench/Bench.h"
#include "enemies/EnemyBase.h"
#include "engine/render/Texture.h"
#include "framework/SettingCore.h"

namespace nf::bench {

/// `launch_s`: process start to start screen, the median of three launches of the game as shipped.
double MeasureLaunch(const fs::path& package);

/// The fight in the hospital's lobby, entered from wherever the game stands: `sim_frame_p99_ms`, `fill_floor_ms`,
/// `drawn_frame_ms` (low quality), `drawn_lines_ms` (the same with the debug lines on), `drawn_high_ms` (high quality)
/// and `sim_growth_ratio`. Writes the pictures of the drawn fight beside the output. Leaves the game in the fight, on
/// low quality.
void MeasureLobbyFight(Game& game, FillProbe& probe, const Report& report, const fs::path& output);

/// `drawn_island_ms`: a boat under way off the island, its far shore in view, on low quality as the fight leaves it,
/// with the yardstick timed between its frames. `setStoryStep` puts the bench's account at a step of the story on the
/// server and answers the step that it was at: the island is reached at the fourth, and the account is put back after,
/// for the scenes that follow. Writes its picture beside the output.
void MeasureIslandBoat(Game& game, FillProbe& probe, const Report& report, const fs::path& output,
                       const std::function<int(int)>& setStoryStep);

/// `drawn_roof_ms`: the hospital's boss fight on the roof, both forms at once, each using its skills, on low quality,
/// display on, while the player fires at them. Writes its picture beside the output.
void MeasureRoofFight(Game& game, FillProbe& probe, const Report& report, const fs::path& output);

/// The enemies take the player's shots, with all their effects, but never fall, so that a drawn fight stays the one
/// that is measured.
void KeepStanding(const std::vector<Handle<EnemyBase>>& enemies);
/// How the fight stands, so that a figure can be told from a fight that has stopped: a line that says so if any of the
/// enemies is gone or no longer fighting.
void Describe(const std::vector<Handle<EnemyBase>>& enemies);

struct DrawnFigures {
    double frame = kUnmeasured, fill = kUnmeasured;
    /// The 90th percentile and the slowest, beside the median.
    double frameP90 = kUnmeasured, slowest = kUnmeasured;
    /// Milliseconds run in a frame, on the average: by the calling thread, and by all the others together.
    double callerBusy = kUnmeasured, othersBusy = kUnmeasured;
    /// The median of each part of the frames.
    FrameSplit split;
    int roundsFired = 0;
    Bitmap picture;  ///< Of the fight, just after a shot.
};

/// Whole frames of a fight, the player firing with the pistol at the enemies, each followed by a frame of the
/// yardstick, so that both are timed under the same load of the machine.
DrawnFigures MeasureDrawn(Game& game, FillProbe& probe, const std::vector<Handle<EnemyBase>>& enemies);
/// Says how long the frames took beside their median: a hitch in fewer than half of them does not move it.
void PrintSpread(double p90, double slowest);
/// Says that, how long the threads ran in each of the frames, and where their time went.
void PrintBusy(const DrawnFigures& drawn);

/// The story's largest scene, by its rooms, its baked plan and the memory that it holds once its rooms are drawn: the
/// hospital after its roof came down. A new account's step of the story, the step at which the hospital's lanterns lead
/// there, as the island's do to the island, and the lantern in its lobby that the bench's account stands at.
constexpr const char* kLargestScene = "Scene3";
/// The island's landing, where the boat from the river puts the player ashore.
constexpr int kIslandArrival = 10011450;
constexpr int kNewAccountStep = 1, kLargestStep = 4, kIslandStep = 4, kLargestLantern = 10011101;

/// `rss_growth_mb` over reloads of the levels by turns, the largest scene among them, and then every scene of the story
/// drawn room by room at that quality. Gives the peak of resident memory over the run so far, in megabytes, and sets
/// the kernel's peak back, so that a later stretch's is read from the kernel alone. `setStoryStep` is as the island's
/// boat has it; the account is put back at its step after.
double MeasureMemory(Game& game, const Report& report, GraphicQuality storyQuality,
                     const std::function<int(int)>& setStoryStep);

}  // namespace nf::bench
