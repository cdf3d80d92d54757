// The bench's fight in the hospital's lobby: the sim with 20 and then 100 enemies, and the frames drawn while the
// player fires into the crowd, on low quality and on high.
#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/AppTypes.h"
#include "app/DesktopBridge.h"
#include "bench/FillProbe.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/SettingCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/handlers/Call.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/LoginCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "services/screens/StartUI.h"

#include "bench/Bench.h"
#include "bench/Scenes.h"

namespace nf::bench {
namespace {

/// The basic walker, which closes in and strikes.
constexpr int kEnemyKind = 10010;

/// Enemies at the points of the fight, spread over the lobby and the corridor behind it, all fighting the player.
std::vector<Handle<EnemyBase>> Produce(int from, int to) {
    std::vector<Handle<EnemyBase>> made;
    for (int n = from; n < to; ++n) {
        // Rows across the lobby, clear of its pillars and counters, then along the corridor to the north.
        const int column = n % 10, row = n / 10;
        Vector3 at = row < 4 ? Vector3(13.6f + 1.5f * float(column), 0, 5.5f + 1.7f * float(row))
                             : Vector3(9.5f + 2.2f * float(column), 0, 12.6f + 0.45f * float(row - 4));
        const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(kFirstEnemyPoint + n);
        point->GetTransform().SetPosition(at);
        point->GetTransform().SetEuler({0, 180, 0});
        point->enemyId = kEnemyKind;
        point->InitLoad(PointStatus::Show);
        point->LoadInstance();
        point->AfterLoadInstance();
        const Handle<EnemyBase> enemy = point->Instance<EnemyBase>();
        if (!enemy) Fail("the enemy point {} made no enemy", point->PointId());
        enemy->ForceBother(EnterFightWay::BeAttacked);
        made.push_back(enemy);
    }
    return made;
}

/// Whether the player holds the pistol, ready to fire: the fire button is on the screen.
bool PistolInHand() {
    const Handle<GameUI> hud = GameUI::Get();
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    return hud && hud->controls && hud->controls->attackBtn &&
           hud->controls->attackBtn->GetObject().IsActiveInHierarchy() && player && player->CurWeapon() &&
           player->CurWeapon()->Config().ID == kPistol;
}

SceneObject& FireButton() {
    if (!PistolInHand()) Fail("the player does not hold the pistol");
    return GameUI::Get()->controls->attackBtn->GetObject();
}

/// The rounds that the player has for the pistol, in it and in the bag.
int RoundsLeft() {
    const auto gun = WeaponCore::Ins().GetWeaponData(kPistol);
    return BagCore::Ins().GetItemNum(kPistolRounds) + (gun ? gun->magazine : 0);
}

/// Turns the player's view where they stand to the chest of one enemy of the crowd, as a swipe would: the one nearest
/// the crowd's middle as the player sees it, so that the crowd stays in view.
void AimIntoTheCrowd(const std::vector<Handle<EnemyBase>>& enemies) {
    const Vector3 me = PlayerCore::Ins().GetPlayerPos();
    const auto yawTo = [&](Vector3 at) { return glm::degrees(std::atan2(at.x - me.x, at.z - me.z)); };
    Vector3 sum{};
    int standing = 0;
    for (const Handle<EnemyBase>& enemy : enemies) {
        if (!enemy || enemy->IsDead()) continue;
        sum += enemy->GetTransform().Position();
        ++standing;
    }
    if (standing == 0) return;
    const float middle = yawTo(sum / float(standing));
    const EnemyBase* target = nullptr;
    float best = 0;
    for (const Handle<EnemyBase>& enemy : enemies) {
        if (!enemy || enemy->IsDead()) continue;
        const float off = std::abs(std::remainder(yawTo(enemy->GetTransform().Position()) - middle, 360.0f));
        if (!target || off < best) target = enemy.Get(), best = off;
    }
    const Vector3 chest = target->GetTransform().Position() + Vector3(0, 1.2f, 0);
    PlayerCore::Ins().PlayerTransport(me, FromEuler({0, yawTo(chest), 0}));
    const Vector3 towards = chest - Camera::Main()->GetTransform().Position();
    PlayerCore::Ins().PlayerCtrl()->SetPitchInput(
        glm::degrees(std::atan2(towards.y, std::hypot(towards.x, towards.z))));
}

/// Fills the bag with rounds again, as at the start, whenever it is empty, so that the player fires for as long as the
/// fight is measured, and counts the rounds that left the gun.
struct Armoury {
    /// Before each frame.
    void Refill() {
        if (BagCore::Ins().GetItemNum(kPistolRounds) == 0) {
            BagCore::Ins().AddItemLocal(kPistolRounds, kRoundsCarried);
        }
        before = RoundsLeft();
    }
    /// After each frame.
    void Count() { fired += std::max(0, before - RoundsLeft()); }

