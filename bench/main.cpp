// nightfloor-bench: measures the game as it is shipped, in a real window, against a development server of its own, and
// writes one `name value` line for each figure. It reports; it never judges a time.
//
//     nightfloor-bench OUTPUT        all the figures, into OUTPUT
//
// The game itself, build/release/nightfloor, is found beside it and started for the launch.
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

namespace nf::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kShippedServer = "http://127.0.0.1:47310/";
constexpr const char* kAccount = "bench";
constexpr std::string_view kBenchLevel = "LevelPrefabs/90000.object.json";
/// Where the bedroom's level is entered, and the hospital's first floor from the street.
constexpr int kBedroomRevivePoint = 10000001, kHospitalRevivePoint = 10011100;
/// The fight's revive point, in the hospital's lobby, and the first enemy point beside it.
constexpr int kFightPoint = 900000001, kFirstEnemyPoint = 900000501, kMostEnemies = 100;
/// The basic walker, which closes in and strikes.
constexpr int kEnemyKind = 10010;
constexpr Vector3 kFightSpot{20, 0, 2};
/// The first pistol, which the player fights with, and its rounds: the bag takes as many of them as it has room for.
constexpr int kPistol = 1010201, kPistolRounds = 50501, kRoundsCarried = 300;
/// What a figure that could not be measured reads as: never as a time that looks met.
constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// Each of these is unmeasured for no samples.

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? kUnmeasured : values[values.size() / 2];
}

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.empty() ? kUnmeasured : values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? kUnmeasured : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double Slowest(const std::vector<double>& values) {
    return values.empty() ? kUnmeasured : *std::ranges::max_element(values);
}

/// In megabytes, from the kernel's own account: "VmRSS" now, or "VmHWM" at the peak. Unmeasured if the kernel does not
/// say.
double MemoryMb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':') continue;
        return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return kUnmeasured;
}

/// In megabytes, what the program's allocations hold now, whatever the allocator keeps in reserve.
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

fs::path OwnProgram() {
    return fs::read_symlink("/proc/self/exe");
}

fs::path BakedPackage() {
    return OwnProgram().parent_path() / "package";
}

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

/// The test level made into the bench's: its one revive point in the hospital's lobby, and empty enemy points there.
std::string FightLevel() {
    std::ifstream baked(BakedPackage() / Assets::Locate(std::string(kBenchLevel)));
    nlohmann::json level = nlohmann::json::parse(baked);
    nlohmann::json areas = nlohmann::json::array();
    for (nlohmann::json& area : level["children"]) {
        if (area.value("name", "") != "Hall") continue;
        nlohmann::json points = nlohmann::json::array();
        for (nlohmann::json& point : area["children"]) {
            if (!point.contains("LevelPointGear") || point["LevelPointGear"].value("pointId", 0) != kFightPoint) {
                continue;
            }
            point.erase("marker");
            point["position"] = {kFightSpot.x, kFightSpot.y, kFightSpot.z};
            nlohmann::json& arg = point["LevelPointGear"]["arg"];
            arg["scenes"] = {{{"gameProgress", 1}, {"sceneName", "Scene2"}}};
            arg["pos"] = {kFightSpot.x, kFightSpot.y, kFightSpot.z};
            points.push_back(point);
        }
        for (int n = 0; n < kMostEnemies; ++n) {
            points.push_back({{"name", fmt::format("Enemy{}", n)},
                              {"position", {kFightSpot.x, 0, kFightSpot.z + 6}},
                              {"LevelPointEnemy", {{"pointId", kFirstEnemyPoint + n}}}});
        }
        // The whole floor, so that a crowd that pushes the player about never takes them out of the fight's area.
        area["with"]["center"] = {26, 1.5, 20};
        area["with"]["size"] = {70, 3, 56};
        area["with"]["exitSize"] = {80, 12, 66};
        area["children"] = points;
        areas.push_back(area);
    }
    if (areas.empty()) Fail("the test level has no hall to fight in");
    level["children"] = areas;
    return level.dump();
}

