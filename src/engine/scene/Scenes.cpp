#include "engine/scene/Scenes.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <set>

#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/scene/World.h"

namespace nf {
namespace {

Handle<SceneObject> FindActive(SceneObject& object, std::string_view first, std::string_view rest) {
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (object.Name() == first) {
        const Handle<SceneObject> found = object.Find(rest);
        if (found && found->IsActiveInHierarchy()) return found;
    }
    for (const auto& child : object.ChildrenInPlace()) {
        if (auto found = FindActive(*child, first, rest)) return found;
    }
    return nullptr;
}

using Names = std::set<std::string, std::less<>>;

void CollectTexts(const Json& node, Names& texts) {
    if (node.IsString()) {
        texts.insert(node.AsString());
    } else if (node.IsArray()) {
        for (const Json& item : node.Items()) CollectTexts(item, texts);
    } else if (node.IsMap()) {
        for (const auto& [key, value] : node.Members()) CollectTexts(value, texts);
    }
}

/// A text that names a template in the package. Any other text, even one that could not be a path, is none.
bool NamesTemplate(const std::string& text) {
    try {
        return Assets::Exists<Template>(text);
    } catch (const std::exception&) {
        return false;
    }
}

/// The tree of a template's file, as it stands. Throws, naming the file, if it is missing or malformed.
Json ReadTree(const std::string& path) {
    const std::string text = Assets::ReadUndecoded<Template>(path);
    return Within(path + std::string(Template::kExtension), [&] { return Json::Parse(text); });
}

/// Every text in a template's file and in the files of the templates that it names, and so on, read as they stand:
/// among them, the path of every asset that an instance of it loads, but for those that a model names within itself.
/// Nothing is loaded. Throws if the template's own file is missing or malformed; a named one that is malformed is left
/// to fail where it is loaded.
Names CollectNames(const std::string& path) {
    Names names{path};
    std::vector<Json> trees{ReadTree(path)};
    while (!trees.empty()) {
        Names texts;
        CollectTexts(trees.back(), texts);
        trees.pop_back();
        for (const std::string& text : texts) {
            if (!names.insert(text).second || !NamesTemplate(text)) continue;
            try {
                trees.push_back(ReadTree(text));
            } catch (const std::exception&) {
                // Left to fail where it is loaded, if it is.
            }
        }
    }
    return names;
}

void NotifyAll(const char* hookName, const std::function<void(Component&)>& hook) {
    for (const auto& component : Scenes::FindAll<Component>()) {
        if (component) Guarded([&] { return component->Label() + " " + hookName; }, [&] { hook(*component); });
    }
}

}  // namespace

Handle<Scene> Scenes::Load(std::string path, SceneMode mode, Action<> done) {
    const Ref<Scene> scene = New<Scene>(std::move(path));
    World::Get().pendingLoads.push_back({scene, mode, Time::FrameCount() + 1, std::move(done)});
    return scene;
}

void Scenes::LoadFirst() {
    World::Get().pendingLoads = {{New<Scene>(kFirstScene), SceneMode::Single, Time::FrameCount(), {}}};
}

void Scenes::FinishLoads() {
    auto& pending = World::Get().pendingLoads;
    while (!pending.empty() && pending.front().dueFrame <= Time::FrameCount()) {
        const World::PendingLoad load = std::move(pending.front());
        pending.pop_front();
        if (!load.scene->IsAlive()) continue;
        if (!Guarded("loading a scene", [&] { Open(*load.scene, load.mode); })) load.scene->MarkDead();
        Guarded(load.scene->Path(), load.done);
    }
}

void Scenes::Open(Scene& scene, SceneMode mode) {
    World& world = World::Get();
    if (mode == SceneMode::Single) {
        // The old scenes go, with the assets that only they used, before the new one's files are read: otherwise its
        // plan would be decoded, and its meshes made, while the old plan's meshes were still held, on both sides of the
        // driver. What the new scene's files name stays, so as not to be read again: the same scene loaded anew decodes
        // nothing.
        const Names named = CollectNames(scene.Path());
        for (const auto& other : std::vector(world.scenes)) Unload(other);
        world.EmptyGraveyard();
        Assets::UnloadUnused(named);
#if defined(__GLIBC__)
        // What they freed lies in holes all over the heap, kept by the allocator, and the new plan's file and meshes
        // would mostly not fit in them, but be taken from the system on top: the holes go back to it first.
        malloc_trim(0);
#endif
    }
    const Ref<SceneObject> holder = TreeBuilder::Build(*Assets::Load<Template>(scene.Path()), nullptr);
#if defined(__GLIBC__)
    // Decoding freed nearly as much as it kept: the plan's file, and the parser's copy and reading of it. Handed back
    // now, rather than held under what the scene's objects and its first frames take next.
    if (mode == SceneMode::Single) malloc_trim(0);
#endif
    holder->scene = nullptr;
    world.scenes.emplace_back(&scene);
    if (!world.activeScene) world.activeScene = scene;

    // Every object is in place before the first hook runs, so that hooks can find one another.
    std::vector<Ref<Component>> components;
    holder->transform->childTransforms.clear();
    for (const auto& root : std::exchange(holder->children, {})) {
        root->parent = nullptr;
        root->transform->parentTransform = nullptr;
        root->scene = scene;
        world.roots.push_back(root);
        root->PropagateActive(components);
    }
    holder->DestroyNow();
    scene.loaded = true;
    for (const auto& component : components) component->Refresh();
}

void Scenes::Unload(Handle<Scene> scene) {
    if (!scene) return;
    World& world = World::Get();
    const Ref<Scene> pinned = scene.Get();
    // Searched anew each time: hooks may add roots to the scene that is going.
    const auto belongs = [&](const Ref<SceneObject>& root) { return root->scene == scene && !root->dying; };
    for (auto root = std::ranges::find_if(world.roots, belongs); root != world.roots.end();
         root = std::ranges::find_if(world.roots, belongs)) {
        (*root)->DestroyNow();
    }
    pinned->loaded = false;
    pinned->MarkDead();
    std::erase(world.scenes, pinned);
    if (!world.activeScene) world.activeScene = world.scenes.empty() ? nullptr : world.scenes.front();
}

Handle<Scene> Scenes::Active() {
    return World::Get().activeScene;
}

void Scenes::SetActive(Handle<Scene> scene) {
    if (!scene->IsLoaded()) Fail("the scene {} is not loaded", scene->Path());
    World::Get().activeScene = scene;
}

void Scenes::KeepAcrossLoads(SceneObject& object) {
    object.SetParent(nullptr);
    object.scene = nullptr;
}

void Scenes::DestroyAll() {
    auto& roots = World::Get().roots;
    const auto remains = [](const Ref<SceneObject>& root) { return !root->dying; };
    for (auto root = std::ranges::find_if(roots, remains); root != roots.end();
         root = std::ranges::find_if(roots, remains)) {
        (*root)->DestroyNow();
    }
}

std::vector<Handle<SceneObject>> Scenes::Roots() {
    const auto& roots = World::Get().roots;
    return {roots.begin(), roots.end()};
}

Handle<SceneObject> Scenes::FindObject(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : World::Get().roots) {
        if (auto found = FindActive(*root, first, path.substr(std::min(first.size() + 1, path.size())))) return found;
    }
    return nullptr;
}

void Scenes::NotifyPause(bool paused) {
    NotifyAll("OnApplicationPause", [&](Component& component) { component.OnApplicationPause(paused); });
}

void Scenes::Shutdown() {
    NotifyAll("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
    DestroyAll();
    World::Get().pendingLoads.clear();
    World::Get().EmptyGraveyard();
}

}  // namespace nf