    int before = 0, fired = 0;
};

/// The player's thumb on the fire button: pressed for a shot, then lifted for a moment, on the real clock. Before each
/// press the player aims into the crowd.
class Trigger {
public:
    explicit Trigger(const std::vector<Handle<EnemyBase>>& enemies) : enemies(enemies) {}
    Trigger(const Trigger&) = delete;
    ~Trigger() {
        if (held) Game::Lift();
    }

    /// Before each frame.
    void Pull() {
        const Clock::time_point now = Clock::now();
        if (Seconds(now - since) < (held ? kHeld : kLifted)) return;
        if (held) {
            Game::Lift();
        } else {
            AimIntoTheCrowd(enemies);
            Game::Press(FireButton());
        }
        held = !held;
        since = now;
    }

    bool Held() const { return held; }

private:
    /// Seconds.
    static constexpr double kHeld = 0.25, kLifted = 0.15;

    const std::vector<Handle<EnemyBase>>& enemies;
    bool held = false;
    Clock::time_point since = Clock::now() - std::chrono::hours(1);
};

struct SimFigures {
    double p99 = kUnmeasured, mean = kUnmeasured, median = kUnmeasured, slowest = kUnmeasured;
    /// The mean by the calling thread's own clock, which a tick that waited for a core does not stretch: a tick
    /// without drawing runs on that thread alone.
    double meanRun = kUnmeasured;
};

SimFigures MeasureSim(Game& game, int warmUp, int frames) {
    std::vector<double> times, runs;
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        KeepPlayerStanding();
        const double ran = CallerSeconds();
        const double took = game.Frame(false, 1.0f / 60) * 1000;
        if (frame < warmUp) continue;
        times.push_back(took);
        runs.push_back((CallerSeconds() - ran) * 1000);
    }
    return {.p99 = Percentile(times, 0.99),
            .mean = Mean(times),
            .median = Median(times),
            .slowest = Slowest(times),
            .meanRun = Mean(runs)};
}

}  // namespace

void KeepStanding(const std::vector<Handle<EnemyBase>>& enemies) {
    for (const Handle<EnemyBase>& enemy : enemies) {
        if (enemy && !enemy->IsDead()) enemy->CurHp = enemy->CurHpMax;
    }
}

void Describe(const std::vector<Handle<EnemyBase>>& enemies) {
    int fighting = 0, paused = 0;
    float nearest = 1e9f;
    for (const Handle<EnemyBase>& enemy : enemies) {
        if (!enemy) continue;
        fighting += enemy->IsFighting();
        paused += enemy->IsPause();
        nearest = std::min(nearest, glm::distance(enemy->GetTransform().Position(), PlayerCore::Ins().GetPlayerPos()));
    }
    fmt::print("    ({} of {} enemies fighting, {} paused, the nearest {:.1f} m from the player)\n", fighting,
               enemies.size(), paused, nearest);
    if (fighting < int(enemies.size()))
        fmt::print("    the fight stopped while it was measured: the figure is not sound\n");
}

void PrintSpread(double p90, double slowest) {
    fmt::print("    (the frames beside their median: {:.2f} ms at the 90th percentile, {:.2f} ms the slowest)\n", p90,
               slowest);
}

