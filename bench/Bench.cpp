/*
 * Boils samples down to single figures, reads memory and thread times from the kernel and the
 * allocator, and holds the steps by which scenes restart the game and time the yardstick layer.
 * Missing samples or kernel entries give kUnmeasured, a NaN that carries through later arithmetic
 * instead of passing for a small time. Thread times are running totals, so callers read them
 * before and after the work and subtract.
 */
#include "bench/Bench.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "framework/Core.h"
#include "level/LevelIds.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCore.h"

namespace nf::bench {

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

double Median(std::vector<double> values) {
    // Sorts its own copy, so the caller's samples keep their order. An even count takes the upper
    // middle: 1, 2, 3, 4 gives index 2, which is 3.
    std::ranges::sort(values);
    return values.empty() ? kUnmeasured : values[values.size() / 2];
}

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    // 300 samples at a share of 0.9 give index 270. A share of 1 would give 300, one past the end,
    // so the index is capped at 299.
    return values.empty() ? kUnmeasured : values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? kUnmeasured : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double Slowest(const std::vector<double>& values) {
    return values.empty() ? kUnmeasured : *std::ranges::max_element(values);
}

double MemoryMb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow at once, so a field that merely begins with the same letters is
        // not taken for it.
        if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':') continue;
        // The kernel counts in kB; stod skips the padding and stops at the unit, so 204800 kB
        // reads as 200.
        return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return kUnmeasured;
}

double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks that the allocator maps on their own are counted in hblkhd, not in uordblks.
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

ThreadTimes ThreadTimesNow() {
    const std::string caller = std::to_string(gettid());
    ThreadTimes times;
    bool found = false;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
        // The first figure is the nanoseconds run. A thread that has just ended is passed over.
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (!(stat >> nanoseconds)) continue;
        const bool isCaller = task.path().filename() == caller;
        (isCaller ? times.caller : times.others) += nanoseconds / 1e9;
        found = found || isCaller;
    }
    return found && !error ? times : ThreadTimes{kUnmeasured, kUnmeasured};
}

double CallerSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

fs::path OwnProgram() {
    return fs::read_symlink("/proc/self/exe");
}

fs::path BakedPackage() {
    return OwnProgram().parent_path() / "package";
}

void KeepPlayerStanding() {
    PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    attr.Armor = 1e9f;
    attr.Hp = attr.HpMax;
}

void Reload(Game& game, int revivePoint) {
    Core::Ins().StartNewGameInGame(revivePoint, 1);
    // Await tests its condition before it draws, so this frame lets the restart get under way
    // before InLevel is first asked.
    game.Frame(true);
    game.Await("the level again", Game::InLevel);
    game.Settle();
    for (int frame = 0; frame < 20; ++frame) game.Frame(true);
}

double FillFrame(Game& game, FillProbe& probe) {
    const Clock::time_point start = Clock::now();
    probe.Draw(int(Screen::SurfaceSize().x), int(Screen::SurfaceSize().y));
    game.window.Present();
    // Inside the timed span, since a swap may return before the layer is drawn.
    FillProbe::Finish();
    return Seconds(Clock::now() - start) * 1000;
}

}  // namespace nf::bench
