#include "support/GameTest.h"

#include "app/DesktopBridge.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "server/rules/Account.h"

namespace nf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShippedServer = "http://127.0.0.1:47310/";

/// Makes a package that is the baked one but for the server's address.
void LinkPackage(const fs::path& package, const std::string& serverUrl) {
    fs::create_directories(package);
    fs::create_directory_symlink(BakedPackageDir() / "Assets", package / "Assets");
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(BakedPackageDir() / "Builtin")) {
        if (!file.is_regular_file()) continue;
        std::string bytes = ReadFile(file);
        for (size_t at = 0; (at = bytes.find(kShippedServer, at)) != bytes.npos; at += serverUrl.size()) {
            bytes.replace(at, kShippedServer.size(), serverUrl);
        }
        ReplaceFile(package / file.path().lexically_relative(BakedPackageDir()), bytes, Durability::Cached);
    }
}

/// Moves the server's clock on with the engine's, from wherever a test has set it.
struct ServerClockwork : System {
    void Run(Phase phase) override {
        if (phase != Phase::Input) return;
        const int64_t now = Time::UnixSeconds();
        server->SetTime(server->Now() + now - std::exchange(lastSeconds, now));
    }

    TestServer* server = nullptr;
    int64_t lastSeconds = Time::UnixSeconds();
};

}  // namespace

GameTest::GameTest() {
    settings.packageDir = scratch.Path() / "game";
    LinkPackage(settings.packageDir, server.Url());
    EngineTest::Relaunch();
}

void GameTest::Launch() {
    launched = true;
    Engine::Get<ServerClockwork>().server = &server;
    PlatformBridge::Install(New<DesktopBridge>());
    Scenes::LoadFirst();
}

void GameTest::Boot() {
    if (!launched) Launch();
    Await("the start screen", [] { return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::UIScene; });
    Settle();
}

void GameTest::LogIn(const std::string& account) {
    Boot();
    Core::Ins().Login(account, LoginMethod::Account);
    Settle();
    if (Core::Ins().Uid() == 0) Fail("the login was refused");
    // The start screen reminds a player who has linked no sign-in, and its popup would pause the game.
    while (UICore::Ins().CurrentPopup()) UICore::Ins().ClosePopup();
}

void GameTest::EnterGame(bool testLevel) {
    Core::Ins().OnClickEnterGame(testLevel);
    Await("the level", [] { return Core::Ins().GetGameStatus() == EGameStatus::Game && !LoadingUI::IsOpen(); });
}

void GameTest::Settle() {
    // Requests that do not go through the transport, such as the version check, take these frames too.
    Step(2);
    Await("the server", [] { return HttpMgr::PendingCount() == 0 && !UILocker::IsUILocked(); });
}

void GameTest::SkipTutorials(const std::string& account) {
    server.Arrange(account, [](server::Account& arranged) {
        for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                             18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
            arranged.FinishTutorial(id);
        }
    });
}

void GameTest::Relaunch() {
    EngineTest::Relaunch();
    Launch();
    Boot();
}

fs::path GameTest::Unlinked(const std::string& file) const {
    // Each linked folder on the way becomes a folder of links, so that the baked package is never written to.
    fs::path place = settings.packageDir;
    for (const fs::path& name : Assets::Locate(file)) {
        if (fs::is_symlink(place)) {
            const fs::path baked = fs::read_symlink(place);
            fs::remove(place);
            fs::create_directory(place);
            for (const fs::path& entry : fs::directory_iterator(baked))
                fs::create_symlink(entry, place / entry.filename());
        }
        place /= name;
    }
    return place;
}

void GameTest::WriteAsset(const std::string& file, std::string_view bytes) const {
    fs::remove(Unlinked(file));
    EngineTest::WriteAsset(file, bytes);
}

void GameTest::RemoveAsset(const std::string& path) const {
    // A link is removed, never what it leads to.
    fs::remove_all(Unlinked(path));
}

void GameTest::Await(std::string_view what, const std::function<bool()>& condition, float limitSeconds) {
    if (!StepUntil(condition, limitSeconds)) Fail("still waiting for {} after {} seconds", what, limitSeconds);
}

std::string GameTest::TextOf(const TouchTarget& target) {
    return target.Get().GetComponentInChildren<Text>()->GetText();
}

}  // namespace nf