void PrintBusy(const DrawnFigures& drawn) {
    PrintSpread(drawn.frameP90, drawn.slowest);
    fmt::print("    (in each frame the calling thread ran {:.2f} ms, and the other threads {:.2f} ms together)\n",
               drawn.callerBusy, drawn.othersBusy);
    const FrameSplit& split = drawn.split;
    fmt::print(
        "    (the median frame's parts: draw calls {:.2f} ms, the next tick {:.2f} ms, swap {:.2f} ms of which the "
        "calling thread ran {:.2f} ms, finish {:.2f} ms)\n",
        split.draw, split.tick, split.swap, split.swapRun, split.finish);
}

DrawnFigures MeasureDrawn(Game& game, FillProbe& probe, const std::vector<Handle<EnemyBase>>& enemies) {
    std::vector<double> frames, fills;
    std::array<std::vector<double>, 5> parts;
    ThreadTimes busy;
    Trigger trigger(enemies);
    Armoury armoury;
    const auto fight = [&] {
        KeepPlayerStanding();
        KeepStanding(enemies);
        armoury.Refill();
        trigger.Pull();
        const double took = game.Frame(true) * 1000;
        armoury.Count();
        return took;
    };
    for (int frame = 0; frame < 420; ++frame) {
        const ThreadTimes before = ThreadTimesNow();
        const double took = fight();
        const ThreadTimes after = ThreadTimesNow();
        const double filled = FillFrame(game, probe);
        if (frame < 60) continue;
        frames.push_back(took);
        fills.push_back(filled);
        const FrameSplit& split = game.Split();
        for (int part = 0; const double value : {split.draw, split.tick, split.swap, split.finish, split.swapRun}) {
            parts[part++].push_back(value);
        }
        busy.caller += after.caller - before.caller;
        busy.others += after.others - before.others;
    }
    // The picture is taken just after a fresh press with rounds in the magazine, its shot on the screen.
    for (int frame = 0; frame < 900; ++frame) {
        const bool wasHeld = trigger.Held(),
                   loaded = !PlayerCore::Ins().Player()->CurWeapon()->Data().IsMagazineEmpty();
        fight();
        if (!wasHeld && trigger.Held() && loaded) break;
    }
    for (int frame = 0; frame < 2; ++frame) {
        KeepPlayerStanding();
        KeepStanding(enemies);
        game.Frame(true);
    }
    const double toMs = 1000 / double(std::max<size_t>(frames.size(), 1));
    return {.frame = Median(frames),
            .fill = Median(fills),
            .frameP90 = Percentile(frames, 0.9),
            .slowest = Slowest(frames),
            .callerBusy = busy.caller * toMs,
            .othersBusy = busy.others * toMs,
            .split = {.draw = Median(parts[0]),
                      .tick = Median(parts[1]),
                      .swap = Median(parts[2]),
                      .finish = Median(parts[3]),
                      .swapRun = Median(parts[4])},
            .roundsFired = armoury.fired,
            .picture = Graphics::Capture()};
}

namespace {

/// As the settings screen does, with a few frames for the interface to take the new resolution before it is touched.
void ChangeQuality(Game& game, GraphicQuality quality) {
    SettingCore::Ins().SetGraphic(quality);
    for (int frame = 0; frame < 10; ++frame) {
        KeepPlayerStanding();
        game.Frame(true);
    }
}

}  // namespace

