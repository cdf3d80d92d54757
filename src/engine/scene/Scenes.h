// Loads and unloads scenes, and searches them. A scene is a template whose children become root objects.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"

namespace nf {

enum class SceneMode {
    Single,    ///< Unloads every other scene first, and becomes the active one.
    Additive,  ///< Joins the loaded scenes.
};

class Scene : public Object {
public:
    explicit Scene(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    /// The last part of the path.
    std::string Name() const { return path.substr(path.rfind('/') + 1); }
    bool IsLoaded() const { return loaded; }

private:
    friend class Scenes;

    std::string path;
    bool loaded = false;
};

class Scenes {
public:
    /// The scene that the program begins with.
    static constexpr const char* kFirstScene = "Builtin/Boot";

    /// Loads at the end of a later frame, then calls back. If the file is missing or malformed, the fault is logged,
    /// the loaded scenes stay, and the handle is dead by the time of the callback. A single load unloads the others,
    /// and lets go of the assets that only they used, before it decodes anything of the new scene, sparing those that
    /// its files name; so one whose file reads well but whose templates or objects fail leaves only the kept objects.
    static Handle<Scene> Load(std::string path, SceneMode mode, Action<> done = {});
    /// Loads kFirstScene singly at the end of this frame, in place of any loads under way.
    static void LoadFirst();
    /// Destroys the scene's objects at once, or calls its load off.
    static void Unload(Handle<Scene> scene);

    /// The scene that new root objects join.
    static Handle<Scene> Active();
    static void SetActive(Handle<Scene> scene);

    /// Makes the object a root that no scene's unloading destroys.
    static void KeepAcrossLoads(SceneObject& object);
    /// Destroys every object at once, the kept ones too.
    static void DestroyAll();

    static std::vector<Handle<SceneObject>> Roots();
    /// The first active object with that name, or whose path ends that way.
    static Handle<SceneObject> FindObject(std::string_view path);

    /// The first component of that class or interface on an active object.
    template <class T>
    static Handle<T> Find() {
        for (const auto& root : Roots()) {
            if (!root->IsActiveInHierarchy()) continue;
            if (auto found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    static std::vector<Handle<T>> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<Handle<T>> all;
        for (const auto& root : Roots()) {
            if (inactive == Inactive::Skip && !root->IsActiveInHierarchy()) continue;
            const auto found = root->GetComponentsInChildren<T>(inactive);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }

    /// For the host: the application went to the background, or came back.
    static void NotifyPause(bool paused);

private:
    friend class Engine;
    friend class World;

    static void FinishLoads();
    static void Open(Scene& scene, SceneMode mode);
    static void Shutdown();
};

}  // namespace nf
