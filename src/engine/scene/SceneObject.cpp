/*
 * Maintains the scene tree: ownership through the parent's child list or the world's roots,
 * inherited activity, parenting, lookup and teardown. activeInHierarchy is a cached value, so a
 * change of activity, parent or dying flag is followed by Wake(), which updates the cache down the
 * subtree and then refreshes the affected components. The transforms keep a parallel tree of raw
 * pointers, which creation, SetParent() and SetSiblingIndex() must change in step with the
 * objects' own. A new object is linked in and given its transform before its hooks run.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/scene/World.h"

namespace nf {

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
    // A reference held elsewhere can keep the transform alive longer than its object, so its raw
    // pointers into the tree are cleared here.
    transform->object = nullptr;
    transform->parentTransform = nullptr;
    transform->childTransforms.clear();
}

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
    return Create(std::move(name), parent, New<Transform>());
}

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent, Ref<Transform> placement) {
    const Ref<SceneObject> object = CreateAsleep(std::move(name), parent.IsSet() ? &*parent : nullptr, placement);
    object->Wake();
    return object;
}

Ref<SceneObject> SceneObject::CreateAsleep(std::string name, SceneObject* parent, Ref<Transform> placement) {
    const Ref<SceneObject> object(new SceneObject);
    object->name = std::move(name);
    object->parent = parent;
    if (!parent) object->scene = World::Get().activeScene;
    // Needs the parent set first, because Siblings() picks the list by it.
    object->Siblings().push_back(object);
    object->transform = &*placement;
    if (parent) {
        placement->parentTransform = parent->transform;
        parent->transform->childTransforms.push_back(&*placement);
    }
    object->transformOwner = placement;
    // Runs no hooks yet: activeInHierarchy is still false, so Refresh() finds nothing to do until
    // Wake().
    object->Attach(placement);
    return object;
}

Handle<SceneObject> SceneObject::Clone(Handle<SceneObject> newParent) {
    return TreeBuilder::Clone(*this, newParent.IsSet() ? &*newParent : nullptr);
}

void SceneObject::Destroy(float delay) {
    if (!dying) World::Get().DestroyLater(*this, delay);
}

void SceneObject::DestroyNow() {
    if (dying) return;
    std::vector<Ref<SceneObject>> doomed;
    CollectSubtree(doomed);
    // The exchange marks each object and returns its old flag, so objects that an outer call is
    // already destroying drop out of this list.
    std::erase_if(doomed, [](const auto& object) { return std::exchange(object->dying, true); });

    // Every hook runs before anything is marked dead, so that hooks can still use their neighbours.
    Wake();
    // Dying objects count as inactive, so Wake() has run the disabling hooks by now and the
    // destroy hooks follow. The component list is copied because a hook may change it.
    for (const auto& object : doomed) {
        for (const auto& component : std::vector(object->components)) component->RunDestroyHooks();
    }

    // Hooks may have added objects to the subtree.
    for (const auto& object : doomed) {
        // Returns at once for children already marked above, so only the late arrivals are
        // destroyed here.
        for (const auto& child : std::vector(object->children)) child->DestroyNow();
    }
    for (const auto& object : doomed) {
        if (object->IsAlive()) World::Get().Bury(*object);
    }
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) Fail("there is no layer {}", value);
    layer = value;
    transform->TellWatchers();
    for (PlacementWatcher* watcher : transform->watchers) watcher->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Wake();
}

// Works in two passes, so that the first hook already sees correct flags across the subtree. The
// collected references keep components alive even if an earlier hook destroys them.
void SceneObject::Wake() {
    std::vector<Ref<Component>> changed;
    PropagateActive(changed);
    for (const auto& component : changed) component->Refresh();
}

void SceneObject::PropagateActive(std::vector<Ref<Component>>& changed) {
    const bool active = activeSelf && !dying && (!parent || parent->activeInHierarchy);
    // An unchanged object ends the descent, since its children inherit nothing new. Waking a
    // parent thus leaves a child with activeSelf false, and everything below it, alone.
    if (active == activeInHierarchy) return;
    activeInHierarchy = active;
    changed.insert(changed.end(), components.begin(), components.end());
    for (const auto& child : children) child->PropagateActive(changed);
}

void SceneObject::CollectSubtree(std::vector<Ref<SceneObject>>& objects) {
    objects.emplace_back(this);
    for (const auto& child : children) child->CollectSubtree(objects);
}

std::vector<Ref<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : World::Get().roots;
}

Handle<SceneObject> SceneObject::Root() {
    return parent ? parent->Root() : this;
}

void SceneObject::SetParent(Handle<SceneObject> newParent, Keep keep) {
    SceneObject* target = newParent.IsSet() ? &*newParent : nullptr;
    if (target == parent || dying) return;
    // Without this check the parent links would form a loop, and walks such as Path() and Root()
    // would not end.
    if (target && target->IsInside(*this)) Fail("{} cannot become its own descendant", Path());

    const Ref<SceneObject> self = this;
    // World values have to be read while the old parent is still linked; Keep::World puts them
    // back at the end.
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    const Vector3 scale = transform->WorldScale();
    // An object that becomes a root takes over the scene of its old root, which can be found only
    // before the parent link changes.
    if (!target) scene = Root()->scene;
    std::erase(Siblings(), self);
    if (parent) std::erase(parent->transform->childTransforms, transform);
    parent = target;
    Siblings().push_back(self);
    transform->parentTransform = parent ? parent->transform : nullptr;
    if (parent) parent->transform->childTransforms.push_back(transform);
    transform->Invalidate();
    transform->OnParentChanged(keep);
    if (keep == Keep::World) {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        transform->SetWorldScale(scale);
    }
    // The new parent may differ in activity from the old one, so the inherited flags are worked
    // out again.
    Wake();
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &Ref<SceneObject>::Get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!IsAlive()) return;
    auto& siblings = Siblings();
    const Ref<SceneObject> self = this;
    std::erase(siblings, self);
    // Clamped after the removal: of four siblings three remain, so index 9 becomes 3, the end, and
    // -1 becomes 0.
    const ptrdiff_t place = std::clamp<ptrdiff_t>(index, 0, std::ssize(siblings));
    siblings.insert(siblings.begin() + place, self);
    if (parent) {
        // The parent's transform list must keep the same order as its children, hence the same
        // place in both.
        auto& placements = parent->transform->childTransforms;
        std::erase(placements, transform);
        placements.insert(placements.begin() + place, transform);
    }
    transform->OnParentChanged(Keep::Local);
}

Handle<SceneObject> SceneObject::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view first = path.substr(0, path.find('/'));
    // Skips the slash if there is one: "Body/Head" leaves "Head", while "Head" alone gives min(5,
    // 4) = 4 and so an empty rest, which ends the search at that child.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    if (first == ".") return Find(rest);
    if (first == "..") return parent ? parent->Find(rest) : nullptr;
    for (const auto& child : children) {
        if (child->name != first) continue;
        // Siblings may share a name, so a failed search below one goes on to the next.
        if (auto found = child->Find(rest)) return found;
    }
    return nullptr;
}

// Searches depth first: a match deep under the first child comes before a direct child further
// along.
Handle<SceneObject> SceneObject::FindDescendant(std::string_view descendantName) {
    for (const auto& child : children) {
        if (child->name == descendantName) return child;
        if (auto found = child->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

void SceneObject::Attach(const Ref<Component>& component) {
    if (dying) Fail("{} is destroyed and takes no components", name);
    if (component->object) Fail("{} is already attached", component->Label());
    component->object = this;
    // The object holds its transform through transformOwner for its whole life, so an owning
    // reference back would keep both alive for good.
    if (component.Get() != transform) component->objectOwner = this;
    components.push_back(component);
    // On an object that is already active, this runs the creation hook, and the enabling hook if
    // enabled, before Attach() returns.
    component->Refresh();
}

// The object's own components are visited even if it is inactive; the filter applies only to the
// others.
bool SceneObject::Visit(Scope scope, Inactive inactive, Visitor visit, void* result) const {
    for (const auto& component : components) {
        if (visit(*component, result)) return true;
    }
    const auto searched = [&](const SceneObject& other) {
        return inactive == Inactive::Include || other.activeInHierarchy;
    };
    if (scope == Scope::Children) {
        for (const auto& child : children) {
            // Skipping an inactive child skips its whole subtree, which is inactive as well.
            if (searched(*child) && child->Visit(scope, inactive, visit, result)) return true;
        }
    } else if (scope == Scope::Parents) {
        for (const SceneObject* above = parent; above; above = above->parent) {
            // Scope::Self keeps each ancestor from climbing again. A skipped ancestor does not end
            // the climb.
            if (searched(*above) && above->Visit(Scope::Self, inactive, visit, result)) return true;
        }
    }
    return false;
}

void SceneObject::Notify(const char* hookName, const std::function<void(Component&)>& hook) {
    const Ref<SceneObject> self = this;
    // Goes by index and reads the size anew each time, because a hook may add components and so
    // move the list's storage.
    for (size_t i = 0; i < components.size(); ++i) {
        const Ref<Component> component = components[i];
        if (!component->created || component->dying) continue;
        Guarded([&] { return component->Label() + " " + hookName; }, [&] { hook(*component); });
    }
}

bool SceneObject::CallMethod(std::string_view method, const std::string& argument) {
    bool called = false;
    // Every component that offers the method is called, not just the first. The copy lets a method
    // attach or remove components meanwhile.
    for (const auto& component : std::vector(components)) {
        if (const auto found = Fields::FindMethod(*component, method)) {
            found(argument);
            called = true;
        }
    }
    return called;
}

bool SceneObject::HasMethod(std::string_view method) const {
    return std::ranges::any_of(components, [&](const auto& c) { return bool(Fields::FindMethod(*c, method)); });
}

}  // namespace nf