/// The baked package but for the server's address and the fight's level. The rest is linked, never written to.
void MakePackage(const fs::path& package, const std::string& serverUrl) {
    fs::create_directories(package);
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(BakedPackage() / "Builtin")) {
        if (!file.is_regular_file()) continue;
        std::string bytes = ReadFile(file);
        for (size_t at = 0; (at = bytes.find(kShippedServer, at)) != bytes.npos; at += serverUrl.size()) {
            bytes.replace(at, kShippedServer.size(), serverUrl);
        }
        ReplaceFile(package / file.path().lexically_relative(BakedPackage()), bytes, Durability::Cached);
    }
    // Every folder on the way to the level is made real, and its other entries linked.
    fs::path baked = BakedPackage(), place = package;
    const fs::path level = Assets::Locate(std::string(kBenchLevel));
    for (auto name = level.begin(); name != level.end(); ++name) {
        baked /= *name;
        place /= *name;
        if (std::next(name) == level.end()) break;
        fs::create_directory(place);
        for (const fs::directory_entry& entry : fs::directory_iterator(baked)) {
            const fs::path next = *std::next(name);
            if (entry.path().filename() != next) fs::create_symlink(entry.path(), place / entry.path().filename());
        }
    }
    ReplaceFile(place, FightLevel(), Durability::Cached);
}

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

    /// One frame, drawn or not, and how long it took, swapping and waiting for the renderer included.
    double Frame(bool draw, std::optional<float> step = {}) {
        Pump();
        const Clock::time_point start = Clock::now();
        engine.Tick(step ? *step : float(Seconds(start - std::exchange(previous, start))));
        if (draw) {
            Graphics::Draw();
            window.Present();
            FillProbe::Finish();
        }
        return Seconds(Clock::now() - start);
    }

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

    Clock::time_point previous = Clock::now();
};

/// The start screen's button into the game.
SceneObject& EnterButton() {
    const Handle<StartUI> screen = Scenes::Find<StartUI>();
    if (!screen) Fail("the start screen is not shown");
    const Handle<SceneObject> button = screen->GetObject().FindDescendant("Play");
    if (!button || !button->IsActiveInHierarchy()) Fail("the start screen does not offer its way into the game");
    return *button;
}

/// The game as shipped, copied beside the bench's package: it loads the package that lies beside its program, and so
/// plays against the bench's server.
fs::path PlaceGame(const fs::path& package) {
    if (package.filename() != "package") Fail("the game would not find its package at {}", package.string());
    const fs::path game = package.parent_path() / "nightfloor";
    fs::copy_file(OwnProgram().parent_path() / "nightfloor", game);
    fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    return game;
}

/// Where the game keeps the user's files when XDG_DATA_HOME is the home's "share".
fs::path GameUserDir(const fs::path& home) {
    return home / "share" / "Nightfloor";
}

/// Makes a home whose save remembers a login by the bench's account, as a returning player's does, so that the game
/// logs in by itself at its start screen. Nothing else is in it: the moments of play that are told once per
/// installation are still to be told.
void RememberLogin(const fs::path& package, const fs::path& home) {
    const Engine engine(EngineSettings{.packageDir = package, .userDir = GameUserDir(home), .seed = 1});
    LoginCore::Ins().lastLoginInfo = {.loginType = LoginMethod::Account, .key = kAccount, .autoLogin = true};
    LoginCore::Ins().SaveLastLoginInfo();
}

/// The lines that a program writes to a pipe, each waited for until a deadline.
class LineReader {
public:
    explicit LineReader(int fd) : fd(fd) {}

    /// Empty at the end of the output, or at the deadline.
    std::optional<std::string> Next(Clock::time_point deadline) {
        for (;;) {
            if (const size_t end = buffer.find('\n'); end != buffer.npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
            if (left <= 0 || poll(&wanted, 1, int(left)) <= 0) return std::nullopt;
            char bytes[4096];
            const ssize_t got = read(fd, bytes, sizeof bytes);
            if (got <= 0) return std::nullopt;
            buffer.append(bytes, size_t(got));
        }
    }

private:
    int fd;
    std::string buffer;
};

/// What the game prints once its managers are made, before the start scene loads, and once its start screen has logged
/// in and offers the way into the game: the moments of play "started" and the start screen's "logged in".
constexpr std::string_view kStarted = "\"started_1\"", kStartScreenReady = "\"start_screen_3\"";
constexpr auto kLaunchLimit = std::chrono::seconds(60);

/// The environment of the bench, but for the home, and for the allocator's setting that the bench gave itself as it
/// started: the game gives itself the same, and the time that takes is part of its start.
std::vector<std::string> GameEnvironment(const fs::path& home) {
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        const std::string_view variable = *each;
        if (variable.starts_with("HOME=") || variable.starts_with("XDG_DATA_HOME=")) continue;
        if (variable == "GLIBC_TUNABLES=glibc.malloc.hugetlb=1") continue;
        variables.emplace_back(variable);
    }
    variables.push_back("HOME=" + home.string());
    variables.push_back("XDG_DATA_HOME=" + (home / "share").string());
    return variables;
}

