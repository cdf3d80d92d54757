// The game's way to the package. Every load keeps its asset under the path as the caller gave it, until the owner
// releases that path, so owners only have to remember paths. Pictures and tables may be named with their extension.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace nf {

struct Sprite;

class AssetMgr {
public:
    /// Null if it is missing. With `releaseHandle`, nothing but the result keeps it.
    template <class T>
    static std::shared_ptr<T> LoadAssetSync(const std::string& path, bool releaseHandle = false) {
        std::shared_ptr<T> asset = Assets::TryLoad<T>(WithoutExtension(path));
        if (!releaseHandle) CacheHandle(path, asset);
        return asset;
    }

    /// Calls back in a later frame, before the asset is kept.
    template <class T>
    static void LoadAssetAsync(std::string path, Action<std::shared_ptr<T>> done) {
        Assets::LoadAsync<T>(WithoutExtension(path), Action<std::shared_ptr<T>>::Unowned([path, done](auto asset) {
                                 done(asset);
                                 CacheHandle(path, asset);
                             }));
    }

    /// An instance of a template. Empty if the template is missing.
    static Handle<SceneObject> LoadObjectSync(const std::string& path, Handle<SceneObject> parent = {});
    /// The instance's T. Throws if the template or the component is missing.
    template <class T>
    static Handle<T> LoadObjectSync(const std::string& path, Handle<SceneObject> parent = {}) {
        return ComponentOf<T>(LoadObjectSync(path, parent), path);
    }
    /// Makes no instance if, by the time the template is there, the callback's owner or the parent is gone.
    static void LoadObjectAsync(std::string path, Handle<SceneObject> parent, Action<Handle<SceneObject>> done);

    /// From the template's pool. The template is loaded and kept once, however often it is spawned. Throws if it is
    /// missing.
    static Handle<SceneObject> LoadObjectSyncWithPool(const std::string& path, bool autoActive = true);
    template <class T>
    static Handle<T> LoadObjectSyncWithPool(const std::string& path, bool autoActive = true) {
        return ComponentOf<T>(LoadObjectSyncWithPool(path, autoActive), path);
    }
    /// Hands a pooled instance back. Does nothing for a missing one.
    static void RecycleObject(Handle<SceneObject> instance, bool needReturnPoolNode = true);
    /// Makes the template's pool ahead of its first spawn. Throws if it has one.
    static void PooledObjectSync(const std::string& path, int size);
    static bool HasPool(const std::string& path);
    /// Destroys the pool with all its instances, and releases the path.
    static void DestroyPool(const std::string& path);

    static Handle<Scene> LoadSceneAsync(const std::string& path, SceneMode mode = SceneMode::Single);

    // A missing sprite is logged and gives null. An atlas goes by its name: "ItemAtlas".
    using SpriteCallback = Action<std::shared_ptr<Sprite>>;
    static void LoadSprite(std::string path, SpriteCallback done);
    static void LoadSprite(std::string atlas, std::string name, SpriteCallback done);
    static std::shared_ptr<Sprite> LoadSpriteSync(const std::string& path);
    static std::shared_ptr<Sprite> LoadSpriteSync(const std::string& atlas, const std::string& name);
    static void UnloadSprite(const std::string& atlas) { ReleaseAsset(AtlasPath(atlas)); }
    static std::string AtlasPath(const std::string& atlas) { return "Atlas/" + atlas; }

    /// Lets go of one load of the path, or of all. Harmless for a path that is not kept.
    static void ReleaseAsset(const std::string& path);
    static void ReleaseAssetAll(const std::string& path);
    /// How many loads of the path are kept.
    static int HandleCount(const std::string& path);
    static void UnloadUnusedAsset() { Assets::UnloadUnused(); }
    /// Forgets every asset, pool and load under way.
    static void ExitGame();

    /// For the typed loads.
    template <class T>
    static Handle<T> ComponentOf(const Handle<SceneObject>& instance, const std::string& path) {
        if (!instance) Fail("the template {} is missing", path);
        const Handle<T> component = instance->GetComponent<T>();
        if (!component) Fail("the template {} has no {}", path, TypeName(typeid(T)));
        return component;
    }

private:
    static void CacheHandle(const std::string& path, std::shared_ptr<Asset> asset);
    static std::string WithoutExtension(const std::string& path);
};

}  // namespace nf
