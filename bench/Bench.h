// What the bench's scenes share: the game in a real window that they step, the figures' arithmetic, and the places of
// the bench's fight.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/AppTypes.h"
#include "app/DesktopBridge.h"
#include "bench/FillProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UILocker.h"

namespace nf::bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kAccount = "bench";
constexpr std::string_view kBenchLevel = "LevelPrefabs/90000.object.json";
/// Where the bedroom's level is entered, and the hospital's first floor from the street.
constexpr int kBedroomRevivePoint = 10000001, kHospitalRevivePoint = 10011100;
/// The fight's revive point, in the hospital's lobby, and the first enemy point beside it.
constexpr int kFightPoint = 900000001, kFirstEnemyPoint = 900000501, kMostEnemies = 100;
constexpr Vector3 kFightSpot{20, 0, 2};
/// The first pistol, which the player fights with, and its rounds: the bag takes as many of them as it has room for.
constexpr int kPistol = 1010201, kPistolRounds = 50501, kRoundsCarried = 300;
/// What a figure that could not be measured reads as: never as a time that looks met.
constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

constexpr std::string_view kNoSamples = "it had no samples";
/// Writes a figure under its name; one that is unmeasured is said so, with the reason.
using Report = std::function<void(const std::string& name, double value, std::string_view why)>;

double Seconds(Clock::duration span);

// Each of these is unmeasured for no samples.
double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double share);
double Mean(const std::vector<double>& values);
double Slowest(const std::vector<double>& values);

/// In megabytes, from the kernel's own account: "VmRSS" now, or "VmHWM" at the peak. Unmeasured if the kernel does not
/// say.
double MemoryMb(std::string_view field);
/// In megabytes, what the program's allocations hold now, whatever the allocator keeps in reserve.
double HeapInUseMb();

/// Seconds that this process's threads have run on a core so far, by the kernel's account: the calling thread, which
/// runs the game and hands the driver its work, and all the others together (the software renderer's, and any of the
/// game's own). A machine shared with other work stretches a frame's real time, but hardly these. Unmeasured if the
/// kernel does not say.
struct ThreadTimes {
    double caller = 0, others = 0;
};
ThreadTimes ThreadTimesNow();
/// Seconds that the calling thread has run on a core so far: cheap enough to read within a frame.
double CallerSeconds();

fs::path OwnProgram();
fs::path BakedPackage();

/// The baked package but for the server's address and the fight's level. The rest is linked, never written to.
void MakePackage(const fs::path& package, const std::string& serverUrl);

/// A folder that goes with everything in it.
class Scratch {
public:
    Scratch() {
        std::string pattern = fs::temp_directory_path() / "nightfloor-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) Fail("cannot make {}", pattern);
        path = pattern;
    }
    Scratch(const Scratch&) = delete;
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

/// Writes the lines that matter to the standard error, and counts the errors.
struct LogWatch {
    LogWatch() {
        Log::Redirect([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info) return;
            if (level == LogLevel::Error) ++errors;
            fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", line);
        });
    }
    ~LogWatch() { Log::Redirect({}); }
    int errors = 0;
};

/// Where a drawn frame's time went, in milliseconds of real time, in the order of the frame: the draw calls, which a
/// software renderer's calling thread turns into vertices and binned triangles; the next frame's tick, which runs while
/// the renderer's threads draw this one; the swap, which waits for them and copies the picture into the window; and
/// the finish that waits for whatever is left. `swapRun` is how much of the swap the calling thread ran on a core,
/// rather than waiting.
struct FrameSplit {
    double draw = 0, tick = 0, swap = 0, finish = 0, swapRun = 0;
};

/// A game in a real window on the real clock, which the bench steps frame by frame.
class Game {
public:
    explicit Game(const fs::path& package, const fs::path& user)
        : window("Nightfloor", Window::Kind::Shown),
          engine(EngineSettings{.packageDir = package, .userDir = user, .seed = 1}) {
        // A bench counts frames, so it never waits for the display's refresh.
        SDL_GL_SetSwapInterval(0);
        Device::Get().Detect();
        Screen::Resize(window.Size().x, window.Size().y);
    }