/// Seconds from the process's start.
struct LaunchTimes {
    double started = 0, ready = 0;
};

/// Starts the game, waits for its start screen, and ends it as the system would, with SIGTERM. None if it never got
/// there.
std::optional<LaunchTimes> LaunchOnce(const fs::path& game, const fs::path& home) {
    int pipe[2];
    if (::pipe(pipe) != 0) Fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addclose(&actions, pipe[1]);
    const std::string program = game;
    std::vector<std::string> environment = GameEnvironment(home);
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        Fail("cannot start {}", program);
    }

    LineReader output(pipe[0]);
    LaunchTimes times;
    std::optional<double> took;
    int errors = 0;
    const auto look = [&](const std::string& line) {
        if (!took && line.find(kStarted) != line.npos) times.started = Seconds(Clock::now() - start);
        if (!took && line.find(kStartScreenReady) != line.npos) took = times.ready = Seconds(Clock::now() - start);
        if (line.starts_with("error") || line.starts_with("fatal")) {
            ++errors;
            fmt::print(stderr, "game: {}\n", line);
        }
    };
    while (!took) {
        const std::optional<std::string> line = output.Next(start + kLaunchLimit);
        if (!line) break;
        look(*line);
    }
    kill(child, SIGTERM);
    // Read to the end, so that the game never waits on a full pipe while it quits.
    const Clock::time_point quitting = Clock::now();
    while (const std::optional<std::string> line = output.Next(quitting + kLaunchLimit)) look(*line);
    close(pipe[0]);
    if (Clock::now() - quitting >= kLaunchLimit) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    if (!took) fmt::print(stderr, "bench: a launched game did not reach its start screen\n");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print(stderr, "bench: a launched game did not end cleanly on SIGTERM (status {:#x})\n", status);
    }
    if (errors) fmt::print(stderr, "bench: a launched game logged {} errors\n", errors);
    if (!took) return std::nullopt;
    return times;
}

/// Process start to start screen: the game as shipped, a fresh process each time, on a fresh home that remembers the
/// login. The median of those of three that got there; unmeasured if none did.
double MeasureLaunch(const fs::path& package) {
    const fs::path game = PlaceGame(package);
    std::vector<double> started, ready;
    for (int run = 0; run < 3; ++run) {
        const fs::path home = package.parent_path() / fmt::format("home{}", run);
        RememberLogin(package, home);
        if (const std::optional<LaunchTimes> times = LaunchOnce(game, home)) {
            started.push_back(times->started);
            ready.push_back(times->ready);
        }
    }
    fmt::print("    (median {:.3f} s to {}, the managers made; the start scene and the login take the rest)\n",
               Median(started), kStarted);
    return Median(ready);
}

/// The fill of one textured layer over the screen, swapped and finished.
double FillFrame(Game& game, FillProbe& probe) {
    const Clock::time_point start = Clock::now();
    probe.Draw(Screen::Width(), Screen::Height());
    game.window.Present();
    FillProbe::Finish();
    return Seconds(Clock::now() - start) * 1000;
}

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

/// The player takes blows but never falls, so that the fight goes on for as long as it is measured: a crowd's blows in
/// one frame could add up to more than full health, so armour takes nearly all of each.
void KeepPlayerStanding() {
    PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    attr.Armor = 1e9f;
    attr.Hp = attr.HpMax;
}

