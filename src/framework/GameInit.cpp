/*
 * Boots the game and takes it down again for a restart. OnCreated() applies the developer's
 * switches and starts Init(), which brings up the transport, settles the server address and loads
 * the entry scene, in that order. The address comes from a table that is searched by a stored id
 * or by the device's region. RestartGame_Native() empties the engine's subsystems and loads the
 * first scene afresh.
 */
#include "framework/GameInit.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/DebugLines.h"
#include "engine/storage/Preferences.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "framework/HttpMgr.h"
#include "framework/PlatformTool.h"
#include "framework/TimeTools.h"

namespace nf {
namespace {

constexpr const char* kEntryScene = "Scenes/HotfixEntry/HotfixEntry";
constexpr const char* kServerCodeKey = "ServerCode";
constexpr int kFallbackServer = 1;
constexpr int kBootFrameRate = 60;

}  // namespace

void CountServerURL::Describe(Fields& fields) {
    fields.Optional("serverName", serverName);
    fields.Required("serverId", serverId);
    fields.Required("serverURL", serverURL);
}

void CountryServerUnit::Describe(Fields& fields) {
    fields.Required("countryCode", countryCode);
    fields.Required("serverId", serverId);
}

void CountryServerSO::Describe(Fields& fields) {
    fields.Required("urls", urls);
    fields.Required("units", units);
}

// The result refers into `urls`, so the asset has to outlive it. A given id skips the region
// altogether.
const CountServerURL& CountryServerSO::Choose(const std::string& region, std::optional<int> wantedId) const {
    if (!wantedId) {
        const auto unit = std::ranges::find(units, region, &CountryServerUnit::countryCode);
        if (unit == units.end()) Clog::LogE("没找到国家代码，区域id:" + region);
        wantedId = unit == units.end() ? kFallbackServer : unit->serverId;
    }
    const auto row = std::ranges::find(urls, *wantedId, &CountServerURL::serverId);
    if (row != urls.end()) return *row;
    // Ends the recursion below: without this, a table that lacks server 1 would send the call
    // round for good.
    if (wantedId == kFallbackServer) Fail("{} lacks server {}", kPath, kFallbackServer);
    Clog::LogEF("server {0} has no address; using server {1}", *wantedId, kFallbackServer);
    // Passing an id keeps the region out of the second search. If 7 is wanted but has no row, the
    // error is logged and row 1 is returned.
    return Choose(region, kFallbackServer);
}

void GameInit::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("channel", channel);
    fields.Required("ServerURL", serverURL);
    fields.Required("OutServerURL", outServerURL);
    fields.Optional("IsDebug", debug);
}

void GameInit::OnCreated() {
    Scenes::KeepAcrossLoads(GetObject());
    Input::SetGyroscopeEnabled(true);
    DebugLines::SetOn(Preferences::GetInt(kDebugLinesKey) == 1);
    Log::ShowFrom(Preferences::GetInt(kInfoLinesKey) == 1 ? LogLevel::Info : LogLevel::Warning);
    Screen::SetTargetFrameRate(kBootFrameRate);
    // Until the start scene is in, every frame is a step of loading under the boot picture; Core paces them again.
    Screen::SetUnpaced(true);
    Scheduler::Start(Init());
}

Task GameInit::Init() {
    // The rest of the scene has not been created yet.
    co_await NextFrame();
    co_await HttpMgr::Ins().Init();
    // A failure while choosing ends the boot here, before any scene could post to an address that
    // was never settled.
    if (!Guarded("choosing the server", [&] { HandleOverSeaServer(); })) {
        Engine::Abort("the game cannot start without a server");
        co_return;
    }
    Scenes::Load(kEntryScene, SceneMode::Single, {this, [] {
                                                      // The load is judged by its outcome: if another
                                                      // scene is active, the entry scene did not come in.
                                                      if (Scenes::Active()->Path() == kEntryScene) return;
                                                      Engine::Abort("the game cannot start without its entry scene");
                                                  }});
}

void GameInit::HandleOverSeaServer() {
    const std::string& region = PlatformTool::Instance().GetPlatformInfo().region;
    std::optional<int> wantedId;
    // A stored id, even 0, takes precedence over the region.
    if (Preferences::Has(kServerCodeKey)) wantedId = Preferences::GetInt(kServerCodeKey);
    // Holds the table while `chosen` refers into it.
    const auto servers = Assets::Load<CountryServerSO>(CountryServerSO::kPath);
    const CountServerURL& chosen = servers->Choose(region, wantedId);
    // The choice is made in debug too, so a table without a usable server stops that boot as well.
    if (!debug) serverURL = chosen.serverURL;
}

void GameInit::RestartGame_Native() {
    // The objects go first: their hooks may still hand things back to pools, or start tasks.
    Scenes::DestroyAll();
    AssetMgr::ExitGame();
    Scheduler::StopAll();
    Tween::KillAll();
    Http::CancelAll();
    EventTool::Clear();
    TimeTools::ExitGame();
    // Comes last, because the stops above would also sweep away the tasks and handlers of a newly
    // loaded scene.
    Scenes::LoadFirst();
}

}  // namespace nf