    void Launch() {
        RegisterAppTypes();
        Assets::Load<Template>(Scenes::kFirstScene);
        PlatformBridge::Install(New<DesktopBridge>());
        Scenes::LoadFirst();
    }

    /// One frame, drawn or not, and how long it took, swapping and waiting for the renderer included. As the game's own
    /// loop does, a drawn frame is handed to the renderer before it is shown, and the next frame's tick runs in
    /// between: a frame that follows a drawn one has had its tick already.
    double Frame(bool draw, std::optional<float> step = {}) {
        Pump();
        const Clock::time_point start = Clock::now();
        if (!std::exchange(ticked, false)) Tick(step);
        if (draw) {
            Graphics::Draw();
            window.Submit();
            const Clock::time_point drawn = Clock::now();
            Pump();
            Tick(step);
            ticked = true;
            const Clock::time_point next = Clock::now();
            const double ran = CallerSeconds();
            window.Present();
            const Clock::time_point swapped = Clock::now();
            const double swapRun = CallerSeconds() - ran;
            FillProbe::Finish();
            const auto ms = [](Clock::duration span) { return Seconds(span) * 1000; };
            split = {.draw = ms(drawn - start),
                     .tick = ms(next - drawn),
                     .swap = ms(swapped - next),
                     .finish = ms(Clock::now() - swapped),
                     .swapRun = swapRun * 1000};
        }
        return Seconds(Clock::now() - start);
    }

    /// Of the last drawn frame.
    const FrameSplit& Split() const { return split; }

    /// Draws frames until the condition holds.
    void Await(std::string_view what, const std::function<bool()>& condition, double limit = 60) {
        const Clock::time_point start = Clock::now();
        while (!condition()) {
            if (Seconds(Clock::now() - start) > limit) Fail("still waiting for {} after {} seconds", what, limit);
            if (engine.ExitStatus()) Fail("the game quit while the bench waited for {}", what);
            Frame(true);
        }
    }

    void Settle() {
        Frame(true);
        Frame(true);
        Await("the server", [] { return HttpMgr::PendingCount() == 0 && !UILocker::IsUILocked(); });
    }

    /// A finger on the object's middle, lifted on the next frame: through the engine's input, as the window's touches
    /// come, and so through the real hit test. Throws if something else would take the touch.
    void Tap(SceneObject& target) {
        Press(target);
        Frame(true);
        Lift();
        Frame(true);
    }

    /// A finger put down on the object's middle, held there until it is lifted. Throws as Tap does.
    static void Press(SceneObject& target) {
        Layout::RebuildNow();
        const Vector2 point = UiRect::Of(target).ScreenRect().Center();
        const std::vector<Handle<SceneObject>> hits = Pointers::HitTest(point);
        if (hits.empty() || !hits.front()->IsInside(target)) {
            Fail("{} is {}", target.Path(), hits.empty() ? "not touchable" : "covered by " + hits.front()->Path());
        }
        InputFeed::FingerDown(kFinger, point);
    }

    static void Lift() { InputFeed::FingerUp(kFinger); }

    static bool AtStartScreen() {
        return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::UIScene && HttpMgr::PendingCount() == 0 &&
               !UILocker::IsUILocked();
    }

    static bool InLevel() {
        return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::Game && !LoadingUI::IsOpen();
    }

    Window window;
    Engine engine;

private:
    void Pump() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Screen::Resize(window.Size().x, window.Size().y);
            }
        }
    }

    /// The first finger down, as the window numbers touches.
    static constexpr int64_t kFinger = 0;

    void Tick(std::optional<float> step) {
        const Clock::time_point now = Clock::now();
        engine.Tick(step ? *step : float(Seconds(now - std::exchange(previous, now))));
    }

    Clock::time_point previous = Clock::now();
    /// Whether the next frame's tick has run.
    bool ticked = false;
    FrameSplit split;
};

/// The player takes blows but never falls, so that the fight goes on for as long as it is measured: a crowd's blows in
/// one frame could add up to more than full health, so armour takes nearly all of each.
void KeepPlayerStanding();

/// Enters a level again by a revive point, as a new game does, and plays a moment of it.
void Reload(Game& game, int revivePoint);

/// The fill of one textured layer over the window, swapped and finished, in milliseconds.
double FillFrame(Game& game, FillProbe& probe);

}  // namespace nf::bench