/// The enemies take the player's shots, with all their effects, but never fall, so that the drawn fight stays the one
/// that the sim measured and the one that it measures next.
void KeepStanding(const std::vector<Handle<EnemyBase>>& enemies) {
    for (const Handle<EnemyBase>& enemy : enemies) {
        if (enemy && !enemy->IsDead()) enemy->CurHp = enemy->CurHpMax;
    }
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

/// How the fight stands, so that a figure can be told from a fight that has stopped.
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

struct SimFigures {
    double p99 = kUnmeasured, mean = kUnmeasured, median = kUnmeasured, slowest = kUnmeasured;
};

SimFigures MeasureSim(Game& game, int warmUp, int frames) {
    std::vector<double> times;
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        KeepPlayerStanding();
        const double took = game.Frame(false, 1.0f / 60) * 1000;
        if (frame >= warmUp) times.push_back(took);
    }
    return {.p99 = Percentile(times, 0.99), .mean = Mean(times), .median = Median(times), .slowest = Slowest(times)};
}

struct DrawnFigures {
    double frame = kUnmeasured, fill = kUnmeasured;
    int roundsFired = 0;
    Bitmap picture;  ///< Of the fight, just after a shot.
};

/// Whole frames of the fight, the player firing at the enemies, each followed by a frame of the yardstick, so that both
/// are timed under the same load of the machine.
DrawnFigures MeasureDrawn(Game& game, FillProbe& probe, const std::vector<Handle<EnemyBase>>& enemies) {
    std::vector<double> frames, fills;
    const int rounds = RoundsLeft();
    Trigger trigger(enemies);
    for (int frame = 0; frame < 420; ++frame) {
        KeepPlayerStanding();
        KeepStanding(enemies);
        trigger.Pull();
        const double took = game.Frame(true) * 1000;
        const double filled = FillFrame(game, probe);
        if (frame < 60) continue;
        frames.push_back(took);
        fills.push_back(filled);
    }
    // The picture is taken just after a fresh press with rounds in the magazine, its shot on the screen.
    for (int frame = 0; frame < 900; ++frame) {
        const bool wasHeld = trigger.Held(),
                   loaded = !PlayerCore::Ins().Player()->CurWeapon()->Data().IsMagazineEmpty();
        KeepPlayerStanding();
        KeepStanding(enemies);
        trigger.Pull();
        game.Frame(true);
        if (!wasHeld && trigger.Held() && loaded) break;
    }
    for (int frame = 0; frame < 2; ++frame) {
        KeepPlayerStanding();
        KeepStanding(enemies);
        game.Frame(true);
    }
    return {.frame = Median(frames),
            .fill = Median(fills),
            .roundsFired = rounds - RoundsLeft(),
            .picture = Graphics::Capture()};
}

/// Enters a level again by a revive point, as a new game does, and plays a moment of it.
void Reload(Game& game, int revivePoint) {
    Core::Ins().StartNewGameInGame(revivePoint, 1);
    game.Frame(true);
    game.Await("the level again", Game::InLevel);
    game.Settle();
    for (int frame = 0; frame < 20; ++frame) game.Frame(true);
}

/// A scene of the act, with the floor plan that it extends and a revive point that enters it.
struct ActScene {
    const char* plan;
    int revivePoint;
};

/// The act: the street, the hospital's first floor, the bedroom.
constexpr ActScene kAct[] = {
    {"Scene1", kFirstRevivePoint}, {"Scene2", kHospitalRevivePoint}, {"Scene12", kBedroomRevivePoint}};

struct Room {
    std::string name;
    Vector3 middle;  ///< Of its floor.
};

/// The rooms of a floor plan, from the markers that the bake writes beside it. Openings are markers with a size too,
/// but only a wall deep; spots have none.
std::vector<Room> RoomsOf(std::string_view plan) {
    constexpr float kDeeperThanAWall = 0.5f;
    std::ifstream baked(BakedPackage() / Assets::Locate(fmt::format("Plans/{}.markers.json", plan)));
    const nlohmann::json markers = nlohmann::json::parse(baked);
    std::vector<Room> rooms;
    for (const auto& [name, marker] : markers.items()) {
        if (marker["size"][2].get<float>() < kDeeperThanAWall) continue;
        const nlohmann::json& at = marker["position"];
        rooms.push_back({name, {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()}});
    }
    if (rooms.empty()) Fail("the plan {} has no rooms", plan);
    return rooms;
}

