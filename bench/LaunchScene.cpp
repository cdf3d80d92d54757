// The bench's launch: the game as shipped, started as a process, to its start screen.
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

#include "bench/Bench.h"
#include "bench/Scenes.h"

namespace nf::bench {
namespace {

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

}  // namespace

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

}  // namespace nf::bench
