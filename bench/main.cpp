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
#include "framework/SceneCore.h"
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

/// The start screen's button into the game.
SceneObject& EnterButton() {
    const Handle<StartUI> screen = Scenes::Find<StartUI>();
    if (!screen) Fail("the start screen is not shown");
    const Handle<SceneObject> button = screen->GetObject().FindDescendant("Play");
    if (!button || !button->IsActiveInHierarchy()) Fail("the start screen does not offer its way into the game");
    return *button;
}

/// 0 if every figure was measured. One that was not is written as "nan", and said why.
int RunAll(const fs::path& output) {
    std::vector<std::pair<std::string, double>> figures;
    int unmeasured = 0;
    const Report report = [&](const std::string& name, double value, std::string_view why) {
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
        // The account stands at a lantern of the story's largest scene, at the step that leads there, so that the tap
        // to play enters it.
        call.account->SetRevivePoint(kLargestLantern);
        call.account->state.mutable_run()->set_progress(kLargestStep);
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

    // Puts the bench's account at a step of the story, on the server and in the game as a login would tell it, and
    // answers the step that it was at.
    const auto setStoryStep = [&server](int step) {
        int before = 0;
        server.Administer([step, &before](server::Call& call) {
            server::EnterByKey(call, server::KeyKind::Name, kAccount);
            before = call.account->state.run().progress();
            call.account->state.mutable_run()->set_progress(step);
        });
        LevelCore::Ins().levelSaveCache.SyncGameProgress(step);
        return before;
    };

    // Tap to play, into the largest scene, where the account stands.
    const Clock::time_point tapped = Clock::now();
    game.Tap(EnterButton());
    game.Await("the level", Game::InLevel);
    const double entered = Seconds(Clock::now() - tapped);
    if (SceneCore::Ins().IsCurScene(kLargestScene)) {
        report("enter_level_s", entered, kNoSamples);
    } else {
        report("enter_level_s", kUnmeasured, fmt::format("the tap to play did not enter {}", kLargestScene));
    }
    game.Settle();
    for (int frame = 0; frame < 120; ++frame) game.Frame(true);
    // The scenes that follow are entered at a new account's step, but for those that say otherwise.
    setStoryStep(kNewAccountStep);

    // The fight in the hospital's lobby, and then the memory over reloads and the story, which is drawn at the quality
    // that the game chose for itself.
    const GraphicQuality ownQuality = SettingCore::Ins().GetSetting().quality;
    MeasureLobbyFight(game, probe, report, output);
    MeasureIslandBoat(game, probe, report, output, setStoryStep);
    const double peakMb = MeasureMemory(game, report, ownQuality, setStoryStep);
    MeasureRoofFight(game, probe, report, output);
    // The roof's fight, the last of them, is in the peak too.
    const double roofPeakMb = MemoryMb("VmHWM");
    report("peak_rss_mb", std::isnan(roofPeakMb) ? kUnmeasured : std::max(peakMb, roofPeakMb),
           "the kernel gave no peak of resident memory");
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