/// Enters the scene, and stands in each room of its plan in turn, looking all the way round, so that all that the room
/// holds is loaded and drawn. The player is put there, not walked: this measures, it does not play. Returns the rooms.
size_t Tour(Game& game, const ActScene& scene) {
    constexpr int kSettleFrames = 4, kTurnFrames = 12;
    Reload(game, scene.revivePoint);
    const std::vector<Room> rooms = RoomsOf(scene.plan);
    for (const Room& room : rooms) {
        for (int frame = 0; frame < kSettleFrames + kTurnFrames; ++frame) {
            const float yaw = 360.0f * float(std::max(0, frame - kSettleFrames)) / kTurnFrames;
            KeepPlayerStanding();
            PlayerCore::Ins().PlayerTransport(room.middle, FromEuler({0, yaw, 0}));
            game.Frame(true);
        }
    }
    return rooms.size();
}

/// 0 if every figure was measured. One that was not is written as "nan", and said why.
int RunAll(const fs::path& output) {
    std::vector<std::pair<std::string, double>> figures;
    int unmeasured = 0;
    const auto report = [&](const std::string& name, double value, std::string_view why = "it had no samples") {
        figures.emplace_back(name, value);
        fmt::print("{} {:.3f}\n", name, value);
        if (std::isnan(value)) {
            ++unmeasured;
            fmt::print(stderr, "bench: {} could not be measured: {}\n", name, why);
        }
        std::fflush(stdout);
    };
    const Scratch scratch;

    // The server keeps its accounts in memory, and answers on a port of its own.
    server::GameServer server({.packageDir = BakedPackage(),
                               .clock = [] { return std::time(nullptr); },
                               .seed = 1,
                               .logError = [](const std::string& line) { fmt::print(stderr, "server: {}\n", line); }});
    const server::HttpListener listener("127.0.0.1", 0,
                                        [&](const server::Request& each) { return server.Answer(each); });
    const fs::path package = scratch.Path() / "package";
    MakePackage(package, fmt::format("http://127.0.0.1:{}/", listener.Port()));
    server.Administer([](server::Call& call) {
        server::EnterByKey(call, server::KeyKind::Name, kAccount);
        // The fight is fought with the first pistol, in hand.
        call.account->GiveWeapon(kPistol);
        call.account->Equip(kPistol);
        call.account->GiveItem(kPistolRounds, kRoundsCarried);
        // Every lesson done, so that none holds the game while it is measured.
        for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                             18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
            call.account->FinishTutorial(id);
        }
    });

    report("launch_s", MeasureLaunch(package), "no launched game reached its start screen");

    LogWatch log;
    Game game(package, scratch.Path() / "user");
    if (game.window.Size() != glm::ivec2(Screen::kDefaultWidth, Screen::kDefaultHeight)) {
        fmt::print(stderr, "bench: the window is {}x{}, not {}x{}\n", game.window.Size().x, game.window.Size().y,
                   Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    FillProbe probe;

    game.Launch();
    game.Await("the start screen", Game::AtStartScreen);
    Core::Ins().Login(kAccount, LoginMethod::Account);
    game.Settle();
    if (Core::Ins().Uid() == 0) Fail("the login was refused");
    while (UICore::Ins().CurrentPopup()) UICore::Ins().ClosePopup();

    // Tap to play, into the act where the account stands.
    const Clock::time_point tapped = Clock::now();
    game.Tap(EnterButton());
    game.Await("the level", Game::InLevel);
    report("enter_level_s", Seconds(Clock::now() - tapped));
    game.Settle();
    for (int frame = 0; frame < 120; ++frame) game.Frame(true);

    // The fight in the hospital's lobby.
    Reload(game, kFightPoint);
    // Low quality is also the lowest resolution.
    const GraphicQuality ownQuality = SettingCore::Ins().GetSetting().quality;
    SettingCore::Ins().SetGraphic(GraphicQuality::Low);
    game.Await("the pistol in hand", PistolInHand, 10);
    PlayerCore::Ins().PlayerTransport(kFightSpot, FromEuler({0, 0, 0}));
    std::vector<Handle<EnemyBase>> enemies = Produce(0, 20);
    const SimFigures twenty = MeasureSim(game, 300, 1200);
    report("sim_frame_p99_ms", twenty.p99);
    const DrawnFigures drawn = MeasureDrawn(game, probe, enemies);
    report("fill_floor_ms", drawn.fill);
    report("drawn_frame_ms", drawn.frame);
    fmt::print("    (a whole frame costs {:.1f} layers; the player fired {} rounds)\n", drawn.frame / drawn.fill,
               drawn.roundsFired);
    if (drawn.roundsFired <= 0)
        fmt::print("    the player fired no shot while it was measured: the figure is not sound\n");
    Describe(enemies);
    ReplaceFile(output.parent_path() / "bench_fight.png", drawn.picture.EncodePng(), Durability::Cached);
    std::ranges::copy(Produce(20, kMostEnemies), std::back_inserter(enemies));
    const SimFigures hundred = MeasureSim(game, 300, 1200);
    Describe(enemies);
    report("sim_growth_ratio", hundred.mean / twenty.mean, "a sim frame's mean is missing");
    fmt::print("    (mean sim frame {:.3f} ms with 20 enemies, {:.3f} ms with 100)\n", twenty.mean, hundred.mean);
    fmt::print("    (median {:.3f} and {:.3f} ms, slowest {:.1f} and {:.1f} ms)\n", twenty.median, hundred.median,
               twenty.slowest, hundred.slowest);

    // Reloads, by turns the act's street, the fight's floor of the hospital and the bedroom.
    // Memory the allocator holds free but has not yet handed back is returned before each reading, so that the
    // figure counts what the game keeps, not the allocator's settling. The heap in use is shown beside it.
    double afterFifth = 0, heapAfterFifth = 0;
    std::string resident, heap;
    for (int reload = 1; reload <= 25; ++reload) {
        // A round of four, so that the 5th and the 25th reload are both of the street.
        Reload(game, std::array{kFightPoint, kFirstRevivePoint, kFightPoint, kBedroomRevivePoint}[reload % 4]);
        malloc_trim(0);
        if (reload == 5) afterFifth = MemoryMb("VmRSS"), heapAfterFifth = HeapInUseMb();
        resident += fmt::format(" {:.0f}", MemoryMb("VmRSS"));
        heap += fmt::format(" {:.1f}", HeapInUseMb());
    }
    fmt::print("    (resident megabytes after each reload:{})\n", resident);
    fmt::print("    (heap megabytes in use after each reload:{})\n", heap);
    fmt::print("    (the heap in use grew by {:.2f} MB from the 5th reload to the 25th)\n",
               HeapInUseMb() - heapAfterFifth);
    report("rss_growth_mb", MemoryMb("VmRSS") - afterFifth);

    // The act, drawn at the quality that the game chose for itself, room by room.
    SettingCore::Ins().SetGraphic(ownQuality);
    std::string toured;
    for (const ActScene& scene : kAct) {
        const size_t rooms = Tour(game, scene);
        toured += fmt::format("{}{} ({} room{}, {:.0f} MB resident after)", toured.empty() ? "" : ", ", scene.plan,
                              rooms, rooms == 1 ? "" : "s", MemoryMb("VmRSS"));
    }
    fmt::print("    (the peak covers the fights, the reloads, and the act drawn room by room: {})\n", toured);
    report("peak_rss_mb", MemoryMb("VmHWM"));
    if (log.errors) fmt::print(stderr, "bench: the game logged {} errors\n", log.errors);

    std::string lines;
    for (const auto& [name, value] : figures) lines += fmt::format("{} {:.3f}\n", name, value);
    ReplaceFile(output, lines, Durability::Cached);
    return unmeasured == 0 ? 0 : 1;
}

}  // namespace
}  // namespace nf::bench

int main(int argc, char** argv) {
    // Measured as the game runs.
    nf::RestartWithLargePages(argv);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int status = 1;
    nf::Guarded("the bench", [&] {
        if (arguments.size() == 1) {
            status = nf::bench::RunAll(arguments[0]);
        } else {
            std::fputs("usage: nightfloor-bench OUTPUT\n", stderr);
            status = 2;
        }
    });
    SDL_Quit();
    return status;
}
