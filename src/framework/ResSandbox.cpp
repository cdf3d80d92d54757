/*
 * Notes which paths and pools a level asks for and passes the requests on to AssetMgr. The notes
 * are what Disposed() works from, so a load that goes to AssetMgr directly is not covered by it.
 * The current sandbox is a handle in engine state, set from outside.
 */
#include "framework/ResSandbox.h"

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"

namespace nf {
namespace {

struct CurrentSandbox {
    Handle<ResSandbox> sandbox;
};

}  // namespace

Handle<ResSandbox> ResSandbox::Current() {
    return Engine::Get<CurrentSandbox>().sandbox;
}

void ResSandbox::SetCurrent(Handle<ResSandbox> sandbox) {
    Engine::Get<CurrentSandbox>().sandbox = std::move(sandbox);
}

void ResSandbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("PreloadPool", preloadPool);
}

void ResSandbox::Validate() {
    for (const std::string& path : preloadPool) {
        if (!Assets::Exists<Template>(path)) Fail("PreloadPool: the template {} is missing", path);
    }
}

Task ResSandbox::Preload() {
    for (const std::string& path : preloadPool) {
        // Noted even if the pool exists already, so the level's end destroys that one too.
        AddPool(path);
        if (!AssetMgr::HasPool(path)) AssetMgr::PooledObjectSync(path, 1);
    }
    co_await NextFrame();
}

void ResSandbox::Disposed() {
    // The lists are emptied before anything is destroyed, so a second call finds nothing to do.
    // Pools go first, while the assets that their instances came from are still held.
    for (const std::string& path : std::exchange(loadedPool, {})) AssetMgr::DestroyPool(path);
    for (const std::string& path : std::exchange(loadedPaths, {})) AssetMgr::ReleaseAssetAll(path);
}

Handle<SceneObject> ResSandbox::LoadObjectSync(const std::string& path, Handle<SceneObject> parent) {
    // Noted before loading, so the path is released even if the load throws.
    loadedPaths.insert(path);
    return AssetMgr::LoadObjectSync(path, parent);
}

void ResSandbox::LoadObjectAsync(const std::string& path, Handle<SceneObject> parent,
                                 Action<Handle<SceneObject>> done) {
    loadedPaths.insert(path);
    AssetMgr::LoadObjectAsync(path, parent, std::move(done));
}

Handle<SceneObject> ResSandbox::LoadObjectSyncWithPool(const std::string& path, bool autoActive) {
    AddPool(path);
    return AssetMgr::LoadObjectSyncWithPool(path, autoActive);
}

std::shared_ptr<Sprite> ResSandbox::LoadSpriteSync(const std::string& atlas, const std::string& name) {
    // The atlas is what gets released, so its path is noted and not the sprite's name.
    loadedPaths.insert(AssetMgr::AtlasPath(atlas));
    return AssetMgr::LoadSpriteSync(atlas, name);
}

void ResSandbox::AddPool(const std::string& path) {
    if (std::ranges::find(loadedPool, path) == loadedPool.end()) loadedPool.push_back(path);
}

}  // namespace nf
