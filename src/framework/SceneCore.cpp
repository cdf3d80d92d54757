/*
 * Starts scene loads and calls back when the waiting is over. LoadScene() avoids reloading the
 * current scene; otherwise LoadSceneCo() sets the wreck flag and sends any tracking point before
 * the load begins.
 */
#include "framework/SceneCore.h"

#include "framework/AssetMgr.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr std::string_view kWreckScene = "Scene13";

/// The tracking points of the hospital, the wreck and the bedroom.
constexpr std::pair<std::string_view, int> kTrackedScenes[] = {{"Scene2", 20}, {kWreckScene, 57}, {"Scene12", 64}};

}  // namespace

Task SceneCore::LoadSceneCo(std::string sceneName, Action<> callback, SceneMode mode) {
    inWreck = sceneName == kWreckScene;
    for (const auto& [tracked, point] : kTrackedScenes) {
        if (sceneName == tracked) TrackCore::Ins().Tracking(point);
    }
    // The name is both folder and file: "Scene2" becomes "Scenes/Scene2/Scene2".
    curScene = AssetMgr::LoadSceneAsync(fmt::format("Scenes/{0}/{0}", sceneName), mode);
    // An empty handle also ends the wait, or a failed load would never call back.
    co_await Until([this] { return !curScene || curScene->IsLoaded(); });
    callback();
}

void SceneCore::LoadScene(const std::string& sceneName, Action<> callback) {
    if (IsCurScene(sceneName) && curScene->IsLoaded()) {
        callback();
    } else {
        Scheduler::Start(LoadSceneCo(sceneName, std::move(callback)));
    }
}

}  // namespace nf
