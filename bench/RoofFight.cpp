// The bench's fight on the hospital's roof: both forms of its boss at once, past their entrances, each using the
// skills of its own, while the player fires at them.
#include <fmt/format.h>

#include "bench/Bench.h"
#include "bench/Scenes.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Failure.h"
#include "engine/core/Files.h"
#include "engine/render/Graphics.h"
#include "framework/SettingCore.h"
#include "level/LevelCore.h"
#include "level/Transport.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"

namespace nf::bench {
namespace {

/// The roof's lantern, on the stairwell's top landing, and the points of the boss's two forms.
constexpr int kRoofSave = 10011350, kFirstForm = 10011352, kSecondForm = 10019003;
/// By the stairwell's hut, with the helipad and the skylights ahead.
constexpr Vector3 kRoofSpot{20, 18, 36.5f};

/// The form at its point, woken as the story wakes it, and stepped through its entrance.
Handle<EnemyBase> Wake(Game& game, int pointId) {
    // The forms stand in the story's level, beside the step's layer of enemies.
    const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId);
    if (!point) Fail("the roof has no boss point {}", pointId);
    point->SelfMessage(PointAction::Show);
    const Handle<EnemyBase> boss = point->Instance<EnemyBase>();
    if (!boss) Fail("the boss point {} made no boss", pointId);
    game.Await(fmt::format("the entrance of {}", pointId), [boss] {
        return !boss || (boss->SpecialStatus() == EnemySpecialStatus::None && !TimelineBase::CurPlayingTimeline());
    });
    return boss;
}

}  // namespace

void MeasureRoofFight(Game& game, FillProbe& probe, const Report& report, const fs::path& output) {
    Reload(game, kRoofSave);
    // The reload comes from the bedroom, whose walk-only layout put the gun away; the player takes it out again, as
    // the way back from home does.
    Transport::TakeOutWeapon();
    SettingCore::Ins().SetGraphic(GraphicQuality::Low);
    const std::vector<Handle<EnemyBase>> bosses{Wake(game, kFirstForm), Wake(game, kSecondForm)};
    PlayerCore::Ins().PlayerTransport(kRoofSpot, FromEuler({0, -110, 0}));
    for (int frame = 0; frame < 30; ++frame) {
        KeepPlayerStanding();
        KeepStanding(bosses);
        game.Frame(true);
    }
    const DrawnFigures drawn = MeasureDrawn(game, probe, bosses);
    report("drawn_roof_ms", drawn.frame, kNoSamples);
    fmt::print(
        "    (a frame of the roof's fight costs {:.1f} layers of the {:.3f} ms layer timed beside it; the "
        "player fired {} rounds)\n",
        drawn.frame / drawn.fill, drawn.fill, drawn.roundsFired);
    PrintBusy(drawn);
    if (drawn.roundsFired <= 0)
        fmt::print("    the player fired no shot while it was measured: the figure is not sound\n");
    Describe(bosses);
    ReplaceFile(output.parent_path() / "bench_roof.png", drawn.picture.EncodePng(), Durability::Cached);
}

}  // namespace nf::bench
