// A level's resource scope. What belongs to the level loads through it, and is all freed in one step when the level
// goes. The operations are AssetMgr's.
#pragma once

#include <set>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/AssetMgr.h"

namespace nf {

class ResSandbox : public Component {
public:
    /// Empty while no level is loaded.
    static Handle<ResSandbox> Current();
    static void SetCurrent(Handle<ResSandbox> sandbox);

    void Describe(Fields& fields) override;
    void Validate() override;

    /// Makes the pools that the level's template lists, so that its first shots and effects load nothing.
    Task Preload();
    /// Destroys the level's pools and releases its paths, whoever else loaded them too.
    void Disposed();

    template <class T>
    std::shared_ptr<T> LoadAssetSync(const std::string& path) {
        loadedPaths.insert(path);
        return AssetMgr::LoadAssetSync<T>(path);
    }

    Handle<SceneObject> LoadObjectSync(const std::string& path, Handle<SceneObject> parent = {});
    template <class T>
    Handle<T> LoadObjectSync(const std::string& path, Handle<SceneObject> parent = {}) {
        return AssetMgr::ComponentOf<T>(LoadObjectSync(path, parent), path);
    }
    void LoadObjectAsync(const std::string& path, Handle<SceneObject> parent, Action<Handle<SceneObject>> done);

    Handle<SceneObject> LoadObjectSyncWithPool(const std::string& path, bool autoActive = true);
    template <class T>
    Handle<T> LoadObjectSyncWithPool(const std::string& path, bool autoActive = true) {
        return AssetMgr::ComponentOf<T>(LoadObjectSyncWithPool(path, autoActive), path);
    }
    static void RecycleObject(Handle<SceneObject> instance, bool needReturnPoolNode = true) {
        AssetMgr::RecycleObject(instance, needReturnPoolNode);
    }

    std::shared_ptr<Sprite> LoadSpriteSync(const std::string& atlas, const std::string& name);

private:
    void AddPool(const std::string& path);

    std::vector<std::string> preloadPool;
    std::vector<std::string> loadedPool;  ///< In the order of first use.
    std::set<std::string> loadedPaths;
};

}  // namespace nf
