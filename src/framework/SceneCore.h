// Loads the game's scenes by their short names: "Scene_start", "Scene2".
#pragma once

#include <string>

#include "engine/scene/Scenes.h"
#include "framework/CoreComponent.h"

namespace nf {

class SceneCore : public CoreComponent<SceneCore> {
public:
    static constexpr const char* kStartScene = "Scene_start";

    /// Ends, after the callback, once the scene is there or has failed to load.
    Task LoadSceneCo(std::string sceneName, Action<> callback = {}, SceneMode mode = SceneMode::Single);
    /// Starts that task, or calls back at once if the scene is the current one and has finished loading.
    void LoadScene(const std::string& sceneName, Action<> callback = {});

    /// The scene whose load began last. Empty before the first.
    Handle<Scene> CurScene() const { return curScene; }
    bool IsCurScene(std::string_view sceneName) const { return curScene && curScene->Name() == sceneName; }
    bool IsInWreck() const { return inWreck; }

private:
    Handle<Scene> curScene;
    bool inWreck = false;
};

}  // namespace nf
