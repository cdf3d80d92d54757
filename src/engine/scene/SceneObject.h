// A named node of the scene tree. It has a Transform, other components, and ordered children.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace nf {

class Component;
class Scene;
class Transform;

/// What stays the same when an object gets another parent.
enum class Keep { World, Local };

/// Whether a search looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// The scene owns its objects: they live until they are destroyed or their scene is unloaded.
class SceneObject final : public Object {
public:
    /// An active object at its parent's origin, or at the root of the active scene. `placement` can be a subclass of
    /// Transform, such as the interface's rectangle.
    static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent = {});
    static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent, Ref<Transform> placement);
    ~SceneObject() override;

    /// Copies this subtree's described fields. References inside it lead to the copies.
    Handle<SceneObject> Clone(Handle<SceneObject> parent = {});

    /// At the end of the frame, or of the frame in which `delay` game seconds have passed.
    void Destroy(float delay = 0);
    /// At once. Safe from the object's own callbacks: memory stays until the frame's end at least.
    void DestroyNow();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the hooks of the whole subtree, parents first, before it returns.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform; }

    Handle<SceneObject> Parent() const { return parent; }
    Handle<SceneObject> Root();
    void SetParent(Handle<SceneObject> newParent, Keep keep = Keep::World);
    /// True also for the object itself.
    bool IsInside(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Handle<SceneObject> ChildAt(int index) const { return children.at(index); }
    /// A copy, so the tree may change while it is walked.
    std::vector<Handle<SceneObject>> Children() const { return {children.begin(), children.end()}; }
    /// The list itself, for hot loops that leave the tree alone.
    const std::vector<Ref<SceneObject>>& ChildrenInPlace() const { return children; }
    int SiblingIndex() const;
    /// An index past the end means last.
    void SetSiblingIndex(int index);

    /// By a path of direct children, "Body/Head", active or not. Empty if there is none.
    Handle<SceneObject> Find(std::string_view path);
    /// The first descendant of that name at any depth, active or not.
    Handle<SceneObject> FindDescendant(std::string_view descendantName);

    template <class T>
    Handle<T> AddComponent() {
        const Ref<T> component = New<T>();
        Attach(component);
        return component;
    }
    /// Adds a component that was made with New() and set up beforehand.
    void Attach(const Ref<Component>& component);
    const std::vector<Ref<Component>>& Components() const { return components; }

    // T is a component class or an interface. Searches in children and parents begin with the object itself.
    template <class T>
    Handle<T> GetComponent() const {
        return First<T>(Scope::Self, Inactive::Include);
    }
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Scope::Children, inactive);
    }
    template <class T>
    Handle<T> GetComponentInParent(Inactive inactive = Inactive::Include) const {
        return First<T>(Scope::Parents, inactive);
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return All<T>(Scope::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Scope::Children, inactive);
    }
    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// Calls `hook` with each component that has been created, inside a failure boundary of that name.
    void Notify(const char* hookName, const std::function<void(Component&)>& hook);
    /// Calls the method that the object's components offer under that name (Fields::Method). False if none does.
    bool CallMethod(std::string_view method, const std::string& argument = {});
    bool HasMethod(std::string_view method) const;

private:
    friend class Component;
    friend class Scenes;
    friend class Transform;
    friend class TreeBuilder;
    friend class World;

    enum class Scope { Self, Children, Parents };
    using Visitor = bool (*)(Component&, void* result);

    SceneObject();

    /// Stops, and returns true, as soon as `visit` does.
    bool Visit(Scope scope, Inactive inactive, Visitor visit, void* result) const;

    template <class T>
    Handle<T> First(Scope scope, Inactive inactive) const {
        T* found = nullptr;
        const Visitor match = [](auto& component, void* result) {
            return (*static_cast<T**>(result) = dynamic_cast<T*>(&component)) != nullptr;
        };
        Visit(scope, inactive, match, &found);
        return found;
    }

    template <class T>
    std::vector<Handle<T>> All(Scope scope, Inactive inactive) const {
        std::vector<Handle<T>> found;
        const Visitor collect = [](auto& component, void* result) {
            if (T* match = dynamic_cast<T*>(&component)) static_cast<decltype(found)*>(result)->emplace_back(match);
            return false;
        };
        Visit(scope, inactive, collect, &found);
        return found;
    }

    /// Makes an object that is in the tree but counts as inactive until Wake().
    static Ref<SceneObject> CreateAsleep(std::string name, SceneObject* parent, Ref<Transform> placement);
    /// Brings the inherited flags of the subtree up to date, then runs the hooks of whatever changed.
    void Wake();
    void PropagateActive(std::vector<Ref<Component>>& changed);
    void CollectSubtree(std::vector<Ref<SceneObject>>& objects);
    std::vector<Ref<SceneObject>>& Siblings() const;

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
    SceneObject* parent = nullptr;
    Handle<Scene> scene;  ///< Of a root object. Empty if it survives scene loads.
    Transform* transform = nullptr;
    std::vector<Ref<Component>> components;
    std::vector<Ref<SceneObject>> children;
    Ref<Component> transformOwner;
};

}  // namespace nf
