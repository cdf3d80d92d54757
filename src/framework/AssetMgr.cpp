/*
 * Loads assets for the game and keeps each in a map from path to asset and load count. The typed
 * loads in the header end in CacheHandle, which adds a load; ReleaseAsset takes one away, and the
 * entry goes with the last. Pooled spawns look in the map first and load only what is not kept
 * yet. The key is the path as given, so one asset named with and without its extension has two
 * entries.
 */
#include "framework/AssetMgr.h"

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "framework/Clog.h"
#include "framework/PoolMgr.h"

namespace nf {
namespace {

/// One path gives one object, so a count stands for the path's loads.
struct Kept {
    std::shared_ptr<Asset> asset;
    int loads = 0;
};

// A type of its own, because Engine::Get looks its objects up by type.
struct KeptAssets : std::map<std::string, Kept> {};

KeptAssets& Handles() {
    return Engine::Get<KeptAssets>();
}

std::shared_ptr<Template> KeptTemplate(const std::string& path) {
    const auto kept = Handles().find(path);
    return kept == Handles().end() ? nullptr : std::dynamic_pointer_cast<Template>(kept->second.asset);
}

std::shared_ptr<Template> TemplateToPool(const std::string& path) {
    // Looking here first keeps the count from growing with each spawn: three spawns of a new path
    // leave one load, not three.
    std::shared_ptr<Template> source = KeptTemplate(path);
    if (!source) source = AssetMgr::LoadAssetSync<Template>(path);
    if (!source) Fail("the template {} is missing", path);
    return source;
}

/// The engine's cache has a template for as long as its pool does, even once its path has been released.
std::shared_ptr<Template> PooledTemplate(const std::string& path) {
    // Goes straight to the engine, past CacheHandle, so asking about a pool adds no load.
    const std::shared_ptr<Template> source = Assets::TryLoad<Template>(path);
    return PoolMgr::HasPool(source) ? source : nullptr;
}

std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Atlas>& atlas, const std::string& atlasName,
                                 const std::string& name) {
    std::shared_ptr<Sprite> sprite = atlas ? atlas->Find(name) : nullptr;
    if (!sprite) Clog::LogEF("ATLAS：{0} NO FIND {1}！", atlasName, name);
    return sprite;
}

}  // namespace

Handle<SceneObject> AssetMgr::LoadObjectSync(const std::string& path, Handle<SceneObject> parent) {
    // Each call adds a load, even for a template already kept: two instances need two releases, or
    // one ReleaseAssetAll.
    const std::shared_ptr<Template> source = LoadAssetSync<Template>(path);
    return source ? source->Instantiate(parent) : nullptr;
}

void AssetMgr::LoadObjectAsync(std::string path, Handle<SceneObject> parent, Action<Handle<SceneObject>> done) {
    LoadAssetAsync<Template>(std::move(path), Action<std::shared_ptr<Template>>::Unowned([parent, done](auto source) {
                                 // IsSet tells a parent that was given and has since been
                                 // destroyed from one that was never given. Returning here skips
                                 // just the instance: the template is still kept afterwards.
                                 if (!done || (parent.IsSet() && !parent)) return;
                                 done(source ? source->Instantiate(parent) : nullptr);
                             }));
}

Handle<SceneObject> AssetMgr::LoadObjectSyncWithPool(const std::string& path, bool autoActive) {
    return PoolMgr::SpawnObject(TemplateToPool(path), autoActive);
}

void AssetMgr::RecycleObject(Handle<SceneObject> instance, bool needReturnPoolNode) {
    if (instance) PoolMgr::ReleaseObject(instance, needReturnPoolNode);
}

void AssetMgr::PooledObjectSync(const std::string& path, int size) {
    PoolMgr::WarmPool(TemplateToPool(path), size);
}

bool AssetMgr::HasPool(const std::string& path) {
    return PooledTemplate(path) != nullptr;
}

void AssetMgr::DestroyPool(const std::string& path) {
    PoolMgr::DestroyPool(PooledTemplate(path));
    // Runs with or without a pool, and also drops the loads that LoadObjectSync added.
    ReleaseAssetAll(path);
}

Handle<Scene> AssetMgr::LoadSceneAsync(const std::string& path, SceneMode mode) {
    return Scenes::Load(path, mode);
}

void AssetMgr::LoadSprite(std::string path, SpriteCallback done) {
    LoadAssetAsync<Sprite>(path, SpriteCallback::Unowned([path, done](std::shared_ptr<Sprite> sprite) {
                               if (!sprite) Clog::LogEF("SPRITE {0} NO FIND！", path);
                               done(std::move(sprite));
                           }));
}

void AssetMgr::LoadSprite(std::string atlas, std::string name, SpriteCallback done) {
    // Each sprite asked for adds a load of the atlas, so letting the atlas go takes as many
    // UnloadSprite calls.
    LoadAssetAsync<Atlas>(AtlasPath(atlas), Action<std::shared_ptr<Atlas>>::Unowned([atlas, name, done](auto loaded) {
                              done(SpriteOf(loaded, atlas, name));
                          }));
}

std::shared_ptr<Sprite> AssetMgr::LoadSpriteSync(const std::string& path) {
    std::shared_ptr<Sprite> sprite = LoadAssetSync<Sprite>(path);
    if (!sprite) Clog::LogEF("Sprite {0} NO FIND！", path);
    return sprite;
}

std::shared_ptr<Sprite> AssetMgr::LoadSpriteSync(const std::string& atlas, const std::string& name) {
    return SpriteOf(LoadAssetSync<Atlas>(AtlasPath(atlas)), atlas, name);
}

void AssetMgr::ReleaseAsset(const std::string& path) {
    const auto kept = Handles().find(path);
    // From 2 the count goes to 1 and the entry stays; from 1 it goes to 0 and the entry is erased.
    if (kept != Handles().end() && --kept->second.loads == 0) Handles().erase(kept);
}

void AssetMgr::ReleaseAssetAll(const std::string& path) {
    Handles().erase(path);
}

int AssetMgr::HandleCount(const std::string& path) {
    const auto kept = Handles().find(path);
    return kept == Handles().end() ? 0 : kept->second.loads;
}

void AssetMgr::ExitGame() {
    PoolMgr::ExitGame();
    Handles().clear();
    Assets::UnloadAll();
}

void AssetMgr::CacheHandle(const std::string& path, std::shared_ptr<Asset> asset) {
    // Checked before the lookup below, which would otherwise leave an empty entry for a missing
    // asset.
    if (!asset) return;
    Kept& kept = Handles()[path];
    kept.asset = std::move(asset);
    ++kept.loads;
}

std::string AssetMgr::WithoutExtension(const std::string& path) {
    // Any other ending is left alone, so a dot elsewhere in the path does not cut it short.
    const bool hasOne = path.ends_with(Sprite::kExtension) || path.ends_with(BinaryAsset::kExtension);
    return hasOne ? path.substr(0, path.rfind('.')) : path;
}

}  // namespace nf