void MeasureLobbyFight(Game& game, FillProbe& probe, const Report& report, const fs::path& output) {
    constexpr int kWarmUp = 300, kSimFrames = 1200, kSimRuns = 3, kJoinedSettle = 3600;
    Reload(game, kFightPoint);
    // Low quality is also the lowest resolution.
    SettingCore::Ins().SetGraphic(GraphicQuality::Low);
    game.Await("the pistol in hand", PistolInHand, 10);
    PlayerCore::Ins().PlayerTransport(kFightSpot, FromEuler({0, 0, 0}));
    std::vector<Handle<EnemyBase>> enemies = Produce(0, 20);
    report("sim_frame_p99_ms", MeasureSim(game, kWarmUp, kSimFrames).p99, kNoSamples);

    const DrawnFigures drawn = MeasureDrawn(game, probe, enemies);
    report("fill_floor_ms", drawn.fill, kNoSamples);
    report("drawn_frame_ms", drawn.frame, kNoSamples);
    fmt::print("    (a whole frame costs {:.1f} layers; the player fired {} rounds)\n", drawn.frame / drawn.fill,
               drawn.roundsFired);
    PrintBusy(drawn);
    if (drawn.roundsFired <= 0)
        fmt::print("    the player fired no shot while it was measured: the figure is not sound\n");
    Describe(enemies);
    ReplaceFile(output.parent_path() / "bench_fight.png", drawn.picture.EncodePng(), Durability::Cached);

    // The same fight with a developer's debug lines on: every enemy's view cone, the noises and the aim assist's
    // zones. With them off, as for a player and in every other figure, each place that would draw reads one flag.
    DebugLines::SetOn(true);
    const DrawnFigures lined = MeasureDrawn(game, probe, enemies);
    DebugLines::SetOn(false);
    report("drawn_lines_ms", lined.frame, kNoSamples);
    fmt::print("    (the lines cost {:.3f} ms a frame over drawn_frame_ms; the player fired {} rounds)\n",
               lined.frame - drawn.frame, lined.roundsFired);
    ReplaceFile(output.parent_path() / "bench_fight_lines.png", lined.picture.EncodePng(), Durability::Cached);

    // The same fight on high quality: its resolution, per-pixel lights and grain. The yardstick is the same layer
    // over the same window, timed between these frames.
    ChangeQuality(game, GraphicQuality::High);
    const DrawnFigures high = MeasureDrawn(game, probe, enemies);
    ChangeQuality(game, GraphicQuality::Low);
    report("drawn_high_ms", high.frame, kNoSamples);
    fmt::print(
        "    (a whole frame on high quality costs {:.1f} layers of fill_floor_ms, {:.1f} of the {:.3f} ms layer "
        "timed beside it; the player fired {} rounds)\n",
        high.frame / drawn.fill, high.frame / high.fill, high.fill, high.roundsFired);
    PrintBusy(high);
    Describe(enemies);
    ReplaceFile(output.parent_path() / "bench_fight_high.png", high.picture.EncodePng(), Durability::Cached);

    // Each run of 100 is set against the run of 20 of the same rank, and the middle ratio of the three is taken. The
    // runs of 20 come after the drawn fights, thousands of ticks after that crowd came; the 80 who join fight a
    // minute before theirs, so that both crowds are measured at their fight and not while they first find their way
    // to the player. A tick is timed by the calling thread's own clock: on a shared machine a tick of under a
    // millisecond now and then waits several for a core, and the ratio of means took those waits in.
    std::vector<SimFigures> twenty;
    for (int run = 0; run < kSimRuns; ++run) twenty.push_back(MeasureSim(game, kWarmUp, kSimFrames));
    std::ranges::copy(Produce(20, kMostEnemies), std::back_inserter(enemies));
    for (int frame = 0; frame < kJoinedSettle; ++frame) {
        KeepPlayerStanding();
        game.Frame(false, 1.0f / 60);
    }
    std::vector<SimFigures> hundred;
    for (int run = 0; run < kSimRuns; ++run) hundred.push_back(MeasureSim(game, kWarmUp, kSimFrames));
    Describe(enemies);
    std::vector<double> ratios;
    std::string runs, walls;
    for (int run = 0; run < kSimRuns; ++run) {
        const double ratio = hundred[run].meanRun / twenty[run].meanRun;
        if (!std::isnan(ratio)) ratios.push_back(ratio);
        runs += fmt::format("{}{:.3f} / {:.3f} ms = {:.2f}", run ? ", " : "", hundred[run].meanRun, twenty[run].meanRun,
                            ratio);
        walls += fmt::format("{}{:.2f}", run ? ", " : "", hundred[run].mean / twenty[run].mean);
    }
    report("sim_growth_ratio", ratios.size() == kSimRuns ? Median(ratios) : kUnmeasured,
           "a sim frame's mean is missing");
    fmt::print(
        "    (mean sim ticks with 100 enemies over those with 20, by the calling thread's clock, in three runs: {})\n",
        runs);
    fmt::print("    (the same by the wall's clock: {})\n", walls);
    fmt::print("    (median {:.3f} and {:.3f} ms, slowest {:.1f} and {:.1f} ms, in the first runs)\n",
               twenty.front().median, hundred.front().median, twenty.front().slowest, hundred.front().slowest);
}

}  // namespace nf::bench
